#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 En(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion En(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }
Vector3 AbsV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Resting contacts hover about zero separation; this much slack keeps them from flickering.
constexpr float kTouchSlop = 0.005f;
constexpr float kMaxQueryDistance = 1e5f;

}  // namespace

// Layer collision matrix, shared with physics.cpp.
namespace physics_detail {
unsigned& IgnoreRow(int layer);
unsigned& MatrixVersion();
}  // namespace physics_detail

struct PhysicsWorld::Impl {
    struct BodyRec;
    struct ColRec;

    // What a Bullet object stands for; its user pointer.
    struct Proxy {
        BodyRec* body = nullptr;
        ColRec* col = nullptr;
    };

    struct ColRec {
        Collider* collider = nullptr;
        Ref<Collider> ref;
        Proxy proxy;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleMesh> triangles;
        std::unique_ptr<btCollisionObject> object;  // standalone: static, or a trigger riding a body
        BodyRec* body = nullptr;                    // set while a child of a body's compound
        Rigidbody* attached = nullptr;
        bool built = false;
        unsigned structureSeen = ~0u;
        Transform* parentSeen = nullptr;
        ColliderShape shapeSeen;
        Vector3 scaleSeen;
        bool triggerSeen = false;
        int layerSeen = 0;
        btTransform poseSeen = btTransform::getIdentity();
        bool warnedMesh = false;
    };

    struct BodyRec {
        Rigidbody* rb = nullptr;
        Proxy proxy;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        btSphereShape placeholder{0.05f};
        std::vector<ColRec*> children;
        bool compoundDirty = true;
        bool inWorld = false;
        bool kinematicSeen = false;
        float massSeen = 0;
        int layerSeen = 0;
        Vector3 writtenPos;
        Quaternion writtenRot;
        Vector3 preStepVelocity;
    };

    // One touching pair of colliders this step, keyed by instance ids (lower first).
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> points;  // normals from b towards a
    };
    using PairKey = std::pair<int, int>;
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        PairKey key;
        Contact contact;
    };

    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* a = static_cast<Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* b = static_cast<Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            return a && b && Impl::WantPair(*a, *b);
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<ColRec>> cols;  // registration order keeps stepping repeatable
    std::vector<std::unique_ptr<BodyRec>> bodies;
    unsigned structureVersion = 0;
    unsigned matrixSeen = 0;
    bool membershipDirty = true;
    std::map<PairKey, Contact> previous;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own, see SyncBodies
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        matrixSeen = physics_detail::MatrixVersion();
    }

    ~Impl() {
        for (auto& c : cols)
            if (c->object) world.removeCollisionObject(c->object.get());
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    // ---- who meets whom -------------------------------------------------------------------

    struct Side {
        Rigidbody* rb = nullptr;
        bool dynamic = false;
        bool trigger = false;
        int layer = 0;
    };
    static Side SideOf(const Proxy& p) {
        Side s;
        if (p.body) {
            s.rb = p.body->rb;
            s.dynamic = !p.body->kinematicSeen;
            s.layer = p.body->layerSeen;
        } else if (p.col) {
            s.rb = p.col->attached;
            s.trigger = p.col->triggerSeen;
            s.layer = p.col->layerSeen;
        }
        return s;
    }
    static bool LayersMeet(int a, int b) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return ((physics_detail::IgnoreRow(a) >> b) & 1u) == 0;
    }
    static bool WantPair(const Proxy& pa, const Proxy& pb) {
        const Side a = SideOf(pa), b = SideOf(pb);
        if (a.rb && a.rb == b.rb) return false;
        if (!LayersMeet(a.layer, b.layer)) return false;
        if (a.trigger || b.trigger) return a.rb || b.rb;
        return a.dynamic || b.dynamic;
    }

    // ---- membership -------------------------------------------------------------------------

    static int CompoundGroup(const BodyRec& b) { return b.children.empty() ? 0 : 1; }

    void Unbuild(ColRec& c) {
        if (c.object) {
            world.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (c.body) {
            std::erase(c.body->children, &c);
            c.body->compoundDirty = true;
            c.body = nullptr;
        }
        c.shape.reset();
        c.triangles.reset();
        c.built = false;
    }

    std::unique_ptr<btCollisionShape> MakeShape(ColRec& c, const ColliderShape& s, const Vector3& scale) {
        switch (s.kind) {
            case ColliderShape::Kind::Box: {
                const Vector3 half = Vector3::Scale(s.size, scale) * 0.5f;
                return std::make_unique<btBoxShape>(Bt(half));
            }
            case ColliderShape::Kind::Sphere: {
                const float k = std::max({scale.x, scale.y, scale.z});
                return std::make_unique<btSphereShape>(s.radius * k);
            }
            case ColliderShape::Kind::Capsule: {
                const int axis = s.direction;
                float across = 0;
                for (int i = 0; i < 3; ++i)
                    if (i != axis) across = std::max(across, scale[i]);
                const float radius = s.radius * across;
                const float height = std::max(s.height * scale[axis] - 2 * radius, 0.0f);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
                return std::make_unique<btCapsuleShape>(radius, height);
            }
            case ColliderShape::Kind::Mesh: {
                if (!s.mesh || s.mesh->triangles().empty()) return nullptr;
                auto tris = std::make_unique<btTriangleMesh>();
                const auto& v = s.mesh->vertices();
                const auto& idx = s.mesh->triangles();
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
                    tris->addTriangle(Bt(Vector3::Scale(v[idx[i]], scale)), Bt(Vector3::Scale(v[idx[i + 1]], scale)),
                                      Bt(Vector3::Scale(v[idx[i + 2]], scale)));
                auto shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
                c.triangles = std::move(tris);
                return shape;
            }
        }
        return nullptr;
    }

    BodyRec* RecordOf(Rigidbody* rb) {
        if (!rb || rb->worldSlot_ < 0 || rb->worldSlot_ >= static_cast<int>(bodies.size())) return nullptr;
        BodyRec* b = bodies[rb->worldSlot_].get();
        return b->rb == rb ? b : nullptr;
    }

    // The collider's pose: world (standalone) or relative to its body (compound child).
    btTransform PlacementOf(const ColRec& c, const BodyRec* body) const {
        const Transform& t = c.collider->transform();
        const Vector3 offset = Vector3::Scale(c.collider->center(), t.lossyScale());
        const Quaternion rot = t.rotation();
        const Vector3 pos = t.position() + rot * offset;
        if (!body) return Pose(pos, rot);
        const Transform& bt = body->rb->transform();
        const Quaternion inv = Quaternion::Inverse(bt.rotation());
        return Pose(inv * (pos - bt.position()), inv * rot);
    }

    void Build(ColRec& c, Rigidbody* attached, const ColliderShape& s, const Vector3& scale) {
        c.attached = attached;
        c.shapeSeen = s;
        c.scaleSeen = scale;
        c.triggerSeen = c.collider->isTrigger();
        c.layerSeen = c.collider->gameObject().layer();
        c.shape = MakeShape(c, s, scale);
        c.built = true;
        if (!c.shape) return;  // a mesh collider without triangles: nothing to hit
        BodyRec* body = RecordOf(attached);
        if (s.kind == ColliderShape::Kind::Mesh && body) {
            if (!c.warnedMesh)
                Debug::LogWarning("MeshCollider on '" + c.collider->gameObject().name() +
                                  "' is under a Rigidbody; it stays static and does not move with the body");
            c.warnedMesh = true;
            body = nullptr;
        }
        if (body && !c.triggerSeen) {
            c.body = body;
            body->children.push_back(&c);
            body->compoundDirty = true;
            return;
        }
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c.proxy);
        int flags = c.object->getCollisionFlags();
        if (c.triggerSeen) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->setCollisionFlags(flags);
        if (body) c.object->setActivationState(DISABLE_DEACTIVATION);
        c.poseSeen = PlacementOf(c, nullptr);
        c.object->setWorldTransform(c.poseSeen);
        world.addCollisionObject(c.object.get(), 1, -1);
    }

    // Rebuilds what changed about each collider and moves those whose Transform moved.
    void SyncColliders(bool poses) {
        for (auto& owned : cols) {
            ColRec& c = *owned;
            Collider& col = *c.collider;
            Transform* parent = col.transform().parent();
            Rigidbody* attached = c.attached;
            if (!c.built || c.structureSeen != structureVersion || c.parentSeen != parent) {
                Rigidbody* found = col.attachedRigidbody();
                attached = RecordOf(found) ? found : nullptr;
                c.structureSeen = structureVersion;
                c.parentSeen = parent;
            }
            const ColliderShape s = col.shape();
            const Vector3 scale = AbsV(col.transform().lossyScale());
            if (!c.built || attached != c.attached || !(s == c.shapeSeen) || !(scale == c.scaleSeen) ||
                col.isTrigger() != c.triggerSeen || col.gameObject().layer() != c.layerSeen) {
                Unbuild(c);
                Build(c, attached, s, scale);
                continue;
            }
            if (!poses) continue;
            if (c.body) {
                const btTransform rel = PlacementOf(c, c.body);
                if (!(rel == c.poseSeen)) {
                    c.poseSeen = rel;
                    c.body->compoundDirty = true;
                }
            } else if (c.object) {
                const btTransform pose = PlacementOf(c, nullptr);
                if (!(pose == c.poseSeen)) {
                    c.poseSeen = pose;
                    c.object->setWorldTransform(pose);
                    world.updateSingleAabb(c.object.get());
                }
            }
        }
    }

    void RebuildCompound(BodyRec& b) {
        b.compoundDirty = false;
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.compound = std::make_unique<btCompoundShape>();
        for (ColRec* c : b.children) {
            c->poseSeen = PlacementOf(*c, &b);
            b.compound->addChildShape(c->poseSeen, c->shape.get());
        }
        btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(&b.placeholder) : b.compound.get();
        b.body->setCollisionShape(shape);
        ApplyMass(b);
        world.addRigidBody(b.body.get(), CompoundGroup(b), b.children.empty() ? 0 : -1);
        b.inWorld = true;
    }

    void ApplyMass(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        b.kinematicSeen = rb.isKinematic_;
        b.massSeen = rb.mass_;
        b.layerSeen = rb.gameObject().layer();
        int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematicSeen) {
            b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setMassProps(0, btVector3(0, 0, 0));
            b.body->setActivationState(DISABLE_DEACTIVATION);
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            b.body->setCollisionFlags(flags);
            const float mass = std::max(rb.mass_, 1e-4f);
            btVector3 inertia(0, 0, 0);
            b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
            b.body->setMassProps(mass, inertia);
            if (b.body->getActivationState() == DISABLE_DEACTIVATION) b.body->forceActivationState(ACTIVE_TAG);
        }
        b.body->updateInertiaTensor();
    }

    void SyncStructure(bool poses) {
        if (physics_detail::MatrixVersion() != matrixSeen) {
            // Existing pairs were admitted under the old matrix; drop them and let the filter
            // decide again.
            matrixSeen = physics_detail::MatrixVersion();
            for (int i = 0; i < world.getNumCollisionObjects(); ++i)
                if (btBroadphaseProxy* p = world.getCollisionObjectArray()[i]->getBroadphaseHandle())
                    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &dispatcher);
        }
        for (auto& b : bodies) {
            Rigidbody& rb = *b->rb;
            if (rb.isKinematic_ != b->kinematicSeen || rb.gameObject().layer() != b->layerSeen) {
                ++structureVersion;  // triggers riding it change kind too
                b->compoundDirty = true;
            } else if (rb.mass_ != b->massSeen) {
                ApplyMass(*b);
            }
        }
        SyncColliders(poses);
        for (auto& b : bodies)
            if (b->compoundDirty) RebuildCompound(*b);
        membershipDirty = false;
    }

    // ---- stepping ---------------------------------------------------------------------------

    void PushBodies(float dt) {
        for (auto& owned : bodies) {
            BodyRec& b = *owned;
            Rigidbody& rb = *b.rb;
            btRigidBody& body = *b.body;
            const Transform& t = rb.transform();
            if (b.kinematicSeen) {
                const Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : t.position();
                const Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : t.rotation();
                body.setWorldTransform(Pose(p, q));  // the step derives its velocity from the move
                b.preStepVelocity = (p - En(body.getInterpolationWorldTransform().getOrigin())) / dt;
                continue;
            }
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            if (!(p == b.writtenPos) || !(q == b.writtenRot)) {
                body.setWorldTransform(Pose(p, q));
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.activate(true);
            }
            const float linearDamping = std::clamp(1.0f - std::exp(-rb.drag_), 0.0f, 1.0f);
            const float angularDamping = std::clamp(1.0f - std::exp(-rb.angularDrag_), 0.0f, 1.0f);
            body.setDamping(linearDamping, angularDamping);
            body.setGravity(rb.useGravity_ ? Bt(Physics::gravity) : btVector3(0, 0, 0));
            using C = RigidbodyConstraints;
            const C k = rb.constraints_;
            body.setLinearFactor(btVector3(HasConstraint(k, C::FreezePositionX) ? 0 : 1,
                                           HasConstraint(k, C::FreezePositionY) ? 0 : 1,
                                           HasConstraint(k, C::FreezePositionZ) ? 0 : 1));
            body.setAngularFactor(btVector3(HasConstraint(k, C::FreezeRotationX) ? 0 : 1,
                                            HasConstraint(k, C::FreezeRotationY) ? 0 : 1,
                                            HasConstraint(k, C::FreezeRotationZ) ? 0 : 1));
            rb.velocity_ += rb.pendingVelocityChange_;
            rb.angularVelocity_ += rb.pendingAngularVelocityChange_;
            body.setLinearVelocity(Bt(rb.velocity_));
            body.setAngularVelocity(Bt(rb.angularVelocity_));
            if (rb.pendingTorqueImpulse_.sqrMagnitude() > 0) body.applyTorqueImpulse(Bt(rb.pendingTorqueImpulse_));
            rb.pendingVelocityChange_ = rb.pendingAngularVelocityChange_ = rb.pendingTorqueImpulse_ = Vector3::zero();
            if (rb.sleepRequested_) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setActivationState(ISLAND_SLEEPING);
                rb.sleepRequested_ = false;
            } else if (rb.wakeRequested_) {
                body.activate(true);
            }
            rb.wakeRequested_ = false;
            b.preStepVelocity = rb.velocity_;
        }
    }

    void PullBodies() {
        for (auto& owned : bodies) {
            BodyRec& b = *owned;
            Rigidbody& rb = *b.rb;
            Transform& t = rb.transform();
            const btTransform& pose = b.body->getWorldTransform();
            if (b.kinematicSeen) {
                if (rb.hasMovePosition_) t.set_position(En(pose.getOrigin()));
                if (rb.hasMoveRotation_) t.set_rotation(En(pose.getRotation()));
                rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            } else {
                t.set_position(En(pose.getOrigin()));
                t.set_rotation(En(pose.getRotation()).normalized());
                rb.velocity_ = En(b.body->getLinearVelocity());
                rb.angularVelocity_ = En(b.body->getAngularVelocity());
                rb.sleeping_ = b.body->getActivationState() == ISLAND_SLEEPING;
            }
            b.writtenPos = t.position();
            b.writtenRot = t.rotation();
        }
        // Triggers riding a body follow it to where it ended up.
        for (auto& owned : cols) {
            ColRec& c = *owned;
            if (!c.object || !c.attached) continue;
            const btTransform pose = PlacementOf(c, nullptr);
            if (!(pose == c.poseSeen)) {
                c.poseSeen = pose;
                c.object->setWorldTransform(pose);
                world.updateSingleAabb(c.object.get());
            }
        }
    }

    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const {
        auto* p = static_cast<const Proxy*>(object->getUserPointer());
        if (!p) return nullptr;
        if (p->col) return p->col->collider;
        if (p->body && !p->body->children.empty()) {
            const auto& kids = p->body->children;
            const std::size_t i = childIndex >= 0 && childIndex < static_cast<int>(kids.size()) ? childIndex : 0;
            return kids[i]->collider;
        }
        return nullptr;
    }

    Vector3 PreStepVelocity(const Collider* c) {
        Rigidbody* rb = c->attachedRigidbody();
        BodyRec* b = RecordOf(rb);
        return b ? b->preStepVelocity : Vector3::zero();
    }

    std::map<PairKey, Contact> GatherContacts() {
        std::map<PairKey, Contact> now;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > kTouchSlop) continue;
                Collider* c0 = ColliderOf(o0, pt.m_index0);
                Collider* c1 = ColliderOf(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                if (!LayersMeet(c0->gameObject().layer(), c1->gameObject().layer())) continue;
                Vector3 normal = En(pt.m_normalWorldOnB);  // from 1 towards 0
                if (c0->GetInstanceID() > c1->GetInstanceID()) {
                    std::swap(c0, c1);
                    normal = -normal;
                }
                const PairKey key{c0->GetInstanceID(), c1->GetInstanceID()};
                auto [it, fresh] = now.try_emplace(key);
                Contact& contact = it->second;
                if (fresh) {
                    contact.a = c0;
                    contact.b = c1;
                    contact.trigger = c0->isTrigger() || c1->isTrigger();
                    contact.velocityA = PreStepVelocity(c0);
                    contact.velocityB = PreStepVelocity(c1);
                }
                if (!contact.trigger) {
                    ContactPoint cp;
                    cp.point = En(pt.getPositionWorldOnB());
                    cp.normal = normal;
                    cp.separation = pt.getDistance();
                    contact.points.push_back(cp);
                }
            }
        }
        return now;
    }

    // ---- delivery ---------------------------------------------------------------------------

    static std::vector<Ref<GameObject>> TargetsOf(Collider& c) {
        std::vector<Ref<GameObject>> targets{Ref<GameObject>(&c.gameObject())};
        if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
            targets.emplace_back(&rb->gameObject());
        return targets;
    }

    void DeliverSide(const Event& e, Collider& self, bool selfIsA) {
        for (const Ref<GameObject>& target : TargetsOf(self)) {
            GameObject* go = target.Get();
            if (!go || go->destroyPending()) continue;
            std::vector<Ref<Behaviour>> listeners;
            for (const auto& comp : go->components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->destroyPending()) listeners.emplace_back(b);
            for (const Ref<Behaviour>& ref : listeners) {
                Behaviour* b = ref.Get();
                Collider* o = (selfIsA ? e.contact.b : e.contact.a).Get();
                Collider* s = (selfIsA ? e.contact.a : e.contact.b).Get();
                if (!b || b->destroyPending() || !o || !s) continue;
                if (e.kind != EventKind::Exit && !previous.contains(e.key)) return;  // ended meanwhile
                if (e.contact.trigger) {
                    switch (e.kind) {
                        case EventKind::Enter: Runtime::Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*o); }); break;
                        case EventKind::Stay: Runtime::Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*o); }); break;
                        case EventKind::Exit: Runtime::Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*o); }); break;
                    }
                    continue;
                }
                Collision collision;
                collision.collider = o;
                collision.rigidbody = o->attachedRigidbody();
                collision.gameObject = &o->gameObject();
                collision.transform = &o->transform();
                const Vector3 vs = selfIsA ? e.contact.velocityA : e.contact.velocityB;
                const Vector3 vo = selfIsA ? e.contact.velocityB : e.contact.velocityA;
                collision.relativeVelocity = vo - vs;
                for (ContactPoint cp : e.contact.points) {
                    if (!selfIsA) cp.normal = -cp.normal;
                    cp.thisCollider = s;
                    cp.otherCollider = o;
                    collision.contacts.push_back(cp);
                }
                switch (e.kind) {
                    case EventKind::Enter: Runtime::Guard(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); }); break;
                    case EventKind::Stay: Runtime::Guard(*b, "OnCollisionStay", [&] { b->OnCollisionStay(collision); }); break;
                    case EventKind::Exit: Runtime::Guard(*b, "OnCollisionExit", [&] { b->OnCollisionExit(collision); }); break;
                }
            }
        }
    }

    void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider* a = e.contact.a.Get();
            Collider* b = e.contact.b.Get();
            if (!a || !b) continue;
            if (e.kind != EventKind::Exit && !previous.contains(e.key)) continue;
            DeliverSide(e, *a, true);
            a = e.contact.a.Get();
            b = e.contact.b.Get();
            if (!a || !b) continue;
            if (e.kind != EventKind::Exit && !previous.contains(e.key)) continue;
            DeliverSide(e, *b, false);
        }
    }

    void Step(float dt) {
        SyncStructure(true);
        PushBodies(dt);
        world.stepSimulation(dt, 0);
        PullBodies();
        std::map<PairKey, Contact> now = GatherContacts();
        std::vector<Event> events;
        for (auto& [key, contact] : now)
            events.push_back({previous.contains(key) ? EventKind::Stay : EventKind::Enter, key, contact});
        for (auto& [key, contact] : previous)
            if (!now.contains(key)) events.push_back({EventKind::Exit, key, contact});
        // Exits first: a pair that ended should be heard before new ones begin.
        std::stable_partition(events.begin(), events.end(), [](const Event& e) { return e.kind == EventKind::Exit; });
        previous = std::move(now);
        Deliver(events);
    }

    void EndContacts(Collider& collider, bool deliver) {
        const int id = collider.GetInstanceID();
        std::vector<Event> exits;
        for (auto it = previous.begin(); it != previous.end();) {
            if (it->first.first == id || it->first.second == id) {
                exits.push_back({EventKind::Exit, it->first, std::move(it->second)});
                it = previous.erase(it);
            } else {
                ++it;
            }
        }
        if (deliver && !exits.empty()) Deliver(exits);
    }
};

// ---- the world's lifetime -----------------------------------------------------------------------

namespace {
std::vector<std::weak_ptr<PhysicsWorld>>& Worlds() {
    static std::vector<std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}
}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(Runtime& runtime) {
    auto& worlds = Worlds();
    std::erase_if(worlds, [](const std::weak_ptr<PhysicsWorld>& w) { return w.expired(); });
    for (const auto& w : worlds)
        if (auto held = w.lock(); held && &held->runtime() == &runtime) return held;
    auto world = std::make_shared<PhysicsWorld>(runtime);
    worlds.push_back(world);
    // The hook owns the world, so it goes when the runtime drops its hooks.
    runtime.AddPhaseHook(FramePhase::AfterFixedStep, [world] { world->Step(Time::fixedDeltaTime); });
    return world;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? Of(*rt) : nullptr;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : impl_->cols) {
        c->collider->world_.reset();
        c->collider->worldSlot_ = -1;
    }
    for (auto& b : impl_->bodies) {
        b->rb->world_.reset();
        b->rb->worldSlot_ = -1;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.worldSlot_ >= 0) return;
    auto rec = std::make_unique<Impl::ColRec>();
    rec->collider = &collider;
    rec->ref = &collider;
    rec->proxy.col = rec.get();
    collider.worldSlot_ = static_cast<int>(impl_->cols.size());
    collider.world_ = Of(runtime_);
    impl_->cols.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(Collider& collider, bool deliverExits) {
    const int slot = collider.worldSlot_;
    if (slot < 0 || slot >= static_cast<int>(impl_->cols.size()) || impl_->cols[slot]->collider != &collider) return;
    impl_->Unbuild(*impl_->cols[slot]);
    if (slot != static_cast<int>(impl_->cols.size()) - 1) {
        impl_->cols[slot] = std::move(impl_->cols.back());
        impl_->cols[slot]->collider->worldSlot_ = slot;
    }
    impl_->cols.pop_back();
    collider.worldSlot_ = -1;
    collider.world_.reset();
    impl_->membershipDirty = true;
    impl_->EndContacts(collider, deliverExits);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.worldSlot_ >= 0) return;
    auto rec = std::make_unique<Impl::BodyRec>();
    rec->rb = &rb;
    rec->proxy.body = rec.get();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass_, 1e-4f), nullptr, &rec->placeholder);
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(&rec->proxy);
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rec->writtenPos = rb.transform().position();
    rec->writtenRot = rb.transform().rotation();
    rec->body->setWorldTransform(Pose(rec->writtenPos, rec->writtenRot));
    rec->body->setInterpolationWorldTransform(rec->body->getWorldTransform());
    rec->kinematicSeen = rb.isKinematic_;
    rec->layerSeen = rb.gameObject().layer();
    rb.worldSlot_ = static_cast<int>(impl_->bodies.size());
    rb.world_ = Of(runtime_);
    impl_->bodies.push_back(std::move(rec));
    ++impl_->structureVersion;
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    const int slot = rb.worldSlot_;
    if (slot < 0 || slot >= static_cast<int>(impl_->bodies.size()) || impl_->bodies[slot]->rb != &rb) return;
    Impl::BodyRec& b = *impl_->bodies[slot];
    for (Impl::ColRec* c : b.children) {
        c->body = nullptr;
        c->built = false;
        c->shape.reset();
    }
    b.children.clear();
    // Triggers riding it become static (or find another body) at the next sync.
    for (auto& c : impl_->cols)
        if (c->attached == &rb) {
            if (c->object) impl_->world.removeCollisionObject(c->object.get());
            c->object.reset();
            c->attached = nullptr;
            c->built = false;
        }
    if (b.inWorld) impl_->world.removeRigidBody(b.body.get());
    if (slot != static_cast<int>(impl_->bodies.size()) - 1) {
        impl_->bodies[slot] = std::move(impl_->bodies.back());
        impl_->bodies[slot]->rb->worldSlot_ = slot;
    }
    impl_->bodies.pop_back();
    rb.worldSlot_ = -1;
    rb.world_.reset();
    ++impl_->structureVersion;
    impl_->membershipDirty = true;
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::SyncForQuery() {
    if (impl_->membershipDirty) impl_->SyncStructure(false);
}

// ---- queries -------------------------------------------------------------------------------------

namespace {

struct QueryFilter {
    int layerMask;
    bool hitTriggers;
    bool Accepts(const Collider* c) const {
        return c && LayerMask::Contains(layerMask, c->gameObject().layer()) && (hitTriggers || !c->isTrigger());
    }
};

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    return hit;
}

// Keeps the nearest hit per collider.
struct HitSet {
    std::map<Collider*, RaycastHit> best;
    void Offer(const RaycastHit& hit) {
        auto [it, fresh] = best.try_emplace(hit.collider, hit);
        if (!fresh && hit.distance < it->second.distance) it->second = hit;
    }
    std::vector<RaycastHit> Sorted() const {
        std::vector<RaycastHit> out;
        out.reserve(best.size());
        for (const auto& [c, hit] : best) out.push_back(hit);
        std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->GetInstanceID() < b.collider->GetInstanceID();
        });
        return out;
    }
};

// The colliders a probe shape touches where it stands, each once, through the filter. WORLD is
// the world's private implementation, named by the member functions that use this.
template <class World>
struct ProbeOverlaps : btCollisionWorld::ContactResultCallback {
    const World* impl = nullptr;
    const btCollisionObject* probe = nullptr;
    QueryFilter filter{};
    std::vector<Collider*> found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* c = probeFirst ? impl->ColliderOf(w1->getCollisionObject(), index1)
                                 : impl->ColliderOf(w0->getCollisionObject(), index0);
        if (filter.Accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastHits(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, int layerMask, bool hitTriggers,
                                                  bool closestOnly) {
    SyncForQuery();
    const float length = std::min(maxDistance, kMaxQueryDistance);
    if (!(length > 0)) return {};
    struct Callback : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        QueryFilter filter;
        bool closestOnly;
        Vector3 origin, direction;
        float length;
        HitSet hits;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = impl->ColliderOf(r.m_collisionObject, child);
            if (!filter.Accepts(c)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.length2() > 0) n.normalize();
            const float d = r.m_hitFraction * length;
            hits.Offer(MakeHit(c, origin + direction * d, En(n), d));
            m_collisionObject = r.m_collisionObject;
            if (closestOnly) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    } cb;
    cb.impl = impl_.get();
    cb.filter = {layerMask, hitTriggers};
    cb.closestOnly = closestOnly;
    cb.origin = origin;
    cb.direction = direction;
    cb.length = length;
    impl_->world.rayTest(Bt(origin), Bt(origin + direction * length), cb);
    std::vector<RaycastHit> out = cb.hits.Sorted();
    if (closestOnly && out.size() > 1) out.resize(1);
    return out;
}

std::vector<RaycastHit> PhysicsWorld::CastHits(const CastShape& cast, const Vector3& center,
                                               const Quaternion& rotation, const Vector3& direction,
                                               float maxDistance, int layerMask, bool hitTriggers) {
    SyncForQuery();
    const float length = std::min(maxDistance, kMaxQueryDistance);
    std::unique_ptr<btConvexShape> shape;
    switch (cast.kind) {
        case CastShape::Kind::Sphere: shape = std::make_unique<btSphereShape>(cast.radius); break;
        case CastShape::Kind::Box: shape = std::make_unique<btBoxShape>(Bt(AbsV(cast.halfExtents))); break;
        case CastShape::Kind::Capsule: shape = std::make_unique<btCapsuleShape>(cast.radius, cast.height); break;
    }
    const QueryFilter filter{layerMask, hitTriggers};
    const btTransform start = Pose(center, rotation.normalized());
    HitSet hits;

    // What the shape already overlaps where it starts is hit at once, as the usual engine reports it.
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(start);
    ProbeOverlaps<Impl> overlaps;
    overlaps.impl = impl_.get();
    overlaps.probe = &probe;
    overlaps.filter = filter;
    impl_->world.contactTest(&probe, overlaps);
    for (Collider* c : overlaps.found) hits.Offer(MakeHit(c, center, -direction, 0));

    if (length > 0) {
        struct Callback : btCollisionWorld::ConvexResultCallback {
            const Impl* impl;
            QueryFilter filter;
            const HitSet* inside;
            float length;
            HitSet hits;
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                Collider* c = impl->ColliderOf(r.m_hitCollisionObject, child);
                if (!filter.Accepts(c) || inside->best.contains(c)) return 1;
                btVector3 n = normalInWorldSpace
                                  ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                if (n.length2() > 0) n.normalize();
                hits.Offer(MakeHit(c, En(r.m_hitPointLocal), En(n), r.m_hitFraction * length));
                return 1;
            }
        } cb;
        cb.impl = impl_.get();
        cb.filter = filter;
        cb.inside = &hits;
        cb.length = length;
        btTransform end = start;
        end.setOrigin(Bt(center + direction * length));
        impl_->world.convexSweepTest(shape.get(), start, end, cb);
        for (const auto& [c, hit] : cb.hits.best) hits.Offer(hit);
    }
    return hits.Sorted();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   bool hitTriggers) {
    SyncForQuery();
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose(position, Quaternion::identity()));
    ProbeOverlaps<Impl> overlaps;
    overlaps.impl = impl_.get();
    overlaps.probe = &probe;
    overlaps.filter = {layerMask, hitTriggers};
    impl_->world.contactTest(&probe, overlaps);
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return overlaps.found;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->cols.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace engine

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// Drag above this is applied by the engine, not by Bullet's damping (see PushBodies).
constexpr float kHeavyDrag = 10.0f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 En(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion En(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }
Vector3 AbsV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet works out the box of every active object afresh at every step. Kinematic bodies and
// colliders only move when the game moves them, at most once a frame (and a fast-forwarded frame
// holds up to seventeen steps), and their boxes are worked out where the engine moves them; here
// they only keep their place among the broadphase's moving proxies (left alone, the broadphase
// would move them to its still set and back again each frame, allocating its tree nodes every
// time), and only the bodies Bullet itself moves get new boxes. Statics (the whole still city)
// are left alone: SyncColliders moves them and updates their boxes itself.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!object->isActive()) continue;
            // A kinematic body has no mass, which Bullet also marks static: ask kinematic first.
            if (object->isKinematicObject()) {
                if (btBroadphaseProxy* proxy = object->getBroadphaseHandle())
                    m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            } else if (!object->isStaticObject()) {
                updateSingleAabb(object);
            }
        }
    }
};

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
        Transform* transform = nullptr;  // the collider's, which never changes; read every step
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
        bool placedOnBody = false;  // on its body's own object, placed since it was built
        Vector3 centerSeen;
        // What a collider with no body stood on when last placed (see StandsStill).
        bool stillSeen = false;
        Vector3 localPositionSeen, localScaleSeen;
        Quaternion localRotationSeen;
        Matrix4x4 parentWorldSeen;
    };

    struct BodyRec {
        Rigidbody* rb = nullptr;
        Proxy proxy;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        btSphereShape placeholder{0.05f};
        std::vector<ColRec*> children;
        bool compoundDirty = true;  // a collider joined or left: the compound is made anew
        bool posesDirty = false;    // only where the colliders sit in it changed
        bool inWorld = false;
        bool kinematicSeen = false;
        float massSeen = 0;
        int layerSeen = 0;
        Vector3 writtenPos;
        Quaternion writtenRot;
        Vector3 preStepVelocity;
        std::vector<BodyRec*> ignored;  // bodies it was told not to collide with (both ways)
    };

    // A joint and the Bullet constraint built for it while both its bodies are in the world.
    struct JointRec {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        BodyRec* a = nullptr;  // the joint's own body
        BodyRec* b = nullptr;  // the connected body
        unsigned revisionSeen = 0;
    };

    // A vehicle's wheels, built while its body is in the world and dynamic. The action steps
    // them inside the world's step; it skips a sleeping or kinematic body, whose suspension would
    // otherwise gather push it never spends (and wake with a jump).
    struct VehicleRec;
    // The wheels of one car look for ground in one neighbourhood: the world's broadphase is
    // walked once a step for the box round all of its rays (Near), and each wheel's ray then
    // tests only what lies in it. A ray found outside that box (the car was moved between the
    // walk and the cast) goes through the whole world as before.
    struct WheelRays final : btVehicleRaycaster {
        Impl* impl = nullptr;
        VehicleRec* owner = nullptr;
        bool nearValid = false;
        btVector3 nearMin, nearMax;
        std::vector<btBroadphaseProxy*> near;
        std::vector<const btDbvtNode*> stack;  // the walk's, kept so a step allocates nothing
        void GatherNear();
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    };
    struct VehicleAction final : btActionInterface {
        VehicleRec* owner = nullptr;
        void updateAction(btCollisionWorld*, btScalar step) override;
        void debugDraw(btIDebugDraw*) override {}
    };
    struct VehicleRec {
        RaycastVehicle* vehicle = nullptr;
        BodyRec* body = nullptr;
        WheelRays rays;
        VehicleAction action;
        std::unique_ptr<btRaycastVehicle> bt;
        unsigned revisionSeen = 0;
    };

    using PairKey = std::pair<int, int>;
    // One touching pair of colliders this step, keyed by instance ids (lower first).
    struct Contact {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
        bool ended = false;     // a collider left the world: its exit is heard, the pair is gone
        std::size_t order = 0;  // when it was gathered, to keep a pair's points in manifold order
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> points;  // normals from b towards a
    };
    // A step's touching pairs, sorted by key. Entries past `count` are spares kept for their
    // point lists' capacity, so that a steady scene's contacts allocate nothing.
    struct ContactTable {
        std::vector<Contact> entries;
        std::size_t count = 0;
        // The live pair with KEY, or null.
        const Contact* Find(const PairKey& key) const {
            const auto end = entries.begin() + static_cast<std::ptrdiff_t>(count);
            const auto it = std::lower_bound(entries.begin(), end, key,
                                             [](const Contact& c, const PairKey& k) { return c.key < k; });
            return it != end && it->key == key && !it->ended ? &*it : nullptr;
        }
        Contact& Append(const PairKey& key) {
            // Room for a full manifold, so a pair's points rarely grow its list mid-step.
            if (count == entries.size()) entries.emplace_back().points.reserve(4);
            Contact& c = entries[count];
            c.order = count++;
            c.key = key;
            c.ended = false;
            c.points.clear();
            return c;
        }
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        const Contact* contact;  // in one of the two tables, which hold still while it is heard
    };
    // What one level of delivery works with; a callback that removes a collider delivers that
    // collider's exits one level deeper.
    struct DeliveryScratch {
        std::vector<Ref<Behaviour>> listeners;
        Collision collision;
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
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<ColRec>> cols;  // registration order keeps stepping repeatable
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<std::unique_ptr<VehicleRec>> vehicles;
    unsigned structureVersion = 0;
    unsigned matrixSeen = 0;
    bool membershipDirty = true;
    ContactTable previous;  // the pairs of the last step
    ContactTable gathered;  // the pairs being gathered; the step before last's before that
    std::vector<Event> stepEvents;
    std::deque<DeliveryScratch> deliveryScratch;  // by depth; a deque keeps outer levels in place
    std::size_t deliveryDepth = 0;
    // Reused by the overlap queries so that asking what is around allocates nothing once warm.
    std::vector<const btCollisionObject*> overlapScratch;
    std::vector<Collider*> overlapFound;
    std::vector<RaycastHit> sweptScratch;
    std::uint32_t poseStamp = 0;
    Vector3 gravity = Physics::kDefaultGravity;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own, see SyncBodies
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        matrixSeen = physics_detail::MatrixVersion();
    }

    ~Impl() {
        for (auto& v : vehicles) DropVehicle(*v);
        for (auto& j : joints) DropJoint(*j);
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

    // Where a collider sits: in the world (standalone) or relative to its body (compound child).
    // Worked out through the transforms' remembered world poses under poseStamp: a step places
    // every collider, and the bones of one character share most of their parents. Nothing moves
    // while one stamp is in use.
    btTransform PlacementOf(const ColRec& c, const BodyRec* body) const {
        const Transform& t = *c.transform;
        const Vector3 offset = Vector3::Scale(c.collider->center(), t.LossyScaleFor(poseStamp));
        const Quaternion& rot = t.RotationFor(poseStamp);
        const Vector3 pos = t.WorldMatrixFor(poseStamp).MultiplyPoint3x4(Vector3::zero()) + rot * offset;
        if (!body) return Pose(pos, rot);
        const Transform& bt = body->rb->transform();
        const Quaternion inv = Quaternion::Inverse(bt.RotationFor(poseStamp));
        return Pose(inv * (pos - bt.WorldMatrixFor(poseStamp).MultiplyPoint3x4(Vector3::zero())), inv * rot);
    }
    // A new stamp for the next placing pass; transforms may have moved since the last.
    void NewPoseStamp() { poseStamp = Transform::NewMemoStamp(); }

    void Build(ColRec& c, Rigidbody* attached, const ColliderShape& s, const Vector3& scale) {
        c.placedOnBody = false;
        c.stillSeen = false;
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
        const std::size_t n = cols.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Records, colliders and their objects lie scattered; each step visits them all. Ask
            // for them a few places ahead, one link of the chain further each time.
            if (i + 6 < n) __builtin_prefetch(cols[i + 6].get());
            if (i + 4 < n) __builtin_prefetch(cols[i + 4]->collider);
            if (i + 2 < n) __builtin_prefetch(&cols[i + 2]->collider->gameObject());
            ColRec& c = *cols[i];
            Collider& col = *c.collider;
            Transform* parent = c.transform->parent();
            Rigidbody* attached = c.attached;
            if (!c.built || c.structureSeen != structureVersion || c.parentSeen != parent) {
                Rigidbody* found = col.attachedRigidbody();
                attached = RecordOf(found) ? found : nullptr;
                c.structureSeen = structureVersion;
                c.parentSeen = parent;
            }
            const ColliderShape s = col.shape();
            const Vector3 scale = AbsV(c.transform->LossyScaleFor(poseStamp));
            if (!c.built || attached != c.attached || !(s == c.shapeSeen) || !(scale == c.scaleSeen) ||
                col.isTrigger() != c.triggerSeen || col.gameObject().layer() != c.layerSeen) {
                Unbuild(c);
                Build(c, attached, s, scale);
                continue;
            }
            if (!poses) continue;
            if (c.body) {
                // On the body's own object a collider keeps its place in the body until its centre
                // moves (a new shape or scale builds it again): most characters' capsules.
                const bool onBody = c.transform == &c.body->rb->transform();
                if (onBody && c.placedOnBody && col.center() == c.centerSeen) continue;
                c.placedOnBody = onBody;
                c.centerSeen = col.center();
                const btTransform rel = PlacementOf(c, c.body);
                if (!(rel == c.poseSeen)) {
                    c.poseSeen = rel;
                    c.body->posesDirty = true;
                }
            } else if (c.object) {
                if (!c.attached && StandsStill(c)) continue;
                const btTransform pose = PlacementOf(c, nullptr);
                if (!(pose == c.poseSeen)) {
                    c.poseSeen = pose;
                    c.object->setWorldTransform(pose);
                    world.updateSingleAabb(c.object.get());
                }
            }
        }
    }

    // Whether a collider with no body (the still city, mostly) has kept its place since it was
    // last placed: its own local pose and centre, and its parent's world pose (remembered for
    // the step, so siblings share it). Records what it saw for the next step.
    bool StandsStill(ColRec& c) const {
        const Transform& t = *c.transform;
        const Transform* parent = t.parent();
        const Matrix4x4 parentWorld = parent ? parent->WorldMatrixFor(poseStamp) : Matrix4x4::identity();
        const Vector3 center = c.collider->center();
        const bool still = c.stillSeen && t.localPosition == c.localPositionSeen &&
                           t.localRotation == c.localRotationSeen && t.localScale == c.localScaleSeen &&
                           center == c.centerSeen && parentWorld == c.parentWorldSeen;
        if (still) return true;
        c.stillSeen = true;
        c.localPositionSeen = t.localPosition;
        c.localRotationSeen = t.localRotation;
        c.localScaleSeen = t.localScale;
        c.centerSeen = center;
        c.parentWorldSeen = parentWorld;
        return false;
    }

    // Colliders on animated bones move inside their body every frame: their places are updated in
    // the compound as it stands, which keeps the body's contacts and allocates nothing (making the
    // compound anew took the body out of the world and back each step).
    void MoveCompoundChildren(BodyRec& b) {
        b.posesDirty = false;
        if (!b.compound || b.compound->getNumChildShapes() != static_cast<int>(b.children.size())) {
            RebuildCompound(b);
            return;
        }
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
            b.compound->updateChildTransform(i, b.children[static_cast<std::size_t>(i)]->poseSeen, false);
        b.compound->recalculateLocalAabb();
        ApplyMass(b);
        if (b.inWorld) world.updateSingleAabb(b.body.get());
    }

    void RebuildCompound(BodyRec& b) {
        b.compoundDirty = false;
        b.posesDirty = false;
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.compound = std::make_unique<btCompoundShape>();
        for (ColRec* c : b.children) {
            c->poseSeen = PlacementOf(*c, &b);
            b.compound->addChildShape(c->poseSeen, c->shape.get());
        }
        btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(&b.placeholder)
                                                     : b.compound.get();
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
        NewPoseStamp();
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
            if (rb.gameObject().layer() != b->layerSeen) {
                ++structureVersion;  // triggers riding it change kind too
                b->compoundDirty = true;
            } else if (rb.isKinematic_ != b->kinematicSeen) {
                // Only the body itself changes kind: taking it out of the world and back makes its
                // pairs anew. Which body each collider belongs to stays as it was, so the colliders
                // are not all asked again (far traffic going still and waking costs one body).
                b->compoundDirty = true;
            } else if (rb.mass_ != b->massSeen) {
                ApplyMass(*b);
            }
        }
        SyncColliders(poses);
        for (auto& b : bodies) {
            if (b->compoundDirty) RebuildCompound(*b);
            else if (b->posesDirty) MoveCompoundChildren(*b);
        }
        SyncJoints();
        SyncVehicles();
        membershipDirty = false;
    }

    // ---- joints -------------------------------------------------------------------------------

    void DropJoint(JointRec& j) {
        if (j.constraint) world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = j.b = nullptr;
        j.joint->built_ = false;
    }

    // Builds the joints whose bodies are both in the world and rebuilds those whose settings
    // changed. A handful of checks per joint: cheap enough for every step.
    void SyncJoints() {
        for (auto& owned : joints) {
            JointRec& j = *owned;
            Joint& joint = *j.joint;
            Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
            BodyRec* a = RecordOf(own && own->isActiveAndEnabled() ? own : nullptr);
            BodyRec* b = RecordOf(joint.connectedBody.Get());
            if (j.constraint && a == j.a && b == j.b && joint.revision_ == j.revisionSeen) continue;
            DropJoint(j);
            if (!a || !b || a == b || !a->inWorld || !b->inWorld) continue;
            BuildJoint(j, *a, *b);
        }
    }

    static Vector3 Across(const Vector3& axis, const Vector3& hint) {
        Vector3 across = hint - axis * Vector3::Dot(hint, axis);
        if (across.sqrMagnitude() < 1e-8f) {
            const Vector3 other = std::fabs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
            across = other - axis * Vector3::Dot(other, axis);
        }
        return across.normalized();
    }

    // The joint's frame in each body: its origin at the anchor, and (Bullet's convention) the hinge
    // axis as the frame's z, the twist axis of a cone as its x. The connected body's frame is the
    // same frame where the bodies stand at rest relative to each other.
    void BuildJoint(JointRec& j, BodyRec& a, BodyRec& b) {
        Joint& joint = *j.joint;
        const Transform& ta = a.rb->transform();
        const Transform& tb = b.rb->transform();
        const Vector3 pa = ta.position(), pb = tb.position();
        const Quaternion qa = ta.rotation(), qb = tb.rotation();
        const Quaternion invB = Quaternion::Inverse(qb);
        const Quaternion rest = joint.useRestRotation ? joint.restRotation.normalized() : (invB * qa).normalized();

        const Vector3 axis = joint.axis.sqrMagnitude() > 1e-8f ? joint.axis.normalized() : Vector3(1, 0, 0);
        const Vector3 across = Across(axis, joint.secondaryAxis);
        const Vector3 third = Vector3::Cross(axis, across);
        const bool hinge = joint.kind == JointKind::Hinge;
        // Columns x, y, z of the frame.
        const Vector3 x = hinge ? across : axis;
        const Vector3 y = hinge ? Vector3::Cross(axis, across) : across;
        const Vector3 z = hinge ? axis : third;
        btMatrix3x3 basisA(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        const btTransform frameA(basisA, Bt(joint.anchor));
        const Vector3 worldAnchor = pa + qa * joint.anchor;
        const btTransform frameB(btMatrix3x3(Bt(rest)) * basisA, Bt(invB * (worldAnchor - pb)));

        constexpr float kRad = 3.14159265358979f / 180.0f;
        if (hinge) {
            auto c = std::make_unique<btHingeConstraint>(*a.body, *b.body, frameA, frameB, false);
            // Firm (softness 1) and hardly bouncing (relaxation 0.3): a knee stops at its limit,
            // it does not ring there.
            c->setLimit(joint.lowAngle_ * kRad, joint.highAngle_ * kRad, 1.0f, 0.3f, 0.3f);
            j.constraint = std::move(c);
        } else {
            auto c = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, frameA, frameB);
            c->setLimit(joint.swing1_ * kRad, joint.swing2_ * kRad, joint.twist_ * kRad, 1.0f, 0.3f, 1.0f);
            j.constraint = std::move(c);
        }
        if (joint.solverIterations > 0) j.constraint->setOverrideNumSolverIterations(joint.solverIterations);
        world.addConstraint(j.constraint.get(), /*disableCollisionsBetweenLinkedBodies*/ true);
        j.a = &a;
        j.b = &b;
        j.revisionSeen = joint.revision_;
        joint.built_ = true;
        a.body->activate(true);
        b.body->activate(true);
    }

    // Drops every joint on BODY and its collision exceptions before its Bullet body goes.
    void ForgetBody(BodyRec& body) {
        for (auto& j : joints)
            if (j->a == &body || j->b == &body) DropJoint(*j);
        for (auto& v : vehicles)
            if (v->body == &body) DropVehicle(*v);
        for (BodyRec* other : body.ignored) {
            other->body->setIgnoreCollisionCheck(body.body.get(), false);
            std::erase(other->ignored, &body);
        }
        body.ignored.clear();
    }

    // ---- vehicles -----------------------------------------------------------------------------

    void DropVehicle(VehicleRec& v) {
        if (v.bt) world.removeAction(&v.action);
        v.bt.reset();
        v.body = nullptr;
        v.vehicle->built_ = false;
    }

    // Builds the wheels of vehicles whose body is in the world and dynamic, and rebuilds those
    // whose layout changed or whose body is another now.
    void SyncVehicles() {
        for (auto& owned : vehicles) {
            VehicleRec& v = *owned;
            RaycastVehicle& vehicle = *v.vehicle;
            Rigidbody* own = vehicle.gameObject().GetComponent<Rigidbody>();
            BodyRec* b = RecordOf(own && own->isActiveAndEnabled() ? own : nullptr);
            const bool usable = b && b->inWorld && !b->kinematicSeen && vehicle.wheelCount() > 0;
            if (v.bt && usable && b == v.body && vehicle.revision_ == v.revisionSeen) continue;
            DropVehicle(v);
            if (!usable) continue;
            BuildVehicle(v, *b);
        }
    }

    void BuildVehicle(VehicleRec& v, BodyRec& b) {
        RaycastVehicle& vehicle = *v.vehicle;
        btRaycastVehicle::btVehicleTuning tuning;
        v.rays.impl = this;
        v.rays.owner = &v;
        v.action.owner = &v;
        v.bt = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), &v.rays);
        v.bt->setCoordinateSystem(0, 1, 2);
        const float weight = b.massSeen * std::max(gravity.magnitude(), 1.0f);
        for (const RaycastVehicle::Wheel& w : vehicle.wheels_) {
            const WheelSettings& s = w.settings;
            tuning.m_suspensionStiffness = s.suspensionStiffness;
            tuning.m_suspensionCompression = s.suspensionCompression;
            tuning.m_suspensionDamping = s.suspensionRelaxation;
            tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
            tuning.m_frictionSlip = s.frictionSlip;
            // Enough for a hard landing on one wheel; Bullet's default holds up a toy.
            tuning.m_maxSuspensionForce = weight * 6.0f;
            // The axle points left so that the tyre's forward (ground normal across the axle) is +z.
            btWheelInfo& info = v.bt->addWheel(Bt(s.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               s.suspensionRestLength, s.radius, tuning, s.front);
            info.m_rollInfluence = s.rollInfluence;
        }
        v.bt->resetSuspension();
        world.addAction(&v.action);
        v.body = &b;
        v.revisionSeen = vehicle.revision_;
        vehicle.built_ = true;
    }

    // The controls of every vehicle into Bullet, just before the step. A brake is given to Bullet
    // as the most impulse it may take from the wheel's roll in one step.
    void PushVehicles(float dt) {
        for (auto& owned : vehicles) {
            VehicleRec& v = *owned;
            if (!v.bt) continue;
            const auto& wheels = v.vehicle->wheels_;
            for (int i = 0; i < v.bt->getNumWheels(); ++i) {
                const RaycastVehicle::Wheel& w = wheels[static_cast<std::size_t>(i)];
                btWheelInfo& info = v.bt->getWheelInfo(i);
                info.m_engineForce = w.engineForce;
                info.m_brake = w.brake * dt;
                info.m_steering = w.steering;
                info.m_frictionSlip = w.settings.frictionSlip;
                info.m_rollInfluence = w.settings.rollInfluence;
            }
        }
    }

    // Where the wheels ended up, for the game to read (and draw) until the next step.
    void PullVehicles() {
        for (auto& owned : vehicles) {
            VehicleRec& v = *owned;
            if (!v.bt) continue;
            auto& wheels = v.vehicle->wheels_;
            for (int i = 0; i < v.bt->getNumWheels(); ++i) {
                btWheelInfo& info = v.bt->getWheelInfo(i);
                WheelState& s = wheels[static_cast<std::size_t>(i)].state;
                // Placing the wheel for the body's new pose forgets its contact: read that first.
                s.inContact = info.m_raycastInfo.m_isInContact;
                s.contactPoint = En(info.m_raycastInfo.m_contactPointWS);
                s.contactNormal = En(info.m_raycastInfo.m_contactNormalWS);
                s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
                s.spin = info.m_rotation;
                s.skid = s.inContact ? info.m_skidInfo : 1.0f;
                const bool touching = info.m_raycastInfo.m_isInContact;
                v.bt->updateWheelTransform(i, false);
                info.m_raycastInfo.m_isInContact = touching;
                const btTransform& pose = info.m_worldTransform;
                s.position = En(pose.getOrigin());
                s.rotation = En(pose.getRotation()).normalized();
            }
        }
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
                const btTransform pose = Pose(p, q);
                if (!(pose == body.getWorldTransform())) {
                    body.setWorldTransform(pose);  // the step derives its velocity from the move
                    if (b.inWorld) world.updateSingleAabb(&body);
                }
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
            // Bullet damps by (1 - d)^dt; d = 1 - e^-drag rounds to 1 in single precision past a drag
            // of about 10, which would stop the body dead each step (the jet pack flies at 50). A
            // heavy drag is applied here instead.
            const bool heavyDrag = rb.drag_ > kHeavyDrag;
            const float linearDamping = heavyDrag ? 0.0f : std::clamp(1.0f - std::exp(-rb.drag_), 0.0f, 1.0f);
            const float angularDamping = std::clamp(1.0f - std::exp(-rb.angularDrag_), 0.0f, 1.0f);
            body.setDamping(linearDamping, angularDamping);
            body.setGravity(rb.useGravity_ ? Bt(gravity) : btVector3(0, 0, 0));
            body.setSleepingThresholds(rb.sleepVelocity_, rb.sleepAngularVelocity_);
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
            if (heavyDrag) {
                // This step's gravity is damped with the forces, so a lift of m g holds the body
                // still (under Bullet's damping gravity goes undamped, which barely shows at a light
                // drag but would sink a hovering jet pack at 0.2 m/s).
                const Vector3 fall = (rb.useGravity_ ? gravity : Vector3::zero()) * dt;
                rb.velocity_ = (rb.velocity_ + fall) * std::exp(-rb.drag_ * dt) - fall;
            }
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
        NewPoseStamp();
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

    // This step's touching pairs into TABLE, sorted by key, points of a pair together.
    void GatherContacts(ContactTable& table) {
        table.count = 0;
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
                // A manifold's points mostly share one pair; other repeats are merged below.
                Contact* contact = table.count > 0 && table.entries[table.count - 1].key == key
                                       ? &table.entries[table.count - 1]
                                       : nullptr;
                if (!contact) {
                    contact = &table.Append(key);
                    contact->a = c0;
                    contact->b = c1;
                    contact->trigger = c0->isTrigger() || c1->isTrigger();
                    contact->velocityA = PreStepVelocity(c0);
                    contact->velocityB = PreStepVelocity(c1);
                }
                if (!contact->trigger) {
                    ContactPoint cp;
                    cp.point = En(pt.getPositionWorldOnB());
                    cp.normal = normal;
                    cp.separation = pt.getDistance();
                    contact->points.push_back(cp);
                }
            }
        }
        auto& e = table.entries;
        const auto end = e.begin() + static_cast<std::ptrdiff_t>(table.count);
        std::sort(e.begin(), end, [](const Contact& x, const Contact& y) {
            return x.key != y.key ? x.key < y.key : x.order < y.order;
        });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < table.count; ++i) {
            if (kept > 0 && e[kept - 1].key == e[i].key) {
                e[kept - 1].points.insert(e[kept - 1].points.end(), e[i].points.begin(), e[i].points.end());
                continue;
            }
            if (kept != i) std::swap(e[kept], e[i]);
            ++kept;
        }
        table.count = kept;
    }

    // ---- delivery ---------------------------------------------------------------------------

    // The collider's own object, then its body's when that is another object.
    struct Targets {
        std::array<Ref<GameObject>, 2> objects;
        std::size_t count = 0;
    };
    static Targets TargetsOf(Collider& c) {
        Targets t;
        t.objects[t.count++] = Ref<GameObject>(&c.gameObject());
        if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
            t.objects[t.count++] = Ref<GameObject>(&rb->gameObject());
        return t;
    }

    void DeliverSide(const Event& e, Collider& self, bool selfIsA) {
        if (deliveryScratch.size() <= deliveryDepth) deliveryScratch.emplace_back();
        DeliveryScratch& scratch = deliveryScratch[deliveryDepth];
        struct Level {
            std::size_t& depth;
            explicit Level(std::size_t& d) : depth(d) { ++depth; }
            ~Level() { --depth; }
        } level(deliveryDepth);
        const Contact& contact = *e.contact;
        const Targets targets = TargetsOf(self);
        for (std::size_t t = 0; t < targets.count; ++t) {
            GameObject* go = targets.objects[t].Get();
            if (!go || go->destroyPending()) continue;
            std::vector<Ref<Behaviour>>& listeners = scratch.listeners;
            listeners.clear();
            for (const auto& comp : go->components())
                if (auto* b = comp->AsBehaviour();
                    b && !b->destroyPending() && (contact.trigger ? b->hearsTriggers() : b->hearsCollisions()))
                    listeners.emplace_back(b);
            for (const Ref<Behaviour>& ref : listeners) {
                Behaviour* b = ref.Get();
                Collider* o = (selfIsA ? contact.b : contact.a).Get();
                Collider* s = (selfIsA ? contact.a : contact.b).Get();
                if (!b || b->destroyPending() || !o || !s) continue;
                if (e.kind != EventKind::Exit && !previous.Find(contact.key)) return;  // ended meanwhile
                if (contact.trigger) {
                    switch (e.kind) {
                        case EventKind::Enter:
                            Runtime::Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*o); });
                            break;
                        case EventKind::Stay: Runtime::Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*o); }); break;
                        case EventKind::Exit: Runtime::Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*o); }); break;
                    }
                    continue;
                }
                Collision& collision = scratch.collision;
                collision.contacts.clear();
                collision.collider = o;
                collision.rigidbody = o->attachedRigidbody();
                collision.gameObject = &o->gameObject();
                collision.transform = &o->transform();
                const Vector3 vs = selfIsA ? contact.velocityA : contact.velocityB;
                const Vector3 vo = selfIsA ? contact.velocityB : contact.velocityA;
                collision.relativeVelocity = vo - vs;
                for (ContactPoint cp : contact.points) {
                    if (!selfIsA) cp.normal = -cp.normal;
                    cp.thisCollider = s;
                    cp.otherCollider = o;
                    collision.contacts.push_back(cp);
                }
                switch (e.kind) {
                    case EventKind::Enter:
                        Runtime::Guard(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); });
                        break;
                    case EventKind::Stay:
                        Runtime::Guard(*b, "OnCollisionStay", [&] { b->OnCollisionStay(collision); });
                        break;
                    case EventKind::Exit:
                        Runtime::Guard(*b, "OnCollisionExit", [&] { b->OnCollisionExit(collision); });
                        break;
                }
            }
        }
    }

    void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider* a = e.contact->a.Get();
            Collider* b = e.contact->b.Get();
            if (!a || !b) continue;
            if (e.kind != EventKind::Exit && !previous.Find(e.contact->key)) continue;
            DeliverSide(e, *a, true);
            a = e.contact->a.Get();
            b = e.contact->b.Get();
            if (!a || !b) continue;
            if (e.kind != EventKind::Exit && !previous.Find(e.contact->key)) continue;
            DeliverSide(e, *b, false);
        }
    }

    void Step(float dt) {
        SyncStructure(true);
        PushBodies(dt);
        PushVehicles(dt);
        world.stepSimulation(dt, 0);
        PullBodies();
        PullVehicles();
        GatherContacts(gathered);
        // Exits first, so a pair that ended is heard before new ones begin; each group by key.
        stepEvents.clear();
        for (std::size_t i = 0; i < previous.count; ++i) {
            const Contact& old = previous.entries[i];
            if (!old.ended && !gathered.Find(old.key)) stepEvents.push_back({EventKind::Exit, &old});
        }
        for (std::size_t i = 0; i < gathered.count; ++i) {
            const Contact& now = gathered.entries[i];
            stepEvents.push_back({previous.Find(now.key) ? EventKind::Stay : EventKind::Enter, &now});
        }
        // Swapping the tables moves no entry, so the events still point at what they describe.
        std::swap(previous, gathered);
        Deliver(stepEvents);
    }

    void EndContacts(Collider& collider, bool deliver) {
        const int id = collider.GetInstanceID();
        std::vector<Event> exits;  // only when a touching collider leaves the world
        for (std::size_t i = 0; i < previous.count; ++i) {
            Contact& c = previous.entries[i];
            if (c.ended || (c.key.first != id && c.key.second != id)) continue;
            c.ended = true;
            exits.push_back({EventKind::Exit, &c});
        }
        if (deliver && !exits.empty()) Deliver(exits);
    }
};

void* PhysicsWorld::Impl::WheelRays::castRay(const btVector3& from, const btVector3& to,
                                             btVehicleRaycasterResult& result) {
    // The nearest solid thing the body may meet, never the body itself.
    struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self = nullptr;
        int layer = 0;
        int groundLayers = ~0;
        Nearest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        // The slab test in the box's own frame: where the ray enters it (0 when it starts inside).
        bool ExactBoxHit(const btBoxShape& box, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
            const btVector3 half = box.getHalfExtentsWithMargin();
            const btTransform inverse = pose.inverse();
            const btVector3 a = inverse * m_rayFromWorld;
            const btVector3 d = inverse * m_rayToWorld - a;
            btScalar enter = 0, leave = 1;
            int axis = -1;
            btScalar side = 0;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < 1e-9f) {
                    if (a[i] < -half[i] || a[i] > half[i]) return false;
                    continue;
                }
                btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
                btScalar s0 = -1;
                if (t0 > t1) {
                    std::swap(t0, t1);
                    s0 = 1;
                }
                if (t0 > enter) {
                    enter = t0;
                    axis = i;
                    side = s0;
                }
                leave = std::min(leave, t1);
                if (enter > leave) return false;
            }
            fraction = enter;
            btVector3 local(0, 0, 0);
            if (axis >= 0) local[axis] = side;
            else local = -d.normalized();  // starts inside: push back along the ray
            normal = pose.getBasis() * local;
            return true;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == self || !object->hasContactResponse()) return false;
            const auto* p = static_cast<const Proxy*>(object->getUserPointer());
            if (!p) return false;
            const Side side = SideOf(*p);
            if (side.trigger || !LayersMeet(layer, side.layer) || !LayerMask::Contains(groundLayers, side.layer))
                return false;
            // Bullet's ray against a convex shape converges to within a few tenths of a metre on a
            // box hundreds of metres wide (the city's ground): the wheels would stand on air one
            // step and in the ground the next. A lone box is worked out exactly here instead.
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
            btScalar fraction = 0;
            btVector3 normal;
            if (ExactBoxHit(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), fraction, normal) &&
                fraction < boxFraction) {
                boxFraction = fraction;
                boxNormal = normal;
                boxObject = object;
            }
            return false;
        }
        mutable btScalar boxFraction = 2;
        mutable btVector3 boxNormal;
        mutable const btCollisionObject* boxObject = nullptr;
    };
    Nearest nearest(from, to);
    nearest.self = owner->body->body.get();
    nearest.layer = owner->body->layerSeen;
    nearest.groundLayers = owner->vehicle->groundLayers;
    if (!nearValid) GatherNear();
    const btVector3 low(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z()));
    const btVector3 high(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z()));
    if (nearValid && low.x() >= nearMin.x() && low.y() >= nearMin.y() && low.z() >= nearMin.z() &&
        high.x() <= nearMax.x() && high.y() <= nearMax.y() && high.z() <= nearMax.z()) {
        btTransform fromPose, toPose;
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        for (btBroadphaseProxy* proxy : near) {
            if (nearest.m_closestHitFraction == 0) break;
            if (!nearest.needsCollision(proxy)) continue;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), nearest);
        }
    } else {
        impl->world.rayTest(from, to, nearest);
    }
    if (nearest.boxObject && (!nearest.hasHit() || nearest.boxFraction <= nearest.m_closestHitFraction)) {
        result.m_hitPointInWorld = from.lerp(to, nearest.boxFraction);
        result.m_hitNormalInWorld = nearest.boxNormal;
        result.m_distFraction = nearest.boxFraction;
        return const_cast<btCollisionObject*>(nearest.boxObject);
    }
    if (!nearest.hasHit()) return nullptr;
    result.m_hitPointInWorld = nearest.m_hitPointWorld;
    btVector3 normal = nearest.m_hitNormalWorld;
    if (normal.length2() > 0) normal.normalize();
    result.m_hitNormalInWorld = normal;
    result.m_distFraction = nearest.m_closestHitFraction;
    return const_cast<btCollisionObject*>(nearest.m_collisionObject);
}

void PhysicsWorld::Impl::WheelRays::GatherNear() {
    near.clear();
    const btRaycastVehicle& car = *owner->bt;
    const btTransform& chassis = car.getChassisWorldTransform();
    bool first = true;
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const btWheelInfo& w = car.getWheelInfo(i);
        const btVector3 top = chassis * w.m_chassisConnectionPointCS;
        const btVector3 bottom = top + chassis.getBasis() * w.m_wheelDirectionCS *
                                           (w.getSuspensionRestLength() + w.m_wheelsRadius);
        for (const btVector3& p : {top, bottom}) {
            if (first) {
                nearMin = nearMax = p;
                first = false;
            }
            nearMin.setMin(p);
            nearMax.setMax(p);
        }
    }
    if (first) return;
    // A little slack for rounding between this pose and the one the vehicle casts from.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    nearMin -= slack;
    nearMax += slack;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(nearMin, nearMax);
    for (const btDbvt& tree : impl->broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, bounds)) continue;
            if (node->isleaf()) {
                near.push_back(static_cast<btBroadphaseProxy*>(node->data));
            } else {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            }
        }
    }
    nearValid = true;
}

void PhysicsWorld::Impl::VehicleAction::updateAction(btCollisionWorld*, btScalar step) {
    btRigidBody* chassis = owner->bt->getRigidBody();
    if (!chassis->isActive() || chassis->getInvMass() <= 0) return;
    owner->rays.nearValid = false;
    owner->bt->updateVehicle(step);
    owner->rays.nearValid = false;
}

// ---- the world's lifetime -----------------------------------------------------------------------

namespace {
std::vector<std::weak_ptr<PhysicsWorld>>& Worlds() {
    static std::vector<std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}
}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Find(Runtime& runtime) {
    auto& worlds = Worlds();
    std::erase_if(worlds, [](const std::weak_ptr<PhysicsWorld>& w) { return w.expired(); });
    for (const auto& w : worlds)
        if (auto held = w.lock(); held && &held->runtime() == &runtime) return held;
    return nullptr;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(Runtime& runtime) {
    if (auto held = Find(runtime)) return held;
    auto& worlds = Worlds();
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
    for (auto& j : impl_->joints) {
        j->joint->world_.reset();
        j->joint->worldSlot_ = -1;
    }
    for (auto& v : impl_->vehicles) {
        v->vehicle->world_.reset();
        v->vehicle->worldSlot_ = -1;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.worldSlot_ >= 0) return;
    auto rec = std::make_unique<Impl::ColRec>();
    rec->collider = &collider;
    rec->transform = &collider.transform();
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
    impl_->ForgetBody(b);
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

void PhysicsWorld::Add(Joint& joint) {
    if (joint.worldSlot_ >= 0) return;
    auto rec = std::make_unique<Impl::JointRec>();
    rec->joint = &joint;
    joint.worldSlot_ = static_cast<int>(impl_->joints.size());
    joint.world_ = Of(runtime_);
    impl_->joints.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    const int slot = joint.worldSlot_;
    if (slot < 0 || slot >= static_cast<int>(impl_->joints.size()) || impl_->joints[slot]->joint != &joint) return;
    impl_->DropJoint(*impl_->joints[slot]);
    if (slot != static_cast<int>(impl_->joints.size()) - 1) {
        impl_->joints[slot] = std::move(impl_->joints.back());
        impl_->joints[slot]->joint->worldSlot_ = slot;
    }
    impl_->joints.pop_back();
    joint.worldSlot_ = -1;
    joint.world_.reset();
}

void PhysicsWorld::Add(RaycastVehicle& vehicle) {
    if (vehicle.worldSlot_ >= 0) return;
    auto rec = std::make_unique<Impl::VehicleRec>();
    rec->vehicle = &vehicle;
    vehicle.worldSlot_ = static_cast<int>(impl_->vehicles.size());
    vehicle.world_ = Of(runtime_);
    impl_->vehicles.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(RaycastVehicle& vehicle) {
    const int slot = vehicle.worldSlot_;
    if (slot < 0 || slot >= static_cast<int>(impl_->vehicles.size()) || impl_->vehicles[slot]->vehicle != &vehicle)
        return;
    impl_->DropVehicle(*impl_->vehicles[slot]);
    if (slot != static_cast<int>(impl_->vehicles.size()) - 1) {
        impl_->vehicles[slot] = std::move(impl_->vehicles.back());
        impl_->vehicles[slot]->vehicle->worldSlot_ = slot;
    }
    impl_->vehicles.pop_back();
    vehicle.worldSlot_ = -1;
    vehicle.world_.reset();
}

void PhysicsWorld::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    Impl::BodyRec* ra = impl_->RecordOf(&a);
    Impl::BodyRec* rb = impl_->RecordOf(&b);
    if (!ra || !rb || ra == rb) return;
    const bool known = std::find(ra->ignored.begin(), ra->ignored.end(), rb) != ra->ignored.end();
    if (ignore == known) return;
    ra->body->setIgnoreCollisionCheck(rb->body.get(), ignore);
    rb->body->setIgnoreCollisionCheck(ra->body.get(), ignore);
    // Bodies already touching keep their contact points in the pair's manifold, and the solver
    // would go on pushing them apart: the pair goes (the broadphase finds it again when allowed).
    btBroadphaseProxy* pa = ra->body->getBroadphaseHandle();
    btBroadphaseProxy* pb = rb->body->getBroadphaseHandle();
    if (ignore && pa && pb)
        impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(pa, pb, &impl_->dispatcher);
    if (ignore) {
        ra->ignored.push_back(rb);
        rb->ignored.push_back(ra);
    } else {
        std::erase(ra->ignored, rb);
        std::erase(rb->ignored, ra);
    }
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
    const Rigidbody* passOver = nullptr;
    bool Accepts(const Collider* c) const {
        return c && LayerMask::Contains(layerMask, c->gameObject().layer()) && (hitTriggers || !c->isTrigger()) &&
               (!passOver || c->attachedRigidbody() != passOver);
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

// Keeps the nearest hit per collider in storage the caller owns (and reuses): a query meets a
// handful of colliders, so a flat list beats a tree and allocates nothing once warm.
struct HitSet {
    std::vector<RaycastHit>& hits;
    void Offer(const RaycastHit& hit) {
        for (RaycastHit& known : hits)
            if (known.collider == hit.collider) {
                if (hit.distance < known.distance) known = hit;
                return;
            }
        hits.push_back(hit);
    }
    bool Contains(const Collider* c) const {
        return std::any_of(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
    }
    void Sort() {
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->GetInstanceID() < b.collider->GetInstanceID();
        });
    }
};

// Counts a pair as touching when the narrow phase reports any point at or inside zero distance.
struct TouchResult : btManifoldResult {
    bool touching = false;
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
};

// The broadphase objects whose boxes meet the probe's box.
struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The colliders a probe shape touches where it stands, each once, through the filter, appended
// to FOUND. This is Bullet's contact test taken apart: the broadphase gives the candidates, a
// body's compound is opened here so that each of its colliders is tested on its own (and only
// when the filter wants it), and each pair goes through the dispatcher's pooled algorithms. The
// stock contact test builds and frees a compound algorithm with heap arrays for every body it
// meets, which made every AI's look around allocate. WORLD is the world's private implementation.
template <class World>
void CollectOverlaps(World& impl, const btCollisionObject& probe, const QueryFilter& filter,
                     std::vector<Collider*>& found) {
    btVector3 lo, hi;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
    std::vector<const btCollisionObject*>& candidates = impl.overlapScratch;
    candidates.clear();
    BoxCandidates gather;
    gather.out = &candidates;
    impl.broadphase.aabbTest(lo, hi, gather);

    btDispatcher& dispatcher = impl.dispatcher;
    const btCollisionObjectWrapper probeWrap(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1,
                                             -1);
    auto touches = [&](const btCollisionObjectWrapper& other) {
        btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&probeWrap, &other, nullptr,
                                                                   BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return false;
        TouchResult result(&probeWrap, &other);
        result.m_closestPointDistanceThreshold = 0;
        algorithm->processCollision(&probeWrap, &other, impl.world.getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
        return result.touching;
    };
    auto offer = [&](Collider* c) {
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    };

    for (const btCollisionObject* object : candidates) {
        if (object == &probe) continue;
        const btCollisionShape* shape = object->getCollisionShape();
        const btCollisionObjectWrapper objectWrap(nullptr, shape, object, object->getWorldTransform(), -1, -1);
        if (!shape->isCompound()) {
            Collider* c = impl.ColliderOf(object, -1);
            if (filter.Accepts(c) && touches(objectWrap)) offer(c);
            continue;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            Collider* c = impl.ColliderOf(object, i);
            if (!filter.Accepts(c)) continue;
            const btCollisionShape* child = compound->getChildShape(i);
            const btTransform pose = object->getWorldTransform() * compound->getChildTransform(i);
            btVector3 childLo, childHi;
            child->getAabb(pose, childLo, childHi);
            if (!TestAabbAgainstAabb2(lo, hi, childLo, childHi)) continue;
            const btCollisionObjectWrapper childWrap(&objectWrap, child, object, pose, -1, i);
            if (touches(childWrap)) offer(c);
        }
    }
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastHits(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, bool hitTriggers, bool closestOnly) {
    std::vector<RaycastHit> out;
    RaycastHitsInto(origin, direction, maxDistance, layerMask, hitTriggers, closestOnly, out);
    return out;
}

void PhysicsWorld::RaycastHitsInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                   bool hitTriggers, bool closestOnly, std::vector<RaycastHit>& out) {
    out.clear();
    SyncForQuery();
    const float length = std::min(maxDistance, kMaxQueryDistance);
    if (!(length > 0)) return;
    struct Callback : btCollisionWorld::RayResultCallback {
        explicit Callback(std::vector<RaycastHit>& out) : hits{out} {}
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
    } cb(out);
    cb.impl = impl_.get();
    cb.filter = {layerMask, hitTriggers};
    cb.closestOnly = closestOnly;
    cb.origin = origin;
    cb.direction = direction;
    cb.length = length;
    impl_->world.rayTest(Bt(origin), Bt(origin + direction * length), cb);
    cb.hits.Sort();
    if (closestOnly && out.size() > 1) out.resize(1);
}

std::vector<RaycastHit> PhysicsWorld::CastHits(const CastShape& cast, const Vector3& center, const Quaternion& rotation,
                                               const Vector3& direction, float maxDistance, int layerMask,
                                               bool hitTriggers) {
    std::vector<RaycastHit> out;
    CastHitsInto(cast, center, rotation, direction, maxDistance, layerMask, hitTriggers, out);
    return out;
}

void PhysicsWorld::CastHitsInto(const CastShape& cast, const Vector3& center, const Quaternion& rotation,
                                const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                                std::vector<RaycastHit>& out) {
    out.clear();
    SyncForQuery();
    const float length = std::min(maxDistance, kMaxQueryDistance);
    // The probe lives on the stack: a sweep is asked for many times a frame.
    btSphereShape sphere(cast.radius);
    btBoxShape box(Bt(AbsV(cast.halfExtents)));
    btCapsuleShape capsule(cast.radius, cast.height);
    btConvexShape* shape = cast.kind == CastShape::Kind::Box       ? static_cast<btConvexShape*>(&box)
                           : cast.kind == CastShape::Kind::Capsule ? static_cast<btConvexShape*>(&capsule)
                                                                   : static_cast<btConvexShape*>(&sphere);
    const QueryFilter filter{layerMask, hitTriggers, cast.passOver};
    const btTransform start = Pose(center, rotation.normalized());
    HitSet hits{out};

    // What the shape already overlaps where it starts is hit at once, as the usual engine reports it.
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(start);
    std::vector<Collider*>& inside = impl_->overlapFound;
    inside.clear();
    CollectOverlaps(*impl_, probe, filter, inside);
    for (Collider* c : inside) hits.Offer(MakeHit(c, center, -direction, 0));

    if (length > 0) {
        struct Callback : btCollisionWorld::ConvexResultCallback {
            explicit Callback(std::vector<RaycastHit>& swept) : hits{swept} {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != skip && ConvexResultCallback::needsCollision(proxy);
            }
            const void* skip = nullptr;  // the passed-over body's own object, left out before any sweep
            const Impl* impl;
            QueryFilter filter;
            const HitSet* inside;
            float length;
            HitSet hits;
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                Collider* c = impl->ColliderOf(r.m_hitCollisionObject, child);
                if (!filter.Accepts(c) || inside->Contains(c)) return 1;
                btVector3 n = normalInWorldSpace
                                  ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                if (n.length2() > 0) n.normalize();
                hits.Offer(MakeHit(c, En(r.m_hitPointLocal), En(n), r.m_hitFraction * length));
                return 1;
            }
        } cb(impl_->sweptScratch);
        impl_->sweptScratch.clear();
        cb.impl = impl_.get();
        if (const Impl::BodyRec* passed = impl_->RecordOf(const_cast<Rigidbody*>(cast.passOver)))
            cb.skip = passed->body.get();
        cb.filter = filter;
        cb.inside = &hits;
        cb.length = length;
        btTransform end = start;
        end.setOrigin(Bt(center + direction * length));
        impl_->world.convexSweepTest(shape, start, end, cb);
        for (const RaycastHit& hit : impl_->sweptScratch) hits.Offer(hit);
    }
    hits.Sort();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   bool hitTriggers) {
    std::vector<Collider*> found;
    OverlapSphereInto(position, radius, layerMask, hitTriggers, found);
    return found;
}

void PhysicsWorld::OverlapSphereInto(const Vector3& position, float radius, int layerMask, bool hitTriggers,
                                     std::vector<Collider*>& found) {
    found.clear();
    SyncForQuery();
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose(position, Quaternion::identity()));
    CollectOverlaps(*impl_, probe, QueryFilter{layerMask, hitTriggers}, found);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::set_gravity(const Vector3& value) { impl_->gravity = value; }

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->cols.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::jointCount() const { return static_cast<int>(impl_->joints.size()); }
int PhysicsWorld::vehicleCount() const { return static_cast<int>(impl_->vehicles.size()); }

}  // namespace engine

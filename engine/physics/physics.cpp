/*
 * Checks the arguments of physics queries and settings before they reach the current PhysicsWorld.
 * A query turns its direction into a unit vector, settles whether triggers count, and lets the
 * world do the search; the buffer versions then copy out as many results as fit. With no world, a
 * query reports nothing. Gravity belongs to the world, while the layer matrix, its version and the
 * trigger default are shared by the whole process and outlast any one world.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {

// Bit c of row r is set when layers r and c ignore each other, so the zeroed start ignores no
// pair.
std::array<unsigned, 32>& Matrix() {
    static std::array<unsigned, 32> rows{};
    return rows;
}
// Indexes without a check, so the caller must already know that the layer is 0 to 31.
unsigned& IgnoreRow(int layer) { return Matrix()[static_cast<std::size_t>(layer)]; }
// Goes up with each accepted IgnoreLayerCollision, even one that changes no bit, and with each
// ResetSettings. A reader can compare this one number instead of 32 rows.
unsigned& MatrixVersion() {
    static unsigned version = 0;
    return version;
}

}  // namespace physics_detail

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// One warning per kind of bad call, so a per-frame mistake does not flood the log.
enum class Misuse { ZeroDirection, EmptyBuffer, kCount };
void WarnOnce(Misuse kind, const char* query) {
    // One set of flags per query, each with a flag per misuse, so a zero direction in Raycast does
    // not silence the same warning from BoxCast. Being static, the flags hold for the rest of the
    // process.
    static std::array<bool, static_cast<std::size_t>(Misuse::kCount)> raycast{}, sphere{}, box{}, capsule{}, overlap{};
    const std::string_view q = query;
    // Compared as string_view because == on the bare pointers would compare addresses. A name not
    // listed here shares the overlap flags, so a new query needs its own entry to be warned about
    // separately.
    auto& seen = q == "Raycast"       ? raycast
                 : q == "SphereCast"  ? sphere
                 : q == "BoxCast"     ? box
                 : q == "CapsuleCast" ? capsule
                                      : overlap;
    bool& flag = seen[static_cast<std::size_t>(kind)];
    if (flag) return;
    flag = true;
    if (kind == Misuse::ZeroDirection)
        Debug::LogWarning(std::string("Physics.") + query + ": the direction is zero; nothing is hit");
    else Debug::LogWarning(std::string("Physics.") + query + ": the result buffer is empty; nothing is reported");
}

// The global default is read at the moment of the query, so changing it affects the next call that
// passes UseGlobal.
bool Resolve(QueryTriggerInteraction t) {
    return t == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                   : t == QueryTriggerInteraction::Collide;
}

// The unit direction, or false (and the warning) when there is none.
bool Direction(const Vector3& direction, const char* query, Vector3& unit) {
    // A direction with NaN or infinity becomes zero, so it takes the same way out as a zero one:
    // one warning, then false.
    unit = IsFinite(direction) ? direction.normalized() : Vector3::zero();
    if (unit.sqrMagnitude() > 0) return true;
    WarnOnce(Misuse::ZeroDirection, query);
    return false;
}

// Keeps the order of the hits and drops what does not fit: five hits into a buffer of three copy
// the first three and return 3.
int CopyOut(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    const std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

// The common path of the sphere, box and capsule casts, which differ only in the shape and
// rotation they pass. The query name serves only to label warnings.
int Cast(const char* query, const CastShape& shape, const Vector3& center, const Quaternion& rotation,
         const Vector3& direction, std::span<RaycastHit> results, float maxDistance, int layerMask,
         QueryTriggerInteraction triggers) {
    if (results.empty()) {
        WarnOnce(Misuse::EmptyBuffer, query);
        return 0;
    }
    Vector3 unit;
    // Direction must come first, as it fills unit. A centre that is not finite ends the cast
    // without a warning.
    if (!Direction(direction, query, unit) || !IsFinite(center)) return 0;
    auto world = PhysicsWorld::Current();
    if (!world) return 0;
    thread_local std::vector<RaycastHit> hits;  // the caller asked for no allocation
    world->CastHitsInto(shape, center, rotation, unit, maxDistance, layerMask, Resolve(triggers), hits);
    return CopyOut(hits, results);
}

}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Physics.IgnoreLayerCollision: layers must be 0-31 (got " + std::to_string(layer1) + ", " +
                        std::to_string(layer2) + ")");
        return;
    }
    // Both halves of the matrix are written so that it stays symmetric. Ignoring layers 4 and 5
    // sets bit 5 in row 4 and bit 4 in row 5; for a layer paired with itself both calls touch the
    // same bit.
    auto set = [ignore](int row, int column) {
        unsigned& bits = physics_detail::IgnoreRow(row);
        if (ignore) bits |= 1u << column;
        else bits &= ~(1u << column);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    ++physics_detail::MatrixVersion();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // One row is enough to read because IgnoreLayerCollision writes both.
    return ((physics_detail::IgnoreRow(layer1) >> layer2) & 1u) != 0;
}

// Uses Find rather than Current so that merely reading gravity does not give the runtime a world.
// Until one exists the answer is the default.
Vector3 Physics::gravity() {
    Runtime* runtime = Runtime::TryCurrent();
    auto world = runtime ? PhysicsWorld::Find(*runtime) : nullptr;
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::set_gravity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogWarning("Physics.gravity must be finite; it stays as it was");
        return;
    }
    // Unlike the getter this goes through Current, because the value needs a world to be stored
    // in.
    auto world = PhysicsWorld::Current();
    if (!world) {
        Debug::LogWarning("Physics.gravity: no runtime is running, so there is no world to set it for");
        return;
    }
    world->set_gravity(value);
}

void Physics::ResetSettings() {
    // Only a world that exists is reset: resetting must not give a runtime a world it never used.
    if (Runtime* runtime = Runtime::TryCurrent())
        if (auto world = PhysicsWorld::Find(*runtime)) world->set_gravity(kDefaultGravity);
    // These settings are not tied to a world, so they are reset even when no runtime is running.
    queriesHitTriggers = true;
    physics_detail::Matrix().fill(0);
    ++physics_detail::MatrixVersion();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!Direction(direction, "Raycast", unit) || !IsFinite(origin)) return false;
    auto world = PhysicsWorld::Current();
    if (!world) return false;
    thread_local std::vector<RaycastHit> hits;  // asked for every frame by many; kept warm
    world->RaycastHitsInto(origin, unit, maxDistance, layerMask, Resolve(triggers), true, hits);
    if (hits.empty()) return false;
    // Written only on success; after a miss the caller's hit still holds what it held before.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

// Returns every hit the world reports in a vector of its own, with no buffer to limit the count.
// Bad input and a missing world both give an empty vector.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!Direction(ray.direction, "Raycast", unit) || !IsFinite(ray.origin)) return {};
    auto world = PhysicsWorld::Current();
    if (!world) return {};
    return world->RaycastHits(ray.origin, unit, maxDistance, layerMask, Resolve(triggers), false);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // Tested before the direction, so a call with both mistakes warns about the buffer only.
    if (results.empty()) {
        WarnOnce(Misuse::EmptyBuffer, "Raycast");
        return 0;
    }
    Vector3 unit;
    if (!Direction(ray.direction, "Raycast", unit) || !IsFinite(ray.origin)) return 0;
    auto world = PhysicsWorld::Current();
    if (!world) return 0;
    thread_local std::vector<RaycastHit> hits;  // the caller asked for no allocation
    world->RaycastHitsInto(ray.origin, unit, maxDistance, layerMask, Resolve(triggers), false, hits);
    return CopyOut(hits, results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Like the usual engine's single sweep, colliders the sphere already overlaps where it starts
    // are not reported (a character's head-room or ground probe starts touching the floor it
    // stands on); the nearest collider it then runs into is.
    RaycastHit hits[16];
    // The loop takes the first hit that passes its test, so it relies on the cast listing hits
    // from near to far.
    const int n = SphereCastNonAlloc(origin, radius, direction, hits, maxDistance, layerMask, triggers);
    for (int i = 0; i < n; ++i) {
        // Both conditions are needed to recognise a starting overlap: a hit at distance 0 whose
        // point is not the origin still counts as a hit.
        if (hits[i].distance == 0 && hits[i].point == origin) continue;
        hit = hits[i];
        return true;
    }
    return false;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers, const Rigidbody* passOver) {
    CastShape shape;
    shape.kind = CastShape::Kind::Sphere;
    // A negative radius is cast as zero, not refused.
    shape.radius = std::max(radius, 0.0f);
    shape.passOver = passOver;
    // A sphere looks the same however it is turned, so the identity rotation loses nothing.
    return Cast("SphereCast", shape, origin, Quaternion::identity(), direction, results, maxDistance, layerMask,
                triggers);
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    CastShape shape;
    shape.kind = CastShape::Kind::Box;
    // Half edge lengths, where BoxCollider takes full ones: an unscaled collider of size (2, 2, 2)
    // matches (1, 1, 1) here.
    shape.halfExtents = halfExtents;
    return Cast("BoxCast", shape, center, orientation, direction, results, maxDistance, layerMask, triggers);
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                 std::span<RaycastHit> results, float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers) {
    const Vector3 axis = point2 - point1;
    CastShape shape;
    shape.kind = CastShape::Kind::Capsule;
    shape.radius = std::max(radius, 0.0f);
    // The distance between the two points without the radius, unlike ColliderShape's end-to-end
    // height. Points (0, 0.5, 0) and (0, 1.5, 0) give height 1 around the centre (0, 1, 0).
    shape.height = axis.magnitude();
    // The cast capsule stands along y before it is rotated. Equal points leave no axis to turn
    // towards, so the rotation stays identity.
    const Quaternion rotation = shape.height > 0 ? Quaternion::FromToRotation(Vector3::up(), axis)
                                                 : Quaternion::identity();
    return Cast("CapsuleCast", shape, (point1 + point2) * 0.5f, rotation, direction, results, maxDistance, layerMask,
                triggers);
}

// Does not go through Cast, as it has no direction and returns colliders instead of hits. The
// caller gets the count written; entries past it keep their old contents.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    if (results.empty()) {
        WarnOnce(Misuse::EmptyBuffer, "OverlapSphere");
        return 0;
    }
    if (!IsFinite(position)) return 0;
    auto world = PhysicsWorld::Current();
    if (!world) return 0;
    thread_local std::vector<Collider*> found;  // the caller asked for no allocation
    world->OverlapSphereInto(position, radius, layerMask, Resolve(triggers), found);
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// True when at least one collider overlaps the sphere. A position that is not finite and a missing
// world both answer false, without a warning.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    if (!IsFinite(position)) return false;
    auto world = PhysicsWorld::Current();
    return world && !world->OverlapSphere(position, radius, layerMask, Resolve(triggers)).empty();
}

}  // namespace engine

#pragma once
// Physics: the game's door to the physics world of the current runtime — settings (gravity, the
// layer collision matrix, whether queries see triggers) and the scene queries. Gravity belongs to
// each world, so two runtimes never pull on each other's bodies; the matrix and queriesHitTriggers
// are the game's rules and are shared.
//
// Queries see colliders as of the last physics step, plus any collider enabled since (it joins
// the world on the next query or step); a static collider moved by its Transform is seen where it
// is after the next step. Cast results name one hit per collider, nearest first; a cast that
// starts inside a collider reports it at distance 0 with point = origin and normal = -direction,
// except the single SphereCast, which skips what it starts in and answers the next hit.
// A zero direction or an empty result buffer answers 0 / false with a warning (once per kind of
// query), never a crash. Distances are in world units along the normalised direction.

#include <span>
#include <vector>

#include "engine/geometry/ray.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

struct Physics {
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = 1e30f;
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // what every new world starts with

    // The current runtime's world's gravity; kDefaultGravity with no runtime or no world made yet.
    static Vector3 gravity();
    // Sets it for the current runtime's world (made if need be). With no runtime, or a value that
    // is not finite, nothing changes and a warning names why.
    static void set_gravity(const Vector3& value);
    static inline bool queriesHitTriggers = true;

    // The layer collision matrix: ignored pairs neither collide nor raise events.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The current world's gravity, the matrix and queriesHitTriggers back to their defaults (tests,
    // new sessions).
    static void ResetSettings();

    // The closest hit along the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest results.size() hits, nearest first; answers how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // PASS_OVER: a body whose colliders are never hit (the caster's own, when it starts inside it).
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                  const Rigidbody* passOver = nullptr);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::identity(),
                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                   std::span<RaycastHit> results, float maxDistance = kInfinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in instance order; answers how many were written.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine

/*
 * Places the middle joint by trigonometry, then turns the upper bone to reach it and the lower
 * bone to aim at the target. Positions are read in world space, and LOWER must hang below UPPER,
 * and END below LOWER, for the turns to carry along the limb. Limbs or targets of almost no length
 * leave the pose untouched.
 */
#include "engine/anim/two_bone_ik.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const Vector3& targetIn,
                    const Vector3& bendHint, float weight) {
    weight = Mathf::Clamp01(weight);
    if (!(weight > 0.0f)) return;
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    // WEIGHT moves the goal rather than mixing rotations: at 0.5 the limb is solved for the point
    // halfway from the end to the target.
    const Vector3 target = Vector3::Lerp(c, targetIn, weight);
    const float upperLen = (b - a).magnitude();
    const float lowerLen = (c - b).magnitude();
    if (upperLen < 1e-5f || lowerLen < 1e-5f) return;

    Vector3 toTarget = target - a;
    float dist = toTarget.magnitude();
    if (dist < 1e-5f) return;
    const Vector3 dir = toTarget / dist;
    // A little short of full reach keeps the bend plane defined.
    const float minReach = std::fabs(upperLen - lowerLen) + 1e-4f;
    const float maxReach = upperLen + lowerLen - 1e-4f;
    dist = Mathf::Clamp(dist, minReach, maxReach);

    // The side the middle joint goes to: where it is now, off the line to the target.
    Vector3 pole = Vector3::ProjectOnPlane(b - a, dir);
    if (pole.sqrMagnitude() < 1e-8f) pole = Vector3::ProjectOnPlane(bendHint, dir);
    // Forward and up cannot both lie along DIR, so one of them yields a usable side.
    if (pole.sqrMagnitude() < 1e-8f) pole = Vector3::ProjectOnPlane(Vector3::forward(), dir);
    if (pole.sqrMagnitude() < 1e-8f) pole = Vector3::ProjectOnPlane(Vector3::up(), dir);
    pole = pole.normalized();

    // Law of cosines for the angle at the upper joint: two 0.42 bones with the target 0.42 away
    // give cosA 0.5, or 60 degrees.
    const float cosA = Mathf::Clamp((upperLen * upperLen + dist * dist - lowerLen * lowerLen) / (2 * upperLen * dist),
                                    -1.0f, 1.0f);
    const float sinA = std::sqrt(Mathf::Max(0.0f, 1 - cosA * cosA));
    const Vector3 joint = a + dir * (upperLen * cosA) + pole * (upperLen * sinA);

    upper.set_rotation((Quaternion::FromToRotation(b - a, joint - a) * upper.rotation()).normalized());
    // Read again because turning the upper bone has moved both joints.
    const Vector3 jointNow = lower.position();
    const Vector3 endNow = end.position();
    lower.set_rotation(
        (Quaternion::FromToRotation(endNow - jointNow, target - jointNow) * lower.rotation()).normalized());
}

}  // namespace engine

#pragma once
// Joint: ties the Rigidbody on its object to another body (connectedBody) at one point, the way a
// knee or a shoulder ties two limbs. A Hinge turns about one axis between two angles (elbows,
// knees); a ConeTwist lets the body swing inside a cone about its axis and twist about it within
// limits (shoulders, hips, neck). The world builds the joint once both bodies are in it, and drops
// it when either leaves; two joined bodies never collide with each other.
//
// Angles are those of this body's rotation relative to the connected body, measured from the rest
// rotation (restRotation when useRestRotation is set, else the bodies' relative rotation when the
// joint is built), about the axes in this body's own frame: a hinge angle is the Quaternion::AngleAxis
// angle about `axis`. Limits are in degrees; values that are not finite are refused with an error
// line and the old limits kept, and low above high is put in order.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class JointKind { Hinge, ConeTwist };

class Joint final : public Behaviour {
public:
    ~Joint() override;

    JointKind kind = JointKind::ConeTwist;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                  // the joint's point in this body's frame
    Vector3 axis{1, 0, 0};           // hinge axis, or the twist axis of a cone (this body's frame)
    Vector3 secondaryAxis{0, 1, 0};  // any direction across the axis; fixes the first swing axis
    bool useRestRotation = false;    // take restRotation instead of the pose at build time
    Quaternion restRotation;         // this body's rotation relative to the connected one at rest
    // Solver passes for this joint each step; 0 takes the world's. A chain of light bodies under
    // heavy ones (a limp body's limbs) needs more to hold together and settle.
    int solverIterations = 0;

    // Hinge: the range of the angle about `axis`, degrees.
    float lowAngle() const { return lowAngle_; }
    float highAngle() const { return highAngle_; }
    void SetHingeLimits(float low, float high);
    // Cone: how far the axis may swing towards the secondary axis and across it, and the twist
    // either way about it, degrees (each 0 to 180).
    float swingLimit1() const { return swing1_; }
    float swingLimit2() const { return swing2_; }
    float twistLimit() const { return twist_; }
    void SetConeLimits(float swing1, float swing2, float twist);

    // Whether the world holds the joint now (both bodies are in it).
    bool isBuilt() const { return built_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joint>& t);

private:
    friend class PhysicsWorld;
    float lowAngle_ = -45.0f;
    float highAngle_ = 45.0f;
    float swing1_ = 45.0f;
    float swing2_ = 45.0f;
    float twist_ = 30.0f;
    unsigned revision_ = 0;  // bumped by every change the world must rebuild for
    bool built_ = false;
    std::weak_ptr<PhysicsWorld> world_;
    int worldSlot_ = -1;
};

}  // namespace engine

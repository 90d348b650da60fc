#pragma once
// Animator: the component that plays an AnimatorController on its object. It keeps the
// controller's parameter values, and per layer the state playing, its normalised time and any
// blend in progress; it poses the object's HumanoidRig from the states' procedural motions,
// reports and optionally applies root motion, runs the IK pass and steers target matching.
//
// One animation step, after LateUpdate (the runtime's Animation phase), with Time::deltaTime
// times speed, for every enabled animator on an active object:
//   per layer: pending Play / CrossFade; time advances; a finished blend ends (OnStateExit); with
//   no blend running, any-state transitions then the current state's are checked in order and the
//   first that holds begins; OnStateUpdate;
//   then the pose is laid on the rig; root motion: OnAnimatorMove on the object's behaviours, and
//   the Transform moved by it when applyRootMotion is on and no behaviour took it over; target
//   matching; OnAnimatorIK(layer) for each layer with an IK pass, then the IK goals are solved.
// A step of zero time (timeScale 0, speed 0) changes no state, time or parameter: only the pose
// and the IK pass are redone, so the character holds still.
//
// Root motion is taken over by any behaviour on the object that implements OnAnimatorMove: it
// then moves the object itself (or not at all), as the usual engine does.
//
// IK goals, look-at and their weights are set inside OnAnimatorIK and last for that step; values
// set elsewhere are dropped at the next pass, with a warning the first time.
//
// Unknown state, parameter or layer names and hashes write one warning per name per animator
// and are ignored (reads give the parameter's default: 0 or false). Play and CrossFade take
// effect at the next step, as in the component engine.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_hash.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/avatar_types.h"
#include "engine/anim/human_pose.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// What an animator does while none of the renderers under it was seen in the last frame.
// CullUpdateTransforms keeps states, parameters, callbacks and root motion running but lays the
// pose on the rig (and solves IK) only every kCulledPoseInterval-th step, so that bones and hit
// boxes never lag far behind when the character comes back into view.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class Animator final : public Behaviour {
public:
    static constexpr int kCulledPoseInterval = 8;

    Animator();
    ~Animator() override;

    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // The last step left the rig as it was (culled and not one of the interval's steps).
    bool poseSkipped() const { return poseSkipped_; }

    // Playback rate over scaled time; not below 0 (a negative or non-number value plays at 0).
    float speed = 1;
    bool applyRootMotion = false;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // The CRC-32 of NAME's bytes as a signed int: the same on every run (see animator_hash.h).
    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // STATE is a short name or a full path ("Base Layer.Locomotion.Run"). LAYER -1 means the
    // first layer that has it. kKeepTime starts a new state at 0 and leaves a playing one alone.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // A blend of normalizedTransitionDuration (a fraction of the current state's length) into
    // STATE, which starts at normalizedTimeOffset (0 for kKeepTime).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateHashName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    // As CrossFade with the blend in seconds and the offset in seconds into the state.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);
    void CrossFadeInFixedTime(int stateHashName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty outside a blend
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateID) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
    float GetLayerWeight(int layer) const;
    // Clamped to [0, 1]; the base layer always plays at 1.
    void SetLayerWeight(int layer, float weight);

    // The rig posed by this animator. Awake binds one already under the object ("Hips" ...)
    // when none was set.
    void SetRig(HumanoidRig rig) { rig_ = std::move(rig); }
    const HumanoidRig& rig() const { return rig_; }
    bool isHuman() const { return rig_.valid(); }
    Transform* GetBoneTransform(HumanBodyBones bone) const { return rig_.bone(bone); }

    // Root motion of the last step: world-space move and turn, and their rates per second.
    Vector3 deltaPosition() const;
    Quaternion deltaRotation() const;
    Vector3 velocity() const;
    Vector3 angularVelocity() const;  // radians per second about the axis

    // Over the base layer's current state from startNormalizedTime to targetNormalizedTime, moves
    // the object so that TARGET (a body part, or the root) arrives at matchPosition/matchRotation
    // as weighted by MASK. Refused with a warning during a blend; ends early when the state changes.
    void MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, AvatarTarget target,
                     const MatchTargetWeightMask& weightMask, float startNormalizedTime,
                     float targetNormalizedTime = 1);
    bool isMatchingTarget() const { return match_.active; }
    // Stops matching; with completeMatch the object jumps to where the match would have put it.
    void InterruptMatchTarget(bool completeMatch = true);

    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    // The goal set this pass, else where the limb's end is in the pose.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    // clampWeight 0 lets the head turn all the way round, 1 not at all, 0.5 up to 90 degrees.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);

    // One animation step of DELTATIME seconds before speed; the animation pass calls it.
    void Evaluate(float deltaTime);

    // Every animator alive, in no particular order.
    static const std::vector<Animator*>& All();

    void Awake() override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct BakedTransition {
        const AnimatorStateTransition* transition = nullptr;
        int destination = -1;
        bool anyState = false;
        // Each condition's parameter as an index into params_ (-1: none), found when binding:
        // every transition out of the current state is tested every step.
        std::vector<int> conditionParams;
    };
    struct BakedState {
        const AnimatorState* state = nullptr;
        std::string fullPath;
        int fullPathHash = 0, shortNameHash = 0, tagHash = 0;
        float length = 1;
        std::string poseName;
        // The speed parameter's hash, worked out again only if the state's parameter is renamed.
        mutable std::string speedParameterSeen;
        mutable int speedParameterHash = 0;
        std::vector<int> machines;  // root machine first
        std::vector<BakedTransition> transitions;
    };
    struct BakedMachine {
        const AnimatorStateMachine* machine = nullptr;
        int pathHash = 0;
    };
    struct Request {
        bool pending = false;
        bool crossFade = false;
        int state = -1;
        float time = 0;  // normalised start; kKeepTime for Play's default
        float duration = 0;
        bool fixedDuration = false;
    };
    struct Layer {
        std::string name;
        const AnimatorControllerLayer* source = nullptr;
        std::vector<BakedState> states;
        std::vector<BakedMachine> machines;
        std::vector<BakedTransition> anyState;
        float weight = 1;
        int current = -1;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float progress = 0;
        float durationSeconds = 0;
        float durationValue = 0;
        bool durationFixed = true;
        const AnimatorStateTransition* transition = nullptr;
        bool transitionFromAny = false;
        bool entered = false;
        bool freshCurrent = false;  // the current state was entered during this step
        Request request;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct LookAt {
        Vector3 position;
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
    };
    struct Match {
        bool active = false;
        Vector3 position;
        Quaternion rotation;
        AvatarTarget target = AvatarTarget::Root;
        MatchTargetWeightMask mask;
        float start = 0, end = 1;
        int stateHash = 0;
        float lastTime = 0;
    };

    void Bind();
    void BakeMachine(Layer& layer, const AnimatorStateMachine& machine, const std::string& path,
                     std::vector<int>& chain);
    Parameter* FindParam(int hash, std::string_view shownName, AnimatorControllerParameterType type) const;
    bool ReportedMiss(int hash, AnimatorControllerParameterType type) const;  // true once already reported
    void WarnOnce(const std::string& key, const std::string& message) const;
    int ResolveLayer(int layer, const char* caller) const;
    int FindStateIndex(int layerIndex, int hash) const;
    void RequestState(int hash, std::string_view shownName, int layer, const Request& request, const char* caller);

    float StateSpeed(const BakedState& s) const;
    float StateStep(const Layer& layer, int state, float dt) const;
    AnimatorStateInfo InfoOf(const Layer& layer, int state, float time) const;
    void StepLayer(int index, float dt);
    bool TransitionHolds(const Layer& layer, const BakedTransition& t, float prevTime) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    static bool ConditionHoldsFor(const AnimatorCondition& c, const Parameter& p);
    void BeginTransition(int index, int destination, float offset, float duration, bool fixed,
                         const AnimatorStateTransition* transition, bool fromAny);
    void FinishTransition(int index);
    void JumpTo(int index, int destination, float time);
    void EnterCallbacks(int index, int from, int to);
    void StateCallback(int index, int state, float time, int kind);

    void ApplyPose();
    bool PoseThisStep();
    void RootMotion(float dt);
    void StepMatch();
    void IKPass(bool solve);
    void SolveIK();
    Transform* TargetTransform(AvatarTarget target) const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<AnimatorController> pendingController_;
    bool controllerPending_ = false;
    std::vector<Layer> layers_;
    mutable std::vector<Parameter> params_;
    mutable std::set<std::string> warned_;
    mutable std::unordered_set<std::uint64_t> missedParams_;  // (hash, asked type) already reported
    std::vector<int> ikLayersScratch_;
    std::vector<Behaviour*> ikBehavioursScratch_;
    std::vector<Behaviour*> moveBehavioursScratch_;
    HumanoidRig rig_;

    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    float lastDelta_ = 0;

    std::array<IKGoal, kIKGoalCount> ik_{};
    LookAt lookAt_;
    bool inIKPass_ = false;
    Match match_;
    bool evaluating_ = false;
    bool poseSkipped_ = false;
    int culledSteps_ = 0;
    std::size_t registryIndex_ = 0;

    // Text forms for the reflection registry (scenarios, wiring).
    void SetBoolText(std::string name, bool value) { SetBool(name, value); }
    void SetFloatText(std::string name, float value) { SetFloat(name, value); }
    void SetIntegerText(std::string name, int value) { SetInteger(name, value); }
    void SetTriggerText(std::string name) { SetTrigger(name); }
    void ResetTriggerText(std::string name) { ResetTrigger(name); }
    void PlayText(std::string name) { Play(name); }
    bool GetBoolText(std::string name) const { return GetBool(name); }
    float GetFloatText(std::string name) const { return GetFloat(name); }
    int GetIntegerText(std::string name) const { return GetInteger(name); }
};

}  // namespace engine

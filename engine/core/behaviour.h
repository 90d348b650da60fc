#pragma once
// Behaviour: a component with an enable flag that the runtime calls at the moments of the frame.
//
// Lifecycle, defined once in the runtime and tested there: Awake when the component first exists
// on an active object (after the scene builder or prefab factory has filled in its fields);
// OnEnable whenever it becomes enabled and active; Start once, before its first Update; Update,
// LateUpdate and FixedUpdate every frame / physics step while enabled and active; OnDisable when
// it stops being so; OnDestroy when it is destroyed (at the end of the frame). Only behaviours
// whose class overrides Update / LateUpdate / FixedUpdate / OnGUI are ticked at all, so idle
// components cost nothing per frame.
//
// Any exception escaping a callback is caught by the runtime, written to the error log with the
// component's type and the callback's name, and the frame goes on with the next component.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;    // engine/physics
struct Collision;  // engine/physics

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const { return enabledCalled_; }
    // Whether the class implements OnAnimatorMove: such a behaviour applies root motion itself,
    // so the animator leaves the Transform alone.
    bool overridesAnimatorMove() const { return (tickFlags_ & kAnimatorMove) != 0; }
    // Whether the class implements any collision (trigger) callback: contacts are delivered only
    // to those that do, since most behaviours on a touching object listen to none.
    bool hearsCollisions() const { return (tickFlags_ & kCollisions) != 0; }
    bool hearsTriggers() const { return (tickFlags_ & kTriggers) != 0; }
    // The same for OnBecameVisible / OnBecameInvisible, and for OnAnimatorIK.
    bool hearsVisibility() const { return (tickFlags_ & kVisibility) != 0; }
    bool hearsAnimatorIK() const { return (tickFlags_ & kAnimatorIK) != 0; }

    // Routines (see routine.h). Starting one on an inactive object writes a warning and does
    // nothing, as the usual engine does.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Delayed calls of a registered operation of this component's type that takes no argument.
    // An unknown name writes a warning and does nothing.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Lifecycle callbacks; see the header comment for when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Physics events, delivered after the physics step to the behaviours of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // Animation: inverse-kinematics pass per animator layer, and root motion.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnAnimatorMove() {}

    static void Reflect(TypeBuilder<Behaviour>& t);

protected:
    Behaviour() = default;

private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineScheduler;

    // The first kTickKinds bits name the tick lists; the others only record overrides.
    enum TickFlags : std::uint16_t {
        kUpdate = 1,
        kLateUpdate = 2,
        kFixedUpdate = 4,
        kGui = 8,
        kAnimatorMove = 16,
        kCollisions = 32,
        kTriggers = 64,
        kVisibility = 128,
        kAnimatorIK = 256
    };
    static constexpr int kTickKinds = 4;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;
    std::uint16_t tickFlags_ = 0;
    int tickIndex_[kTickKinds] = {-1, -1, -1, -1};
    int routineCount_ = 0;
};

}  // namespace engine

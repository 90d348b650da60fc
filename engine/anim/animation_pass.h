#pragma once
// AnimationPass: once a frame, in the runtime's Animation phase (after LateUpdate, before
// rendering), every enabled Animator on an active object takes one step of Time::deltaTime (scaled
// time, so a timeScale of 0 holds every character still). The first Animator to wake in a runtime
// installs the pass, so play, headless runs and tests get it without any call from the app. An
// exception escaping one animator's step is logged with the object's name and the others go on.
// Animators added during the pass step from the next frame.

namespace engine {

class Runtime;

class AnimationPass {
public:
    static void Install(Runtime& runtime);
    static bool Installed(const Runtime& runtime);
    static void Update();
};

}  // namespace engine

#include "engine/anim/animation_pass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// The key this service marks the runtimes it is hooked into with.
const char kServiceKey = 0;
}  // namespace

bool AnimationPass::Installed(const Runtime& runtime) { return runtime.IsInstalled(&kServiceKey); }

void AnimationPass::Install(Runtime& runtime) {
    if (runtime.MarkInstalled(&kServiceKey)) runtime.AddPhaseHook(FramePhase::Animation, [] { Update(); });
}

void AnimationPass::Update() {
    // Handles, not pointers: a step's callbacks may add or remove animators. The list is kept
    // between frames; a pass started from inside a step (nothing does that today) gets its own.
    thread_local std::vector<Ref<Animator>> kept;
    thread_local bool running = false;
    std::vector<Ref<Animator>> nested;
    std::vector<Ref<Animator>>& animators = running ? nested : kept;
    const bool outer = !running;
    running = true;
    animators.clear();
    for (Animator* a : Animator::All()) animators.emplace_back(a);
    const float dt = Time::deltaTime;
    for (const Ref<Animator>& handle : animators) {
        Animator* a = handle.Get();
        if (!a || a->destroyPending() || !a->isActiveAndEnabled()) continue;
        Runtime::Guard(*a, "animation step", [a, dt] { a->Evaluate(dt); });
    }
    if (outer) running = false;
}

}  // namespace engine

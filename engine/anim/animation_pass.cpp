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

// One per runtime with the pass; the hook owns it, so it dies with the runtime's hook list and a
// later runtime at the same address is not taken for one already hooked.
struct HookToken {
    const Runtime* runtime;
};

std::vector<std::weak_ptr<HookToken>>& Tokens() {
    static std::vector<std::weak_ptr<HookToken>> tokens;
    return tokens;
}

}  // namespace

bool AnimationPass::Installed(const Runtime& runtime) {
    auto& tokens = Tokens();
    std::erase_if(tokens, [](const std::weak_ptr<HookToken>& t) { return t.expired(); });
    return std::any_of(tokens.begin(), tokens.end(), [&](const std::weak_ptr<HookToken>& t) {
        auto held = t.lock();
        return held && held->runtime == &runtime;
    });
}

void AnimationPass::Install(Runtime& runtime) {
    if (Installed(runtime)) return;
    auto token = std::make_shared<HookToken>(HookToken{&runtime});
    Tokens().push_back(token);
    runtime.AddPhaseHook(FramePhase::Animation, [token] { Update(); });
}

void AnimationPass::Update() {
    // Handles, not pointers: a step's callbacks may add or remove animators.
    std::vector<Ref<Animator>> animators;
    animators.reserve(Animator::All().size());
    for (Animator* a : Animator::All()) animators.emplace_back(a);
    const float dt = Time::deltaTime;
    for (const Ref<Animator>& handle : animators) {
        Animator* a = handle.Get();
        if (!a || a->destroyPending() || !a->isActiveAndEnabled()) continue;
        Runtime::Guard(*a, "animation step", [a, dt] { a->Evaluate(dt); });
    }
}

}  // namespace engine

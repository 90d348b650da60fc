#pragma once
// AnimatorStateInfos: a character's view of which tagged states its animator plays, per layer.
// The motor and the actions ask it ("is a CustomAction state playing on the base layer?") rather
// than comparing state names. It answers only while listening (RegisterListener, done by the
// animator link when it is enabled) and for an animator that is still there; otherwise every
// query is false / 0, never a crash.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"

namespace platform::character {

class AnimatorStateInfos {
public:
    explicit AnimatorStateInfos(engine::Animator* animator = nullptr) : animator(animator) {}

    engine::Animator* animator = nullptr;
    bool isListening = false;

    void RegisterListener() { isListening = true; }
    void RemoveListener() { isListening = false; }

    // The current state of LAYER, or the one it blends into, carries TAG.
    bool HasTag(int layer, std::string_view tag) const;
    // The same for any layer.
    bool HasAnyTag(std::string_view tag) const;
    // The current state of LAYER is NAME (short name or full path).
    bool IsState(int layer, std::string_view name) const;
    // Normalised time of the current state of LAYER; 0 when it has none.
    float NormalizedTime(int layer) const;

private:
    engine::Animator* Live() const;
};

}  // namespace platform::character

/*
 * Answers tag, name and time queries about an animator's layers, each passing through Live first
 * and falling back to false or 0 when that yields null or the layer is out of range.
 */
#include "platform/character/animator_state_infos.h"

#include <algorithm>

namespace platform::character {

engine::Animator* AnimatorStateInfos::Live() const {
    if (!isListening || !animator) return nullptr;
    // The animator may have been destroyed while the tracker kept its pointer.
    const auto& all = engine::Animator::All();
    // Compares addresses only, so a dangling pointer is never dereferenced.
    if (std::find(all.begin(), all.end(), animator) == all.end()) return nullptr;
    return animator;
}

bool AnimatorStateInfos::HasTag(int layer, std::string_view tag) const {
    engine::Animator* a = Live();
    if (!a || layer < 0 || layer >= a->layerCount()) return false;
    // During a blend both ends count, so a tag holds from the start of the blend in to the end of
    // the blend out.
    return a->GetCurrentAnimatorStateInfo(layer).IsTag(tag) || a->GetNextAnimatorStateInfo(layer).IsTag(tag);
}

bool AnimatorStateInfos::HasAnyTag(std::string_view tag) const {
    engine::Animator* a = Live();
    if (!a) return false;
    for (int i = 0; i < a->layerCount(); ++i)
        if (HasTag(i, tag)) return true;
    return false;
}

bool AnimatorStateInfos::IsState(int layer, std::string_view name) const {
    engine::Animator* a = Live();
    if (!a || layer < 0 || layer >= a->layerCount()) return false;
    return a->GetCurrentAnimatorStateInfo(layer).IsName(name);
}

float AnimatorStateInfos::NormalizedTime(int layer) const {
    engine::Animator* a = Live();
    if (!a || layer < 0 || layer >= a->layerCount()) return 0.0f;
    return a->GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

}  // namespace platform::character

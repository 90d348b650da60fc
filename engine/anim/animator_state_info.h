#pragma once
// What an Animator reports about a layer: the state it plays (AnimatorStateInfo) and the blend
// it is in (AnimatorTransitionInfo). Both are plain snapshots, valid until the next animation
// pass. normalizedTime counts whole loops in its integer part (2.25 is a quarter into the third
// loop); an empty snapshot (no controller, no next state) has every hash 0 and length 0.

#include <string_view>

#include "engine/anim/animator_hash.h"

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;   // "Base Layer.Locomotion.Run"
    int shortNameHash = 0;  // "Run"
    int tagHash = 0;
    float normalizedTime = 0;
    float length = 0;           // seconds of one loop at speed 1
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // from the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's full path or its short name.
    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return fullPathHash != 0 && (h == fullPathHash || h == shortNameHash);
    }
    bool IsTag(std::string_view tag) const { return fullPathHash != 0 && AnimatorHash(tag) == tagHash; }
};

enum class DurationUnit { Fixed, Normalized };

struct AnimatorTransitionInfo {
    int fullPathHash = 0;      // "Base Layer.Idle -> Base Layer.Run"; "AnyState -> ..." from any state
    int nameHash = 0;          // as fullPathHash, with short names
    int userNameHash = 0;      // the transition's own name, 0 when it has none
    float normalizedTime = 0;  // blend progress, 0 to 1
    float duration = 0;
    DurationUnit durationUnit = DurationUnit::Fixed;
    bool anyState = false;

    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return fullPathHash != 0 && (h == fullPathHash || h == nameHash);
    }
    bool IsUserName(std::string_view name) const { return userNameHash != 0 && AnimatorHash(name) == userNameHash; }
};

}  // namespace engine

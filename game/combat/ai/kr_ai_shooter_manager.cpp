/*
 * Gives the shooter manager the weapons found under the character's two hand bones and makes it
 * ignore the character's own tag. Without an animator the weapons stay as they were, but the tag
 * is still added.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/combat/ai/ai_chains.h"

namespace game {

void krAIShooterManager::Init() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (animator) {
        platform::character::IShooterWeapon* right =
            FindWeaponUnder(animator->GetBoneTransform(engine::HumanBodyBones::RightHand));
        SetRightWeapon(right);
        platform::character::IShooterWeapon* left =
            FindWeaponUnder(animator->GetBoneTransform(engine::HumanBodyBones::LeftHand));
        SetLeftWeapon(left);
    }
    const std::string& own = gameObject().tag();
    // The search first keeps a repeated Init, which is also exposed as an operation, from adding
    // the tag twice.
    if (std::find(ignoreTags.begin(), ignoreTags.end(), own) == ignoreTags.end()) ignoreTags.push_back(own);
}

void krAIShooterManager::Reflect(engine::TypeBuilder<krAIShooterManager>& t) {
    t.Base<platform::character::AIShooterManager>().Operation("Init", &krAIShooterManager::Init);
}

}  // namespace game

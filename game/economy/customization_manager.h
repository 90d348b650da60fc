#pragma once
// CustomizationManager: the in-play unlocks of the phone's wardrobe and garage panels, the jet-pack
// button and the weapon inventory. On its first update it sets every button up from the saved
// wardrobe and the reward shop's packs (which items are free, which wait for an ad); a press on a
// free item applies it at once, a press on a locked one asks for a rewarded ad and applies and
// unlocks the item when the reward is earned. Those unlocks last for the scene; the next scene
// starts from the saved keys again.
//
// Invariants:
// - An item button's second child (index 1) is its lock overlay: shown = locked. No lock state is
//   kept anywhere else, so a press reads the overlay and nothing else.
// - A reward arriving after the scene unloaded does nothing (the callback holds only a weak handle
//   to this component), and one reward applies its unlock once: a second delivery finds the
//   overlay already hidden.
// - Every scene-object field and every array entry may be empty: that button or item is skipped
//   with a warning, never the whole step.

#include <functional>
#include <string_view>
#include <vector>

#include "ads/reward_callback.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CustomizationManager : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    static constexpr int kPackBonusCash = 1500;  // added to "totalcash" at each start while the bonus pack is held

    // The player's bare legs, shown with short pants.
    engine::Ref<engine::GameObject> legsMesh;
    // The wardrobe items on the player model, one list per slot.
    Objects shirts;
    Objects pants;
    Objects caps;
    Objects glasses;
    Objects hairs;
    Objects shoes;
    Objects bags;
    Objects gloves;
    Objects watches;
    Objects helmets;
    Objects masks;
    // The phone panels' item buttons, one list per slot; child 1 of each is its lock overlay.
    Objects shirtButton;
    Objects pantButton;
    Objects capButton;
    Objects glassesButton;
    Objects hairButton;
    Objects shoeButton;
    Objects bagButton;
    Objects gloveButton;
    Objects watcheButton;
    Objects helmetButton;
    Objects maskButton;
    // Garage vehicles: button k stands for entry k of the garage code list.
    std::vector<engine::Ref<engine::GameObject>> carButton;
    engine::Ref<engine::GameObject> jetButton;
    // The weapon inventory's buttons; each carries the character package's item slot, enabled once
    // the weapon is unlocked.
    Objects rifelButton;
    Objects rpgButton;
    Objects sniperGunButton;
    Objects pistolButton;
    Objects meleeButton;

    void Start() override;

    // Wardrobe and garage buttons: INDEX is the pressed button's position in its array.
    void ShirtButton(int index);
    void PantButton(int index);
    void CapButton(int index);
    void GlassesButton(int index);
    void HairButtons(int index);
    void ShoesButtons(int index);
    void BagButtons(int index);
    void HelmetButtons(int index);
    void GlovesButtons(int index);
    void WatchesButtons(int index);
    void MasksButtons(int index);
    void CarButton(int index);
    void JetButton();

    // Weapon buttons.
    void RifelAdButton(int index);
    void RPG_AdButton(int index);
    void SniperGunAdButton(int index);
    void PistolAdButton(int index);
    void MeleeWeaponAdButton(int index);

    // The start-up steps, one per wardrobe slot, then the packs.
    void FemaleShirtStatus();
    void FemalePantStatus();
    void FemaleCapStatus();
    void FemaleGlassesStatus();
    void FemaleHairsStatus();
    void FemaleShoesStats();
    void FemaleBagStatus();
    void FemaleHelmetStaus();
    void FemaleGloveStaus();
    void FemaleMaskStatus();
    void FemaleWatchesStatus();
    void WeaponPacks();
    void Pcks_Rewarded();

    // Where a locked item asks for its rewarded ad: the ad service unless a test stands in for it.
    void UseRewardedAdsFrom(std::function<void(RewardAction)> request) { requestRewardedAd_ = std::move(request); }

    static void Reflect(engine::TypeBuilder<CustomizationManager>& t);

private:
    enum class HideFirst { No, Yes, StopAtEmpty };
    using Apply = void (*)(int index);

    static bool IsLocked(const Objects& buttons, int index, const char* arrayName);
    void Press(Objects CustomizationManager::*buttons, int index, const char* arrayName, Apply apply);
    void WeaponPress(Objects CustomizationManager::*buttons, int index, const char* arrayName, const char* rewardEvent);
    void AskForReward(std::function<void(CustomizationManager&)> unlock);
    // Answers false when an empty item ended the step early.
    static bool SetUpSlot(const Objects& items, const Objects& buttons, std::string_view key, HideFirst hide,
                          int freeButtons, const char* slotName);

    std::function<void(RewardAction)> requestRewardedAd_;
};

}  // namespace game

#pragma once
// ShopHandler: the reward shop panel. Seven packs, each earned by watching a fixed number of
// rewarded ads, counted across visits under its own saved counter; when a pack's count is reached
// the counter goes back to 0 in the same saved write that grants the pack, and the congratulation
// pop-up says what was granted.
//
// Faults it guards against: a counter found at or above its need (not one the game wrote) blocks
// its pack's button and its rewards; cash packs credit in 64 bits and keep the balance within
// 0..INT_MAX.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ShopHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> congratsPanel;
    engine::Ref<engine::Text> cashPack1_AdCounttext;
    engine::Ref<engine::Text> cashPack2_AdCounttext;
    engine::Ref<engine::Text> healthPack1_AdCounttext;
    engine::Ref<engine::Text> healthPack2_AdCounttext;
    engine::Ref<engine::Text> weaponPack1_AdCounttext;
    engine::Ref<engine::Text> weaponPack2_AdCounttext;
    engine::Ref<engine::Text> packs_AdCounttext;
    engine::Ref<engine::Text> congratsPanelText;

    void Start() override;

    void ShowAdsCountsText();
    void CashOnReward_12000(int rewardedCash);
    void CashOnReward_15000(int rewardedCash);
    void HealthPack1_Reward();
    void HealthPack2_Rewarded();
    void WeaponPack1_Rewarded();
    void WeaponPack2_Rewarded();
    void PCKS_Reward1();
    void CongratsPanelActivation(bool activate, std::string message);

    static void Reflect(engine::TypeBuilder<ShopHandler>& t);

    enum class PackId { CashPack1, CashPack2, HealthPack1, HealthPack2, WeaponPack1, WeaponPack2, BonusPack };
    // The reward callback of pack ID, as the ad layer runs it once per earned reward; a cash pack
    // pays REWARDEDCASH.
    void Rewarded(PackId id, int rewardedCash = 0);

    // One pack: its counter, the ads it needs, the saved grant and the pop-up's words.
    struct Pack {
        std::string_view counterKey;
        int needed;
        std::string_view grantKey;
        int grantValue;  // written to grantKey; for a cash pack, the amount credited
        bool credits;    // a cash pack adds grantValue to the balance
        std::string_view message;
        engine::Ref<engine::Text> ShopHandler::*label;
        bool labelAfterPopup;
    };

private:
    void Request(PackId id, int rewardedCash = 0);
    void ShowCount(const Pack& pack, int count);
};

}  // namespace game

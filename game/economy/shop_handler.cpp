/*
 * Runs the ad-for-reward loop of the shop. A button's method asks for an ad through Request; when
 * the ad layer reports the reward, Rewarded advances that pack's saved counter and, at the last
 * ad, grants the pack and opens the pop-up. Each pack's differences sit in a Pack record, so both
 * steps share one path. Progress lives in PlayerPrefs rather than in the component, and the labels
 * are redrawn from it at Start.
 */
#include "game/economy/shop_handler.h"

#include "ads/ads_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/economy/cash_balance.h"
#include "keys/save_keys.h"
#include "services/lab_analytics.h"

namespace game {
namespace {

using Pack = ShopHandler::Pack;

// Built per call, unlike the constant packs below, because the amount comes from the button's
// caller. It affects only the grant; the counter key, the need and the label are the same for any
// amount.
Pack CashPack1(int amount) {
    return {
        SaveKeys::CashPack1AdCount,          2,    cash::kBalanceKey, amount, true, "you have been rewarded 12000 cash",
        &ShopHandler::cashPack1_AdCounttext, false};
}
Pack CashPack2(int amount) {
    return {
        SaveKeys::CashPack2AdCount,          3,    cash::kBalanceKey, amount, true, "you have been rewarded 15000 cash",
        &ShopHandler::cashPack2_AdCounttext, false};
}
// With credits false the value replaces what is saved: a saved 30 becomes 80, not 110.
const Pack kHealthPack1{SaveKeys::HealthPack1AdCount,
                        2,
                        SaveKeys::PlayerHealth,
                        80,
                        false,
                        "you have been rewarded with 80% health",
                        &ShopHandler::healthPack1_AdCounttext,
                        false};
const Pack kHealthPack2{SaveKeys::HealthPack2AdCount,
                        3,
                        SaveKeys::PlayerHealth,
                        100,
                        false,
                        "you have been rewarded with 100% health",
                        &ShopHandler::healthPack2_AdCounttext,
                        false};
// Both weapon packs write the same key, so the later grant overwrites the earlier one.
const Pack kWeaponPack1{SaveKeys::WeaponPack1AdCount,
                        2,
                        SaveKeys::UnlockWeapon,
                        5,
                        false,
                        "you have been rewarded with guns pack",
                        &ShopHandler::weaponPack1_AdCounttext,
                        false};
const Pack kWeaponPack2{SaveKeys::WeaponPack2AdCount,
                        3,
                        SaveKeys::UnlockWeapon,
                        6,
                        false,
                        "you have been rewarded with guns pack",
                        &ShopHandler::weaponPack2_AdCounttext,
                        false};
// The last flag makes this the one pack whose label returns to 0 after the pop-up is opened rather
// than before.
const Pack kBonusPack{
    SaveKeys::PacksAdCount,          6,   SaveKeys::PacksUnlock, 1, false, "you have been rewarded with this pack",
    &ShopHandler::packs_AdCounttext, true};

// BonusPack leaves the switch for the final return, which also answers any value that has no case.
// The cash amount is ignored by the other packs.
Pack PackOf(ShopHandler::PackId id, int rewardedCash) {
    switch (id) {
        case ShopHandler::PackId::CashPack1: return CashPack1(rewardedCash);
        case ShopHandler::PackId::CashPack2: return CashPack2(rewardedCash);
        case ShopHandler::PackId::HealthPack1: return kHealthPack1;
        case ShopHandler::PackId::HealthPack2: return kHealthPack2;
        case ShopHandler::PackId::WeaponPack1: return kWeaponPack1;
        case ShopHandler::PackId::WeaponPack2: return kWeaponPack2;
        case ShopHandler::PackId::BonusPack: break;
    }
    return kBonusPack;
}

}  // namespace

void ShopHandler::Start() {
    ShowAdsCountsText();
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent("shop_panel");
    else engine::Debug::Log("shop_panel");
}

// The pack names its label as a pointer to member, so the shared constant records can serve any
// ShopHandler. A label not wired in the scene is skipped. One ad watched of two reads "1/2".
void ShopHandler::ShowCount(const Pack& pack, int count) {
    if (const engine::Ref<engine::Text>& label = this->*pack.label)
        label->text = std::to_string(count) + "/" + std::to_string(pack.needed);
}

void ShopHandler::ShowAdsCountsText() {
    // The cash packs are built with 0 because showing a count uses only the counter key, the need
    // and the label.
    for (const Pack& pack :
         {CashPack1(0), CashPack2(0), kHealthPack1, kHealthPack2, kWeaponPack1, kWeaponPack2, kBonusPack})
        ShowCount(pack, engine::PlayerPrefs::GetInt(pack.counterKey));
}

void ShopHandler::Request(PackId id, int rewardedCash) {
    const Pack pack = PackOf(id, rewardedCash);
    // Checked before the ad is requested, so a player never watches one for a pack whose counter
    // is already at its need.
    if (engine::PlayerPrefs::GetInt(pack.counterKey) >= pack.needed) return;
    // The callback holds a Ref and tests it, since the panel may be gone by the time the ad ends.
    // It carries the id and the amount and looks the pack up again, so nothing points back into
    // this call's locals.
    engine::Ref<ShopHandler> self(this);
    if (engine::Ref<AdsManager> ads = AdsManager::Instance())
        ads->ShowRewardedAds([self, id, rewardedCash] {
            if (self) self->Rewarded(id, rewardedCash);
        });
    else engine::Debug::LogWarning("ShopHandler: no AdsManager in the loaded scenes; no rewarded ad");
}

// Counts one earned ad. For a pack needing 3, a saved 0 becomes 1 and then 2, each saved with its
// label updated; the third reward makes the count 3, which is never stored: 0 is saved instead,
// together with the grant.
void ShopHandler::Rewarded(PackId id, int rewardedCash) {
    const Pack pack = PackOf(id, rewardedCash);
    // Read again here rather than passed from Request, because another reward may have been
    // counted while the ad was running.
    const int before = engine::PlayerPrefs::GetInt(pack.counterKey);
    if (before < 0 || before >= pack.needed) return;  // blocked, as its button is
    const int count = before + 1;
    if (count < pack.needed) {
        engine::PlayerPrefs::SetInt(pack.counterKey, count);
        ShowCount(pack, count);
        return;
    }
    // The balance is read at the moment of the grant, so cash earned or spent during the ad is not
    // overwritten by an older figure.
    const int grant = pack.credits ? cash::Credited(engine::PlayerPrefs::GetInt(pack.grantKey), pack.grantValue)
                                   : pack.grantValue;
    // The counter's return to 0 and the grant are one saved step: a kill between them neither
    // loses the pack nor grants it twice.
    engine::PlayerPrefs::SetInts({{pack.counterKey, 0}, {pack.grantKey, grant}});
    if (!pack.labelAfterPopup) ShowCount(pack, 0);
    CongratsPanelActivation(true, std::string(pack.message));
    if (pack.labelAfterPopup) ShowCount(pack, 0);
}

void ShopHandler::CashOnReward_12000(int rewardedCash) {
    // Refused before any ad is shown, so no ad is spent on a pack that would take cash away. Zero
    // is let through.
    if (rewardedCash < 0) {
        engine::Debug::LogError("ShopHandler: a cash pack of " + std::to_string(rewardedCash) + " is refused");
        return;
    }
    Request(PackId::CashPack1, rewardedCash);
}

void ShopHandler::CashOnReward_15000(int rewardedCash) {
    // The same refusal as for the first cash pack; past it, the amount travels with the ad
    // callback to the grant.
    if (rewardedCash < 0) {
        engine::Debug::LogError("ShopHandler: a cash pack of " + std::to_string(rewardedCash) + " is refused");
        return;
    }
    Request(PackId::CashPack2, rewardedCash);
}

void ShopHandler::HealthPack1_Reward() { Request(PackId::HealthPack1); }
void ShopHandler::HealthPack2_Rewarded() { Request(PackId::HealthPack2); }
void ShopHandler::WeaponPack1_Rewarded() { Request(PackId::WeaponPack1); }
void ShopHandler::WeaponPack2_Rewarded() { Request(PackId::WeaponPack2); }
void ShopHandler::PCKS_Reward1() { Request(PackId::BonusPack); }

// Also registered as an operation, so it can be called by name as well as after a grant. The text
// is replaced and logged even when the panel is being closed, and either reference may be unset.
void ShopHandler::CongratsPanelActivation(bool activate, std::string message) {
    if (congratsPanel) congratsPanel->SetActive(activate);
    if (congratsPanelText) congratsPanelText->text = message;
    engine::Debug::Log(std::string(25, '_') + message);
}

void ShopHandler::Reflect(engine::TypeBuilder<ShopHandler>& t) {
    using S = ShopHandler;
    // The strings are the names by which fields and operations are looked up, so renaming one
    // breaks whatever refers to it by that string.
    t.Base<engine::Behaviour>()
        .Field("congratsPanel", &S::congratsPanel)
        .Field("cashPack1_AdCounttext", &S::cashPack1_AdCounttext)
        .Field("cashPack2_AdCounttext", &S::cashPack2_AdCounttext)
        .Field("healthPack1_AdCounttext", &S::healthPack1_AdCounttext)
        .Field("healthPack2_AdCounttext", &S::healthPack2_AdCounttext)
        .Field("weaponPack1_AdCounttext", &S::weaponPack1_AdCounttext)
        .Field("weaponPack2_AdCounttext", &S::weaponPack2_AdCounttext)
        .Field("packs_AdCounttext", &S::packs_AdCounttext)
        .Field("congratsPanelText", &S::congratsPanelText)
        .Operation("ShowAdsCountsText", &S::ShowAdsCountsText)
        .Operation("CashOnReward_12000", &S::CashOnReward_12000)
        .Operation("CashOnReward_15000", &S::CashOnReward_15000)
        .Operation("HealthPack1_Reward", &S::HealthPack1_Reward)
        .Operation("HealthPack2_Rewarded", &S::HealthPack2_Rewarded)
        .Operation("WeaponPack1_Rewarded", &S::WeaponPack1_Rewarded)
        .Operation("WeaponPack2_Rewarded", &S::WeaponPack2_Rewarded)
        .Operation("PCKS_Reward1", &S::PCKS_Reward1)
        .Operation("CongratsPanelActivation", &S::CongratsPanelActivation);
}

}  // namespace game

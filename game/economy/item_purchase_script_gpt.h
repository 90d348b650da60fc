#pragma once
// ItemPurchaseScriptGPT: the second item-button variant. It differs from ItemPurchaseScript in
// how ads unlock: its ad count is saved under the item's index alone ("adsitem3" for shirt 3 and
// pants 3 alike), a reward only counts, and once the count has reached the item's need each press
// of the watch-ads button wears the item without an ad, though it writes no unlock and the item
// starts locked again on the next visit. A locked item pressed takes over the purchase buttons
// but is not previewed, and takes no further presses until it is unlocked or the screen reloads.
// It spends and shows the same cash balance as the first variant (game/economy/cash_balance.h).
//
// Faults it guards against: a reward once the count has reached the need counts nothing more
// (the count stays where its button can use it); a bag, which it cannot dress, is never charged.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/economy/outfit_types.h"

namespace game {

class ItemPurchaseScriptGPT : public engine::Behaviour {
public:
    GendersType gendersType = GendersType::Female;
    PurchasesType purchasesType = PurchasesType::Free;
    OutfitsType outfitsType = OutfitsType::Shirt;
    int currentItem = 0;
    int totalAds = 1;
    int itemPrice = 0;
    std::vector<engine::Ref<engine::Button>> purchaseButtons;  // 0 watch ads, 1 pay cash

    void Awake() override;
    void Start() override;

    std::string GetUnlockKey() const;
    std::string GetAdsItemKey() const;
    void SetupFreeItem();
    void SetupLockedItem();
    void SelectItem();
    void FreeItems();
    void CheckLockItem(bool temp);
    void AdItems();
    void CoinItems();
    void ItemPurchased();

    // The reward callback, as the ad layer runs it once per earned reward.
    void OnReward();

    static void Reflect(engine::TypeBuilder<ItemPurchaseScriptGPT>& t);

private:
    void ShowLock(bool shown);
    void ListenOnce(engine::Button* button, void (ItemPurchaseScriptGPT::*operation)());
    engine::Button* Own();
    engine::Button* PurchaseButton(std::size_t index);
};

}  // namespace game

#pragma once
// ItemPurchaseScript: one wardrobe item's button on the character-selection screen. A free item is
// worn (and saved) when pressed. A locked one is previewed on the model and takes over the shared
// purchase buttons: pay its price in cash, or watch its number of rewarded ads one at a time,
// across visits (the count is saved at every reward). Unlocking wears the item and unlocks it for
// good; Free is final.
//
// The item's own button has its lock overlay as second child, shown while the item is locked;
// each purchase button shows its label in its first child. Items of one panel share the purchase
// buttons: the item set up last owns them.
//
// Faults it guards against: a reward that arrives for an item already unlocked counts nothing; a
// price below 0 is never charged; the charge, the unlock and the worn slot are one saved write.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/economy/outfit_types.h"

namespace game {

class ItemPurchaseScript : public engine::Behaviour {
public:
    GenderType genderType = GenderType::Female;  // both values dress the female model
    PurchaseType purchaseType = PurchaseType::Free;
    OutfitType outfitType = OutfitType::Shirt;
    int currentItem = 0;
    int totalAds = 1;
    int itemPrice = 0;
    std::vector<engine::Ref<engine::Button>> purchaseButtons;  // 0 watch ads, 1 pay cash
    int counter = 0;

    void Awake() override;
    void Start() override;

    void CheckLockItem(bool temp);
    void SelectItem();
    void SetupLocked_Scenrio();
    void FreeItems();
    void PreviewItems();
    void AdItems();
    void OnAdsCompleted();
    void CoinItems();
    void ItemPurchased();

    // The reward callback, as the ad layer runs it once per earned reward.
    void OnReward();

    std::string UnlockKey() const;
    std::string AdsKey() const;

    static void Reflect(engine::TypeBuilder<ItemPurchaseScript>& t);

private:
    bool IsUnlocked() const;
    void SetFree();
    void ShowLock(bool shown);
    engine::Button* Own();
    engine::Button* PurchaseButton(std::size_t index);
    void ClearListeners();
};

}  // namespace game

/*
 * Drives a wardrobe button by swapping its listener: SelectItem while the item is locked,
 * FreeItems once it is free. Choosing a locked item binds the shared purchase buttons to AdItems
 * and CoinItems. The ad count lives in PlayerPrefs alone and is read afresh at each use, so items
 * with the same index see each other's progress. CoinItems and ItemPurchased save an unlock and
 * then call SetupFreeItem; the ad route wears the item without doing either.
 */
#include "game/economy/item_purchase_script_gpt.h"

#include "ads/ads_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/economy/cash_balance.h"
#include "game/economy/character_selection_manager.h"
#include "game/economy/outfit_dressing.h"

namespace game {

// The unlock key carries the outfit type as well as the index, so buying shirt 3 leaves pants 3
// locked even though the two share an ad count.
std::string ItemPurchaseScriptGPT::GetUnlockKey() const {
    return SaveKeys::IsUnlockFormat(game::ToString(outfitsType), currentItem);
}
std::string ItemPurchaseScriptGPT::GetAdsItemKey() const { return SaveKeys::AdsItemByIndex(currentItem); }

engine::Button* ItemPurchaseScriptGPT::Own() { return gameObject().GetComponent<engine::Button>(); }

engine::Button* ItemPurchaseScriptGPT::PurchaseButton(std::size_t index) {
    return index < purchaseButtons.size() ? purchaseButtons[index].Get() : nullptr;
}

void ItemPurchaseScriptGPT::ShowLock(bool shown) {
    if (engine::GameObject* lock = dressing::LockOverlay(gameObject())) lock->SetActive(shown);
}

// Clears before adding, so a button holds one operation however often an item is set up. A null
// button is ignored, which lets callers pass the result of Own or PurchaseButton unchecked. The
// handle is tested at press time because the button may outlive this component.
void ItemPurchaseScriptGPT::ListenOnce(engine::Button* button, void (ItemPurchaseScriptGPT::*operation)()) {
    if (!button) return;
    engine::Ref<ItemPurchaseScriptGPT> self(this);
    button->onClick.Clear();
    button->AddListener([self, operation] {
        if (self) (self.Get()->*operation)();
    });
}

void ItemPurchaseScriptGPT::Awake() {
    for (const auto& button : purchaseButtons)
        if (button) button->onClick.Clear();
    if (engine::Button* own = Own()) own->onClick.Clear();
}

void ItemPurchaseScriptGPT::Start() {
    // A saved unlock of 1 overrides a purchasesType of Locked, so a bought item starts free.
    if (purchasesType == PurchasesType::Locked && engine::PlayerPrefs::GetInt(GetUnlockKey()) != 1) {
        ListenOnce(Own(), &ItemPurchaseScriptGPT::SelectItem);
        // Also shows the shared purchase buttons through CheckLockItem(true), so the loop that
        // hides them has to run after it.
        SetupLockedItem();
        // The screen opens with no item chosen: the shared purchase buttons wait for a press.
        for (const auto& button : purchaseButtons)
            if (button) button->gameObject().SetActive(false);
    } else {
        SetupFreeItem();
    }
}

// Moves the item to its free state for this visit without saving or wearing anything. CoinItems
// and ItemPurchased therefore write the unlock before they call it; without that write the item
// would be locked again on the next visit.
void ItemPurchaseScriptGPT::SetupFreeItem() {
    purchasesType = PurchasesType::Free;
    ShowLock(false);
    ListenOnce(Own(), &ItemPurchaseScriptGPT::FreeItems);
    CheckLockItem(false);
    engine::Debug::Log("--------Currently selected index---------" + std::to_string(currentItem));
}

// Listeners and labels are set together because the buttons are shared: otherwise the pay button
// could show one item's price while charging for another. With 1 ad saved and totalAds at 3, the
// ads button reads "1/3".
void ItemPurchaseScriptGPT::SetupLockedItem() {
    ListenOnce(PurchaseButton(0), &ItemPurchaseScriptGPT::AdItems);
    ListenOnce(PurchaseButton(1), &ItemPurchaseScriptGPT::CoinItems);
    dressing::SetButtonLabel(PurchaseButton(1), "$: " + std::to_string(itemPrice));
    dressing::SetButtonLabel(PurchaseButton(0), std::to_string(engine::PlayerPrefs::GetInt(GetAdsItemKey())) + "/" +
                                                    std::to_string(totalAds));
    CheckLockItem(true);
    engine::Debug::Log("--------Currently selected index---------" + std::to_string(currentItem));
}

void ItemPurchaseScriptGPT::SelectItem() {
    if (purchasesType == PurchasesType::Locked) {
        // From here the item's own button does nothing when pressed; SetupFreeItem is what binds
        // it again.
        if (engine::Button* own = Own()) own->onClick.Clear();
        SetupLockedItem();
        return;
    }
    // A free item's button is bound straight to FreeItems, so this branch serves callers that
    // invoke SelectItem directly.
    FreeItems();
    engine::Debug::Log("SelectItem" + std::to_string(currentItem));
}

void ItemPurchaseScriptGPT::FreeItems() {
    // Leaves before Wear, so pressing a free bag changes nothing.
    if (outfitsType == OutfitsType::Bag) return;
    dressing::Wear(outfitsType, currentItem);
}

// True shows the overlay and the shared purchase buttons, false hides them; purchasesType and the
// save stay as they are.
void ItemPurchaseScriptGPT::CheckLockItem(bool temp) {
    ShowLock(temp);
    for (const auto& button : purchaseButtons)
        if (button) button->gameObject().SetActive(temp);
}

// With totalAds at 2, presses at saved counts 0 and 1 each request an ad, and a press at 2 wears
// the item. That last press hides the overlay and the purchase buttons but leaves purchasesType at
// Locked.
void ItemPurchaseScriptGPT::AdItems() {
    const int watched = engine::PlayerPrefs::GetInt(GetAdsItemKey());
    if (watched == totalAds) {
        FreeItems();
        CheckLockItem(false);
    } else if (watched < totalAds) {
        engine::Ref<ItemPurchaseScriptGPT> self(this);
        if (engine::Ref<AdsManager> ads = AdsManager::Instance())
            ads->ShowRewardedAds([self] {
                if (self) self->OnReward();
            });
        else engine::Debug::LogWarning("ItemPurchaseScriptGPT: no AdsManager in the loaded scenes; no rewarded ad");
        // Keeps the purchase buttons up for the next ad. The count moves in OnReward, so nothing
        // here may assume that the ad has been watched.
        CheckLockItem(true);
    }
}

void ItemPurchaseScriptGPT::OnReward() {
    const std::string key = GetAdsItemKey();
    // Read at reward time, not captured at the press, because another item with the same index may
    // have raised the count in between.
    const int watched = engine::PlayerPrefs::GetInt(key);
    // Past the need the ads button would take no press at all: the count stops where it wears.
    if (watched >= totalAds) return;
    // With 1 saved and a need of 3, this stores 2 and the label becomes "2/3". Reaching the need
    // does not wear the item; that takes another press of the ads button.
    engine::PlayerPrefs::SetInt(key, watched + 1);
    dressing::SetButtonLabel(PurchaseButton(0), std::to_string(watched + 1) + "/" + std::to_string(totalAds));
}

void ItemPurchaseScriptGPT::CoinItems() {
    const int balance = cash::Balance();
    // A negative price would turn the charge below into a credit, so it is refused before the
    // balance is compared.
    if (itemPrice < 0) {
        engine::Debug::LogError("ItemPurchaseScriptGPT: " + GetUnlockKey() + " has a price below 0; not for sale");
        return;
    }
    // Too little cash opens the shop panel when a manager exists, and leaves balance and item
    // untouched.
    if (!cash::Covers(balance, itemPrice)) {
        engine::Debug::Log("Not enough Coins");
        if (CharacterSelectionManager* manager = CharacterSelectionManager::instance.Get()) manager->ShopPanel(true);
        return;
    }
    if (outfitsType == OutfitsType::Bag || !IsOutfitType(outfitsType)) return;  // nothing it could hand over
    dressing::Unlock(outfitsType, currentItem, cash::Credited(balance, -static_cast<long long>(itemPrice)));
    SetupFreeItem();
}

// The same unlock as CoinItems but with no new balance, so no cash is charged here.
void ItemPurchaseScriptGPT::ItemPurchased() {
    if (outfitsType == OutfitsType::Bag || !IsOutfitType(outfitsType)) return;
    dressing::Unlock(outfitsType, currentItem, std::nullopt);
    SetupFreeItem();
}

// The three type fields are published with a capital first letter, unlike the members behind them;
// code that looks them up by name depends on that exact spelling.
void ItemPurchaseScriptGPT::Reflect(engine::TypeBuilder<ItemPurchaseScriptGPT>& t) {
    using S = ItemPurchaseScriptGPT;
    t.Base<engine::Behaviour>()
        .Field("GendersType", &S::gendersType)
        .Field("PurchasesType", &S::purchasesType)
        .Field("OutfitsType", &S::outfitsType)
        .Field("currentItem", &S::currentItem)
        .Field("totalAds", &S::totalAds)
        .Field("itemPrice", &S::itemPrice)
        .Field("purchaseButtons", &S::purchaseButtons)
        .Operation("GetUnlockKey", &S::GetUnlockKey)
        .Operation("GetAdsItemKey", &S::GetAdsItemKey)
        .Operation("SetupFreeItem", &S::SetupFreeItem)
        .Operation("SetupLockedItem", &S::SetupLockedItem)
        .Operation("SelectItem", &S::SelectItem)
        .Operation("FreeItems", &S::FreeItems)
        .Operation("CheckLockItem", &S::CheckLockItem)
        .Operation("AdItems", &S::AdItems)
        .Operation("CoinItems", &S::CoinItems)
        .Operation("ItemPurchased", &S::ItemPurchased);
}

}  // namespace game

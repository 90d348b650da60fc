/*
 * Takes one wardrobe button through its locked and free states. Start settles the state from
 * purchaseType and the saved unlock flag, and a press then enters SelectItem, which wears a free
 * item or previews a locked one and binds the shared purchase buttons to it. An ad press runs
 * through AdItems and OnAdsCompleted to OnReward, a cash press through CoinItems. Both routes save
 * through dressing::Unlock before SetFree changes the state in memory.
 */
#include "game/economy/item_purchase_script.h"

#include "ads/ads_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/economy/cash_balance.h"
#include "game/economy/character_selection_manager.h"
#include "game/economy/outfit_dressing.h"
#include "services/lab_analytics.h"

namespace game {
namespace {

// Without an analytics instance the event name goes to the log, so it still leaves a trace.
void ReportUnlock(const std::string& event) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(event);
    else engine::Debug::Log(event);
}

}  // namespace

// Both keys are built from outfitType and currentItem, so changing either on an existing item
// makes it read another item's unlock and ad count.
std::string ItemPurchaseScript::UnlockKey() const { return SaveKeys::IsUnlock(outfitType, currentItem); }
std::string ItemPurchaseScript::AdsKey() const { return SaveKeys::AdsItem(outfitType, currentItem); }

// Just a stored 1 counts as unlocked; a different value leaves the item locked.
bool ItemPurchaseScript::IsUnlocked() const { return engine::PlayerPrefs::GetInt(UnlockKey()) == 1; }

engine::Button* ItemPurchaseScript::Own() { return gameObject().GetComponent<engine::Button>(); }

// An index past the end and an empty entry both come back as null, so callers need one test for
// the two cases.
engine::Button* ItemPurchaseScript::PurchaseButton(std::size_t index) {
    return index < purchaseButtons.size() ? purchaseButtons[index].Get() : nullptr;
}

// The purchase buttons are shared, so this also drops whatever another item of the panel had bound
// to them.
void ItemPurchaseScript::ClearListeners() {
    for (const auto& button : purchaseButtons)
        if (button) button->onClick.Clear();
}

void ItemPurchaseScript::ShowLock(bool shown) {
    if (engine::GameObject* lock = dressing::LockOverlay(gameObject())) lock->SetActive(shown);
}

// Changes the state in memory and the overlay but saves nothing; a path that newly unlocks the
// item has to call dressing::Unlock itself.
void ItemPurchaseScript::SetFree() {
    purchaseType = PurchaseType::Free;
    ShowLock(false);
}

void ItemPurchaseScript::Awake() {
    ClearListeners();
    if (engine::Button* own = Own()) own->onClick.Clear();
}

void ItemPurchaseScript::Start() {
    // The listeners capture a handle and test it before use, because the button can outlive this
    // component.
    engine::Ref<ItemPurchaseScript> self(this);
    if (engine::Button* own = Own())
        own->AddListener([self] {
            if (self) self->SelectItem();
        });
    // A saved unlock wins over a purchaseType of Locked. An item that stays locked shows its
    // overlay and leaves the shared purchase buttons alone, since nobody has chosen it yet.
    if (purchaseType == PurchaseType::Locked && !IsUnlocked()) {
        ShowLock(true);
        return;
    }
    SetFree();
    CheckLockItem(false);
}

// True means locked: the overlay and the purchase buttons appear together, and false hides both.
// Hiding affects the whole panel, because the buttons are not this item's own.
void ItemPurchaseScript::CheckLockItem(bool temp) {
    ShowLock(temp);
    for (const auto& button : purchaseButtons)
        if (button) button->gameObject().SetActive(temp);
}

void ItemPurchaseScript::SelectItem() {
    if (purchaseType == PurchaseType::Locked) {
        SetupLocked_Scenrio();
        PreviewItems();
    } else {
        FreeItems();
        CheckLockItem(false);
        engine::Debug::Log("item is free .............11111111");
    }
}

// Clearing comes first so that the purchase buttons serve one item at a time. With an earlier
// item's listener still attached, a single press on the pay button would run CoinItems for both.
void ItemPurchaseScript::SetupLocked_Scenrio() {
    ClearListeners();
    engine::Ref<ItemPurchaseScript> self(this);
    if (engine::Button* ads = PurchaseButton(0))
        ads->AddListener([self] {
            if (self) self->AdItems();
        });
    if (engine::Button* pay = PurchaseButton(1))
        pay->AddListener([self] {
            if (self) self->CoinItems();
        });
    // Reloaded from the save, so ads watched on earlier visits count. With 2 saved and totalAds at
    // 5 the ads button reads "2/5".
    counter = engine::PlayerPrefs::GetInt(AdsKey());
    dressing::SetButtonLabel(PurchaseButton(1), "$: " + std::to_string(itemPrice));
    dressing::SetButtonLabel(PurchaseButton(0), std::to_string(counter) + "/" + std::to_string(totalAds));
    // The flag is read again because the unlock may have been saved since Start, while
    // purchaseType here still says Locked.
    if (purchaseType == PurchaseType::Locked && !IsUnlocked()) {
        CheckLockItem(true);
        engine::Debug::Log("item is locked .............");
        return;
    }
    SetFree();
    if (engine::Button* own = Own()) {
        // Start's SelectItem listener has to go before FreeItems is added, or one press would run
        // both.
        own->onClick.Clear();
        own->AddListener([self] {
            if (self) self->FreeItems();
        });
    }
    CheckLockItem(false);
    engine::Debug::Log("item is free .............");
}

// A bag is neither worn nor saved here; the press simply has no effect on the model.
void ItemPurchaseScript::FreeItems() {
    if (outfitType == OutfitType::Bag) return;
    dressing::Wear(outfitType, currentItem);
}

void ItemPurchaseScript::PreviewItems() { dressing::Preview(outfitType, currentItem); }

void ItemPurchaseScript::AdItems() {
    engine::Debug::Log("ads items call");
    if (outfitType != OutfitType::Bag) OnAdsCompleted();
    ReportUnlock("unlock_with_video_ads");
}

// Asks for an ad rather than handling a finished one. Progress is counted in OnReward, so an ad
// that earns no reward changes nothing.
void ItemPurchaseScript::OnAdsCompleted() {
    engine::Ref<ItemPurchaseScript> self(this);
    if (engine::Ref<AdsManager> ads = AdsManager::Instance())
        ads->ShowRewardedAds([self] {
            if (self) self->OnReward();
        });
    else engine::Debug::LogWarning("ItemPurchaseScript: no AdsManager in the loaded scenes; no rewarded ad");
}

void ItemPurchaseScript::OnReward() {
    // A reward for an item that is already unlocked (a second report of one ad, or an ad watched
    // while another path unlocked it) earns nothing more.
    if (purchaseType == PurchaseType::Free || IsUnlocked()) return;
    // Continues from the count that SetupLocked_Scenrio loaded when the item was chosen.
    ++counter;
    engine::Debug::Log("Ads Counter: " + std::to_string(counter));
    dressing::SetButtonLabel(PurchaseButton(0), std::to_string(counter) + "/" + std::to_string(totalAds));
    const std::string key = AdsKey();
    // With totalAds at 3, the first two rewards save 1 and 2 below, and the third reaches 3 and
    // unlocks. Testing with >= also covers a saved count already past the need. The nullopt passes
    // no new cash balance.
    if (counter >= totalAds) {
        // The count that earned it is saved with the unlock, never one without the other.
        dressing::Unlock(outfitType, currentItem, std::nullopt, &key, counter);
        SetFree();
        CheckLockItem(false);
        return;
    }
    engine::PlayerPrefs::SetInt(key, counter);
    CheckLockItem(true);
}

void ItemPurchaseScript::CoinItems() {
    const int balance = cash::Balance();
    // Must precede the charge: a price of -100 would be negated into a credit of 100.
    if (itemPrice < 0) {
        engine::Debug::LogError("ItemPurchaseScript: " + UnlockKey() + " has a price below 0; not for sale");
        return;
    }
    if (!cash::Covers(balance, itemPrice)) {
        engine::Debug::Log("Not enough Cois");
        if (CharacterSelectionManager* manager = CharacterSelectionManager::instance.Get()) manager->ShopPanel(true);
        return;
    }
    // Tested before the charge, so no cash is taken for a type that cannot be unlocked.
    if (!IsOutfitType(outfitType)) return;
    // The price is passed as a negative credit: a balance of 900 and a price of 250 give Credited
    // the values 900 and -250.
    dressing::Unlock(outfitType, currentItem, cash::Credited(balance, -static_cast<long long>(itemPrice)));
    SetFree();
    CheckLockItem(false);
    engine::Debug::Log("Item purchase");
    engine::Ref<ItemPurchaseScript> self(this);
    if (engine::Button* own = Own())
        own->AddListener([self] {
            if (self) self->FreeItems();
        });
    ReportUnlock("unlock_with_coin");
}

// Unlocks without touching the cash balance; whoever calls it must have settled any payment
// already.
void ItemPurchaseScript::ItemPurchased() {
    if (!IsOutfitType(outfitType)) return;
    dressing::Unlock(outfitType, currentItem, std::nullopt);
    SetFree();
    CheckLockItem(false);
}

// OnReward is not listed, so an ad can be requested by name but its reward cannot be granted that
// way.
void ItemPurchaseScript::Reflect(engine::TypeBuilder<ItemPurchaseScript>& t) {
    using S = ItemPurchaseScript;
    t.Base<engine::Behaviour>()
        .Field("genderType", &S::genderType)
        .Field("purchaseType", &S::purchaseType)
        .Field("outfitType", &S::outfitType)
        .Field("currentItem", &S::currentItem)
        .Field("totalAds", &S::totalAds)
        .Field("itemPrice", &S::itemPrice)
        .Field("purchaseButtons", &S::purchaseButtons)
        .Field("counter", &S::counter)
        .Operation("CheckLockItem", &S::CheckLockItem)
        .Operation("SelectItem", &S::SelectItem)
        .Operation("SetupLocked_Scenrio", &S::SetupLocked_Scenrio)
        .Operation("FreeItems", &S::FreeItems)
        .Operation("PreviewItems", &S::PreviewItems)
        .Operation("AdItems", &S::AdItems)
        .Operation("OnAdsCompleted", &S::OnAdsCompleted)
        .Operation("CoinItems", &S::CoinItems)
        .Operation("ItemPurchased", &S::ItemPurchased);
}

}  // namespace game

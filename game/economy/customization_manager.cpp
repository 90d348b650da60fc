/*
 * Runs the in-game wardrobe, vehicle and weapon buttons, where a button is locked while its
 * overlay object is active. At start it reads the saved indices, shows the worn items, resets the
 * clothing locks, and then opens whatever the weapon and bonus packs grant. A press on an open
 * button acts at once, while a press on a locked one goes through AskForReward, which acts and
 * hides the overlay when the reward is reported. Clothes and cars are handed to GameManager,
 * weapons switch on their button's item slot, and the jet pack goes to JetManager. The hair must
 * be set up before the helmet, because the helmet step may hide it again.
 */
#include "game/economy/customization_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/session/game_manager.h"
#include "game/vehicles/jetpack/jet_manager.h"
#include "keys/save_keys.h"
#include "platform/character/item_slot.h"
#include "services/lab_analytics.h"

namespace game {

namespace {

using engine::GameObject;
using Objects = CustomizationManager::Objects;

// The weapons every start hands out, whatever the packs: rifles 2 and 3, sniper rifles 2 to 4.
constexpr int kAlwaysRifles[] = {2, 3};
// Positions count from 0, so 2 is the third button in its list. A list too short for a position is
// skipped without a warning.
constexpr int kAlwaysSnipers[] = {2, 3, 4};
// "unlock_weapon": the first weapon pack opens two rocket launchers; the second pack replaces it
// with a guns pack of its own (two pistols and two melee weapons), so the rockets lock again.
constexpr int kFirstWeaponPack = 5;
// Compared with the single number saved under UnlockWeapon, so one pack at most is in force at a
// time.
constexpr int kSecondWeaponPack = 6;
constexpr int kFirstPackRockets[] = {2, 3};
constexpr int kSecondPackPistols[] = {2, 3};
constexpr int kSecondPackMelee[] = {2, 3};
// The bonus pack: two garage vehicles and two rifles.
constexpr int kBonusPackCars[] = {2, 11};
// Rifle 2 is already open from kAlwaysRifles, so rifle 4 is the one this pack adds. Unlocking
// twice does no harm.
constexpr int kBonusPackRifles[] = {4, 2};

// Gives null for a bad index as well as for an empty entry, so callers need one test for both.
// With 5 entries, 4 is the last valid index; 5 and -1 both give null. The negative test must come
// before the cast, which would turn -1 into a huge position.
GameObject* At(const Objects& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

// The lock overlay is the button's second child.
GameObject* LockOverlay(GameObject& button) {
    // GetChild(1) is asked for only when a second child exists. A button without one has no
    // overlay, and IsLocked then treats it as open.
    if (button.transform().childCount() < 2) return nullptr;
    engine::Transform* lock = button.transform().GetChild(1);
    return lock ? &lock->gameObject() : nullptr;
}

// A missing button or overlay is passed over quietly, so set-up can run fixed counts and pack
// positions against lists of any length.
void SetLockShown(const Objects& buttons, int index, bool shown) {
    if (GameObject* button = At(buttons, index))
        if (GameObject* lock = LockOverlay(*button)) lock->SetActive(shown);
}

// Goes by index through SetLockShown, so empty entries in the list are skipped as well.
void ShowAllLocks(const Objects& buttons) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) SetLockShown(buttons, i, true);
}

// Makes the weapon on this button equippable by switching on its ItemSlot. It leaves the overlay
// alone; UnlockWeapon does both.
void EnableItemSlot(GameObject& button) {
    auto* slot = button.GetComponent<platform::character::ItemSlot>();
    if (!slot) {
        engine::Debug::LogWarning("CustomizationManager: weapon button '" + button.name() +
                                  "' carries no item slot; there is nothing to equip");
        // The caller carries on after this, so an overlay that was hidden stays hidden.
        return;
    }
    // Both are set, the slot's own flag and the component's enabled state, whatever they held
    // before.
    slot->isValid = true;
    slot->set_enabled(true);
}

// The full unlock of a weapon: overlay off, slot on. It writes nothing to the preferences, which
// is why WeaponPacks and Pcks_Rewarded run it again at every start.
void UnlockWeapon(const Objects& buttons, int index) {
    SetLockShown(buttons, index, false);
    if (GameObject* button = At(buttons, index)) EnableItemSlot(*button);
}

// Looked up at each use instead of being kept, so a reward that arrives late finds the manager
// that exists then, or null with a warning.
GameManager* Session() {
    GameManager* session = GameManager::instance.Get();
    if (!session) engine::Debug::LogWarning("CustomizationManager: no GameManager in the scene; nothing is applied");
    return session;
}

void Report(const std::string& event) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(event);
    else engine::Debug::Log(event);  // no analytics in this run; the log still shows the moment
}

// The number comes back unchecked. SetUpSlot passes it through At, which turns an index outside
// the list into null.
int SavedIndex(std::string_view key) { return engine::PlayerPrefs::GetInt(key); }

// Used for the hair under a helmet, where no single index is to be left showing.
void SetAll(const Objects& items, bool shown) {
    for (const engine::Ref<GameObject>& item : items)
        if (item) item->SetActive(shown);
}

}  // namespace

// FemaleHairsStatus has to run before FemaleHelmetStaus: the first shows the saved hair, the
// second hides it again when a helmet is worn. In the reverse order the hair would show through
// the helmet.
void CustomizationManager::Start() {
    FemaleShirtStatus();
    FemalePantStatus();
    FemaleCapStatus();
    FemaleGlassesStatus();
    FemaleHairsStatus();
    FemaleShoesStats();
    FemaleBagStatus();
    FemaleHelmetStaus();
    FemaleGloveStaus();
    FemaleMaskStatus();
    FemaleWatchesStatus();
    WeaponPacks();
    Pcks_Rewarded();
}

// --- Presses ---------------------------------------------------------------------------------

bool CustomizationManager::IsLocked(const Objects& buttons, int index, const char* arrayName) {
    GameObject* button = At(buttons, index);
    if (!button) {
        engine::Debug::LogWarning(std::string("CustomizationManager: no button ") + std::to_string(index) + " in " +
                                  arrayName);
        // A missing button counts as not locked, so callers must rule that case out before they
        // trust the answer.
        return false;
    }
    GameObject* lock = LockOverlay(*button);
    return lock && lock->activeSelf();
}

// The shared path for clothes and cars. The list comes as a pointer to member, not a reference, so
// that a reward arriving later can find the same list through the manager it is handed. The array
// name serves the log messages alone.
void CustomizationManager::Press(Objects CustomizationManager::*buttons, int index, const char* arrayName,
                                 Apply apply) {
    // This test must come first. IsLocked answers false for a missing button, so without it a bad
    // index would be taken for an open item and passed to apply.
    if (!At(this->*buttons, index)) {
        engine::Debug::LogWarning(std::string("CustomizationManager: no button ") + std::to_string(index) + " in " +
                                  arrayName + "; the press does nothing");
        return;
    }
    if (!IsLocked(this->*buttons, index, arrayName)) {
        apply(index);
        return;
    }
    // Everything is captured by value because this call returns before the reward need arrive. If
    // no reward is reported, the item is neither worn nor opened.
    AskForReward([buttons, index, apply](CustomizationManager& self) {
        apply(index);
        // With the overlay off, the next press on this button takes the short path above and asks
        // for no ad.
        SetLockShown(self.*buttons, index, false);
    });
}

// Hands the unlock step to a rewarded ad and returns without waiting for it. The step receives the
// manager as an argument, so it need not capture a pointer that could outlive the scene.
void CustomizationManager::AskForReward(std::function<void(CustomizationManager&)> unlock) {
    engine::Ref<CustomizationManager> self(this);
    // One reward unlocks once, however often a network reports it.
    auto paid = std::make_shared<bool>(false);
    // Copies of this callback share one flag through the shared pointer. A plain captured bool
    // would be copied along with the callback, and each copy could then unlock once.
    RewardAction reward = [self, paid, unlock] {
        if (*paid) return;
        *paid = true;
        // The scene may have gone while the ad played: then there is nothing left to unlock.
        if (!self) return;
        unlock(*self);
    };
    // A request function, when set, takes the place of AdsManager entirely and must call the
    // reward itself. The return matters, since the reward has been moved from by then.
    if (requestRewardedAd_) {
        requestRewardedAd_(std::move(reward));
        return;
    }
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowRewardedAds(std::move(reward));
    else engine::Debug::LogWarning("CustomizationManager: no AdsManager in the loaded scenes; the item stays locked");
}

namespace {

// Turns a GameManager method into a plain function of one index, the form Press expects. It holds
// no pointer to the session, so it can wait inside a pending reward and look the session up when
// it finally runs.
template <void (GameManager::*Wear)(int)>
void WearWith(int index) {
    if (GameManager* session = Session()) (session->*Wear)(index);
}

}  // namespace

void CustomizationManager::ShirtButton(int index) {
    Press(&CustomizationManager::shirtButton, index, "shirtButton", WearWith<&GameManager::ShirtCustomization>);
}
void CustomizationManager::PantButton(int index) {
    Press(&CustomizationManager::pantButton, index, "pantButton", WearWith<&GameManager::PentCustomization>);
}
// The index is both the button's position and the number given to GameManager, so buttons and
// items must be kept in the same order.
void CustomizationManager::CapButton(int index) {
    Press(&CustomizationManager::capButton, index, "capButton", WearWith<&GameManager::CapCustomization>);
}
void CustomizationManager::GlassesButton(int index) {
    Press(&CustomizationManager::glassesButton, index, "glassesButton", WearWith<&GameManager::GlassesCustomization>);
}
void CustomizationManager::HairButtons(int index) {
    Press(&CustomizationManager::hairButton, index, "hairButton", WearWith<&GameManager::HairsCustomization>);
}
void CustomizationManager::ShoesButtons(int index) {
    Press(&CustomizationManager::shoeButton, index, "shoeButton", WearWith<&GameManager::ShoesCustomization>);
}
void CustomizationManager::BagButtons(int index) {
    Press(&CustomizationManager::bagButton, index, "bagButton", WearWith<&GameManager::BagCustomization>);
}
void CustomizationManager::HelmetButtons(int index) {
    Press(&CustomizationManager::helmetButton, index, "helmetButton", WearWith<&GameManager::HelmetCustomization>);
}
void CustomizationManager::GlovesButtons(int index) {
    Press(&CustomizationManager::gloveButton, index, "gloveButton", WearWith<&GameManager::GlovesCustomization>);
}
void CustomizationManager::WatchesButtons(int index) {
    Press(&CustomizationManager::watcheButton, index, "watcheButton", WearWith<&GameManager::WatcheCustomization>);
}
void CustomizationManager::MasksButtons(int index) {
    Press(&CustomizationManager::maskButton, index, "maskButton", WearWith<&GameManager::MaskCustomization>);
}
// Cars share the clothing path, but no start-up step locks them all first. Their overlays begin as
// the scene has them, and Pcks_Rewarded may hide two.
void CustomizationManager::CarButton(int index) {
    Press(&CustomizationManager::carButton, index, "carButton", WearWith<&GameManager::SelectCar>);
}

// Follows the same steps as Press, written out because there is a single button and no list or
// index.
void CustomizationManager::JetButton() {
    auto jetIn = [] {
        if (JetManager* jet = JetManager::instance.Get()) jet->JetIn();
        else engine::Debug::LogWarning("CustomizationManager: no JetManager in the scene; the jet pack stays off");
    };
    if (!jetButton) {
        engine::Debug::LogWarning("CustomizationManager: no jet-pack button in the scene; the press does nothing");
        return;
    }
    // As with the list buttons, a missing overlay means open, so the jet pack starts without an
    // ad.
    GameObject* lock = LockOverlay(*jetButton);
    if (!lock || !lock->activeSelf()) {
        jetIn();
        return;
    }
    // The button is tested again inside the reward, because it was last checked before the ad and
    // may have gone since.
    AskForReward([jetIn](CustomizationManager& self) {
        jetIn();
        if (self.jetButton)
            if (GameObject* overlay = LockOverlay(*self.jetButton)) overlay->SetActive(false);
    });
}

// Works like Press, except that the result is an enabled item slot instead of a GameManager call,
// and a granted reward is reported to analytics.
void CustomizationManager::WeaponPress(Objects CustomizationManager::*buttons, int index, const char* arrayName,
                                       const char* rewardEvent) {
    GameObject* button = At(this->*buttons, index);
    if (!button) {
        engine::Debug::LogWarning(std::string("CustomizationManager: no button ") + std::to_string(index) + " in " +
                                  arrayName + "; the press does nothing");
        return;
    }
    if (!IsLocked(this->*buttons, index, arrayName)) {
        // An overlay that is already off does not prove that the slot is on, so the slot is
        // switched on at every open press.
        EnableItemSlot(*button);
        return;
    }
    // The index is joined straight onto the name: rocket launcher button 3 gives
    // "rewarded_rpg_selected3". It is reported when the reward comes, not when the button is
    // pressed.
    const std::string event = rewardEvent + std::to_string(index);
    AskForReward([buttons, index, event](CustomizationManager& self) {
        UnlockWeapon(self.*buttons, index);
        Report(event);
    });
}

void CustomizationManager::RifelAdButton(int index) {
    WeaponPress(&CustomizationManager::rifelButton, index, "rifelButton", "rewarded_rifel_gun_selected");
}
void CustomizationManager::RPG_AdButton(int index) {
    WeaponPress(&CustomizationManager::rpgButton, index, "rpgButton", "rewarded_rpg_selected");
}
void CustomizationManager::SniperGunAdButton(int index) {
    WeaponPress(&CustomizationManager::sniperGunButton, index, "sniperGunButton", "rewarded_sniper_selected");
}
void CustomizationManager::PistolAdButton(int index) {
    WeaponPress(&CustomizationManager::pistolButton, index, "pistolButton", "rewarded_pistol_selected");
}
void CustomizationManager::MeleeWeaponAdButton(int index) {
    WeaponPress(&CustomizationManager::meleeButton, index, "meleeButton", "rewarded_melee_weapon_selected");
}

// --- Start-up ----------------------------------------------------------------------------------

// One slot's set-up: with K the saved item, optionally hide the slot's items first (an empty entry
// then ends the step), lock every button, show item K, and open the free buttons and K's again.
bool CustomizationManager::SetUpSlot(const Objects& items, const Objects& buttons, std::string_view key, HideFirst hide,
                                     int freeButtons, const char* slotName) {
    const int k = SavedIndex(key);
    // With HideFirst::No the other items keep the visibility the scene gave them, and the saved
    // one is simply switched on.
    if (hide != HideFirst::No) {
        for (const engine::Ref<GameObject>& item : items) {
            if (item) {
                item->SetActive(false);
            } else if (hide == HideFirst::StopAtEmpty) {
                engine::Debug::LogWarning(std::string("CustomizationManager: the ") + slotName +
                                          " slot has an empty item; its set-up ends here");
                // Leaves before the locks are touched. In a list of three whose middle entry is
                // empty, item 0 is hidden, item 2 keeps its state, and the buttons stay as they
                // were.
                return false;
            }
        }
    }
    // Everything is locked before anything is opened, so overlay states left in the scene cannot
    // matter. With two free buttons and a saved index of 5, buttons 0, 1 and 5 end up open.
    ShowAllLocks(buttons);
    if (GameObject* worn = At(items, k)) worn->SetActive(true);
    else
        engine::Debug::LogWarning(std::string("CustomizationManager: the saved ") + slotName + " " + std::to_string(k) +
                                  " is not one of the " + std::to_string(items.size()) + " items; none is shown");
    for (int i = 0; i < freeButtons; ++i) SetLockShown(buttons, i, false);
    // Opens the worn item's button even if it lies beyond the free ones, so the player can press
    // it again without an ad. If it is a free one, this changes nothing.
    SetLockShown(buttons, k, false);
    return true;
}

void CustomizationManager::FemaleShirtStatus() {
    SetUpSlot(shirts, shirtButton, SaveKeys::FemaleShirt, HideFirst::Yes, 1, "shirt");
}

void CustomizationManager::FemalePantStatus() {
    SetUpSlot(pants, pantButton, SaveKeys::FemalePant, HideFirst::Yes, 1, "pants");
    // Pants 2 to 4 are the short ones: the bare legs show under them.
    const int k = SavedIndex(SaveKeys::FemalePant);
    // Saved pants 3 show the legs, while 1 and 5 hide them. This runs whether or not that index
    // matched an item.
    if (legsMesh) legsMesh->SetActive(k >= 2 && k <= 4);
}

void CustomizationManager::FemaleCapStatus() {
    SetUpSlot(caps, capButton, SaveKeys::FemaleCap, HideFirst::StopAtEmpty, 2, "cap");
}

void CustomizationManager::FemaleGlassesStatus() {
    SetUpSlot(glasses, glassesButton, SaveKeys::FemaleGlasses, HideFirst::StopAtEmpty, 2, "glasses");
}

void CustomizationManager::FemaleHairsStatus() {
    SetUpSlot(hairs, hairButton, SaveKeys::FemaleHair, HideFirst::StopAtEmpty, 2, "hair");
}

// One free button here, as for shirts and pants, where the other slots have two. Empty entries are
// skipped instead of ending the step.
void CustomizationManager::FemaleShoesStats() {
    SetUpSlot(shoes, shoeButton, SaveKeys::FemaleShoes, HideFirst::Yes, 1, "shoes");
}

void CustomizationManager::FemaleBagStatus() {
    SetUpSlot(bags, bagButton, SaveKeys::FemaleBag, HideFirst::StopAtEmpty, 2, "bag");
}

void CustomizationManager::FemaleHelmetStaus() {
    // When set-up stops at an empty entry, the hair stays exactly as FemaleHairsStatus left it.
    if (!SetUpSlot(helmets, helmetButton, SaveKeys::FemaleHelmet, HideFirst::StopAtEmpty, 2, "helmet")) return;
    // A helmet covers the hair; without one the saved hair is back.
    if (SavedIndex(SaveKeys::FemaleHelmet) != 0) SetAll(hairs, false);
    else if (GameObject* hair = At(hairs, SavedIndex(SaveKeys::FemaleHair))) hair->SetActive(true);
}

// Gloves, masks and watches are not hidden first, so an item that the scene starts with switched
// on stays visible beside the saved one.
void CustomizationManager::FemaleGloveStaus() {
    SetUpSlot(gloves, gloveButton, SaveKeys::FemaleGloves, HideFirst::No, 2, "gloves");
}

void CustomizationManager::FemaleMaskStatus() {
    SetUpSlot(masks, maskButton, SaveKeys::FemaleMask, HideFirst::No, 2, "mask");
}

void CustomizationManager::FemaleWatchesStatus() {
    SetUpSlot(watches, watcheButton, SaveKeys::FemaleWatch, HideFirst::No, 2, "watch");
}

// Opens weapons and never locks one, so a weapon outside these lists keeps the lock state it had
// in the scene.
void CustomizationManager::WeaponPacks() {
    for (int i : kAlwaysRifles) UnlockWeapon(rifelButton, i);
    for (int i : kAlwaysSnipers) UnlockWeapon(sniperGunButton, i);
    switch (engine::PlayerPrefs::GetInt(SaveKeys::UnlockWeapon)) {
        case kFirstWeaponPack:
            for (int i : kFirstPackRockets) UnlockWeapon(rpgButton, i);
            break;
        case kSecondWeaponPack:
            for (int i : kSecondPackPistols) UnlockWeapon(pistolButton, i);
            for (int i : kSecondPackMelee) UnlockWeapon(meleeButton, i);
            break;
        // Any other saved number leaves just the rifles and sniper rifles opened above.
        default: break;
    }
}

// Not repeatable without effect: each call while the pack is held adds the cash again, so Start
// should remain its one routine caller.
void CustomizationManager::Pcks_Rewarded() {
    if (engine::PlayerPrefs::GetInt(SaveKeys::PacksUnlock) != 1) return;
    for (int i : kBonusPackCars) SetLockShown(carButton, i, false);
    // Added at every start while the pack is held; a balance near the top stops at the largest
    // value the store holds rather than wrapping round to a debt.
    const std::int64_t cash = static_cast<std::int64_t>(engine::PlayerPrefs::GetInt(SaveKeys::TotalCash)) +
                              kPackBonusCash;
    // The sum is made in 64 bits, so it can pass INT_MAX without overflowing before min cuts it
    // back. A balance of 2147483647 therefore stays at that value after the bonus.
    engine::PlayerPrefs::SetInt(SaveKeys::TotalCash, static_cast<int>(std::min<std::int64_t>(cash, INT_MAX)));
    for (int i : kBonusPackRifles) UnlockWeapon(rifelButton, i);
}

// Publishes the object lists and the button and set-up methods by name. The strings repeat the
// members' spelling, odd forms such as "rifelButton" included, and renaming a member does not
// change its string. The helpers behind the buttons, such as Press and AskForReward, are left out.
void CustomizationManager::Reflect(engine::TypeBuilder<CustomizationManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("legsMesh", &CustomizationManager::legsMesh)
        .Field("shirts", &CustomizationManager::shirts)
        .Field("pants", &CustomizationManager::pants)
        .Field("caps", &CustomizationManager::caps)
        .Field("glasses", &CustomizationManager::glasses)
        .Field("hairs", &CustomizationManager::hairs)
        .Field("shoes", &CustomizationManager::shoes)
        .Field("bags", &CustomizationManager::bags)
        .Field("gloves", &CustomizationManager::gloves)
        .Field("watches", &CustomizationManager::watches)
        .Field("helmets", &CustomizationManager::helmets)
        .Field("masks", &CustomizationManager::masks)
        .Field("shirtButton", &CustomizationManager::shirtButton)
        .Field("pantButton", &CustomizationManager::pantButton)
        .Field("capButton", &CustomizationManager::capButton)
        .Field("glassesButton", &CustomizationManager::glassesButton)
        .Field("hairButton", &CustomizationManager::hairButton)
        .Field("shoeButton", &CustomizationManager::shoeButton)
        .Field("bagButton", &CustomizationManager::bagButton)
        .Field("gloveButton", &CustomizationManager::gloveButton)
        .Field("watcheButton", &CustomizationManager::watcheButton)
        .Field("helmetButton", &CustomizationManager::helmetButton)
        .Field("maskButton", &CustomizationManager::maskButton)
        .Field("carButton", &CustomizationManager::carButton)
        .Field("jetButton", &CustomizationManager::jetButton)
        .Field("rifelButton", &CustomizationManager::rifelButton)
        .Field("rpgButton", &CustomizationManager::rpgButton)
        .Field("sniperGunButton", &CustomizationManager::sniperGunButton)
        .Field("pistolButton", &CustomizationManager::pistolButton)
        .Field("meleeButton", &CustomizationManager::meleeButton)
        .Operation("ShirtButton", &CustomizationManager::ShirtButton)
        .Operation("PantButton", &CustomizationManager::PantButton)
        .Operation("CapButton", &CustomizationManager::CapButton)
        .Operation("GlassesButton", &CustomizationManager::GlassesButton)
        .Operation("HairButtons", &CustomizationManager::HairButtons)
        .Operation("ShoesButtons", &CustomizationManager::ShoesButtons)
        .Operation("BagButtons", &CustomizationManager::BagButtons)
        .Operation("HelmetButtons", &CustomizationManager::HelmetButtons)
        .Operation("GlovesButtons", &CustomizationManager::GlovesButtons)
        .Operation("WatchesButtons", &CustomizationManager::WatchesButtons)
        .Operation("MasksButtons", &CustomizationManager::MasksButtons)
        .Operation("CarButton", &CustomizationManager::CarButton)
        .Operation("JetButton", &CustomizationManager::JetButton)
        .Operation("RifelAdButton", &CustomizationManager::RifelAdButton)
        .Operation("RPG_AdButton", &CustomizationManager::RPG_AdButton)
        .Operation("SniperGunAdButton", &CustomizationManager::SniperGunAdButton)
        .Operation("PistolAdButton", &CustomizationManager::PistolAdButton)
        .Operation("MeleeWeaponAdButton", &CustomizationManager::MeleeWeaponAdButton)
        .Operation("FemaleShirtStatus", &CustomizationManager::FemaleShirtStatus)
        .Operation("FemalePantStatus", &CustomizationManager::FemalePantStatus)
        .Operation("FemaleCapStatus", &CustomizationManager::FemaleCapStatus)
        .Operation("FemaleGlassesStatus", &CustomizationManager::FemaleGlassesStatus)
        .Operation("FemaleHairsStatus", &CustomizationManager::FemaleHairsStatus)
        .Operation("FemaleShoesStats", &CustomizationManager::FemaleShoesStats)
        .Operation("FemaleBagStatus", &CustomizationManager::FemaleBagStatus)
        .Operation("FemaleHelmetStaus", &CustomizationManager::FemaleHelmetStaus)
        .Operation("FemaleGloveStaus", &CustomizationManager::FemaleGloveStaus)
        .Operation("FemaleMaskStatus", &CustomizationManager::FemaleMaskStatus)
        .Operation("FemaleWatchesStatus", &CustomizationManager::FemaleWatchesStatus)
        .Operation("WeaponPacks", &CustomizationManager::WeaponPacks)
        .Operation("Pcks_Rewarded", &CustomizationManager::Pcks_Rewarded);
}

}  // namespace game

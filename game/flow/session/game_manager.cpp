/*
 * Runs a gameplay session: time scale, pause and failure, timed and press-counted ads, graphics
 * and sound settings, and the player's health bonus and clothing. Start resets time, applies the
 * health bonus and may begin the ad countdown; afterwards most work arrives as button presses
 * calling the public methods. Clothing methods all go through ShowOnly, and those for the head
 * also clear the other head slots so that cap, hair and helmet do not overlap. Saved choices come
 * from PlayerPrefs, and the jet pack is read through the type registry. Scene references may be
 * empty, so they are checked before use.
 */
#include "game/flow/session/game_manager.h"

#include <cmath>

#include "ads/ads_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/quality_levels.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/sound_toggle.h"
#include "keys/save_keys.h"
#include "platform/character/equip_area.h"
#include "platform/character/shooter_manager.h"
#include "services/lab_analytics.h"

namespace game {

namespace {

// The jet-pack flight and its manager live in another part of the game and register themselves
// under these names; they are reached by name so the session does not depend on their code.
constexpr std::string_view kJetManagerType = "JetManager";
// Compared with a component's own type name as an exact string, so a type registered under another
// name is not found.
constexpr std::string_view kDroneMovementType = "DroneMovement";

// The press counters run 0, 1, 2. The first two presses only count, and the third finds
// kPressesPerAd - 1, asks for the ad and starts over at 0.
constexpr int kPressesPerAd = 3;

// Prefers a component on the object itself and searches the children only when there is none. The
// result is null when neither has one, so callers must check it.
template <class T>
T* FindOn(engine::GameObject& object) {
    if (T* own = object.GetComponent<T>()) return own;
    return object.GetComponentInChildren<T>(true);
}

}  // namespace

// The newest session takes over the reference. The HUD reads playerAnimator by name from the live
// GameManager.
void GameManager::Awake() { instance = this; }

void GameManager::OnEnable() {
    if (environment) environment->SetActive(true);
}

void GameManager::Start() {
    // The time scale is a global that PauseGame sets to 0, so it is put back here rather than
    // trusted to be 1 when a session begins.
    engine::Time::timeScale = 1.0f;
    engine::Time::targetFrameRate = 60;
    CheckPlayerHealth();
    // No in-play ads while the tutorial mission runs.
    if (engine::PlayerPrefs::GetInt(SaveKeys::Tutorial) == 1) StartAdsLoading();
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent("gameplay_screen");
    FollowMasterVolume(isSound, soundCheckImage.Get());
}

// A failed level mutes the listener from elsewhere; the pause panel's sound check follows.
void GameManager::Update() { FollowMasterVolume(isSound, soundCheckImage.Get()); }

// Picks a bonus from the save and adds it to the player's health. The listed amounts are used as
// they stand; any other saved value, such as 0 or 50, falls back to 80 when PacksUnlock is 1 and
// to nothing otherwise. The save is not changed here, so every call adds the bonus again.
void GameManager::CheckPlayerHealth() {
    const int saved = engine::PlayerPrefs::GetInt(SaveKeys::PlayerHealth);
    int bonus = 0;
    switch (saved) {
        case 20:
        case 30:
        case 40:
        case 60:
        case 80:
        case 100: bonus = saved; break;
        default: bonus = engine::PlayerPrefs::GetInt(SaveKeys::PacksUnlock) == 1 ? 80 : 0; break;
    }
    // Leaves before the controller is looked up, so a player without a bonus causes no warning
    // about a missing one.
    if (bonus == 0) return;
    krHealthController* health = player ? FindOn<krHealthController>(*player) : nullptr;
    if (!health) {
        engine::Debug::LogWarning("GameManager: no player health controller; the health bonus of " +
                                  std::to_string(bonus) + " is not added");
        return;
    }
    // The bonus is health on top of what she has: at full health a capped addition would throw the
    // whole bonus away (a bought health pack doing nothing), so the maximum grows to hold it.
    const float overflow = health->currentHealth + static_cast<float>(bonus) - static_cast<float>(health->maxHealth);
    // At 100 of 100 with a bonus of 80 the overflow is 80, and the maximum grows by that much. At
    // 50 of 100 with a bonus of 30 it is -20, and the maximum stays. Fractions round up, so an
    // overflow of 19.5 makes room for 20. This has to precede AddHealth, which would otherwise
    // meet the old cap.
    if (overflow > 0) health->ChangeMaxHealth(static_cast<int>(std::ceil(overflow)));
    health->AddHealth(bonus);
}

// One round of the in-play ad: count down, show the loading panel, report, then ask for the next
// round. It is a coroutine, so it must be started through StartAdsLoading instead of being called
// directly.
engine::Routine GameManager::adsLoading() {
    timeLeft = kAdPanelIntervalSeconds;
    // Real seconds, so the count runs on while the game is paused.
    while (timeLeft > 0.0f) {
        co_await engine::WaitForSecondsRealtime{1.0f};
        // Time is taken off in whole seconds, so an interval of 2.5 would need three waits and end
        // at -0.5.
        timeLeft -= 1.0f;
    }
    // A missing panel costs only the panel: the round is still counted and reported, and the next
    // one still starts.
    if (adsLoadindPanel) adsLoadindPanel->SetActive(true);
    else engine::Debug::LogWarning("GameManager: no ad-loading panel in the scene; the in-play ad is skipped");
    // Raised before the report, so a counter starting at 0 gives ingame_ads_1 for the first round.
    ++counter;
    Report("ingame_ads_" + std::to_string(counter));
    // Clears any negative remainder left by a fractional interval. The next round sets the full
    // interval again when it begins.
    timeLeft = 0.0f;
    StartAdsLoading();
}

// Without an ads manager this only warns, so callers such as PauseGame carry on normally.
void GameManager::showads() {
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowAds();
    else engine::Debug::LogWarning("GameManager: no AdsManager in the loaded scenes; no interstitial");
}

void GameManager::MobileButtonAd_Condition() {
    // With the counter at 0, presses one and two raise it to 1 and 2, and the third shows the ad
    // and returns it to 0.
    if (mobileButtonClick_Counter == kPressesPerAd - 1) {
        showads();
        mobileButtonClick_Counter = 0;
    } else {
        ++mobileButtonClick_Counter;
    }
}

// Counts weapon presses apart from phone presses, so two of one kind and one of the other do not
// add up to an ad.
void GameManager::WeaponButtonAd_Condition() {
    if (weaponButtonClick_Counter == kPressesPerAd - 1) {
        if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowAds();
        // Reset even when no ads manager was found, so the count starts over either way. That case
        // is passed over without a warning here.
        weaponButtonClick_Counter = 0;
    } else {
        ++weaponButtonClick_Counter;
    }
}

// Time is stopped first, and the drone is touched only while the jet pack is on. Each pause also
// asks for an ad, independently of the press counters.
void GameManager::PauseGame() {
    engine::Time::timeScale = 0.0f;
    if (pausePanel) pausePanel->SetActive(true);
    if (JetPackOn()) DroneUiDisable();
    showads();
    Report("game_pause");
}

// Mirrors PauseGame step by step, except that no ad is requested.
void GameManager::ResumeGame() {
    engine::Time::timeScale = 1.0f;
    if (pausePanel) pausePanel->SetActive(false);
    if (JetPackOn()) DroneUiEnable();
    Report("game_resume");
}

// Time is restored before the load because the pause panel may be where this was pressed, and a
// scale of 0 would carry over into the reloaded scene. Without an active scene nothing is loaded,
// but the event is still reported.
void GameManager::RestartGame() {
    engine::Time::timeScale = 1.0f;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(scene->name());
    Report("restart_game");
}

void GameManager::Home() {
    engine::Time::timeScale = 1.0f;
    // The loading panel belongs to the HUD and is looked up through its instance. With no HUD the
    // reference is empty, and the scene change goes ahead without a panel.
    engine::Ref<engine::GameObject> loading = UIManager::instance ? UIManager::instance->loadingPanel : nullptr;
    if (loading) loading->SetActive(true);
    // The panel is shown before the load and taken down again only if the load is refused, since
    // otherwise it would stay over a session that goes on. The event below is reported in both
    // cases.
    if (!engine::SceneManager::LoadScene(homeScene)) {
        // The scene manager has said why; the player stays in a usable session.
        if (loading) loading->SetActive(false);
    }
    Report("home_screen_from_gameplay");
}

// Entry point for the player's death. Only the first report starts the delay and sends the event.
void GameManager::FailPanelEnable() {
    if (failureStarted_) {
        // The death was reported again; restarting the sequence would bring the wasted panel back
        // over the fail panel.
        engine::Debug::Log("GameManager: the failure sequence already runs; the repeated death report is ignored");
        return;
    }
    // Set before the delay starts, so a second report arriving during the wait is already turned
    // away. Nothing in these methods clears it, which limits the sequence to once per GameManager.
    failureStarted_ = true;
    StartFailDelay();
    Report("game_fail");
}

// Shows the wasted panel after the first delay and replaces it with the fail panel after the
// second. These waits follow the time scale, unlike the real-time wait in adsLoading, so a pause
// holds the sequence where it is.
engine::Routine GameManager::FailDelay() {
    co_await engine::WaitForSeconds{kWastedDelaySeconds};
    if (wastedPanel) wastedPanel->SetActive(true);
    co_await engine::WaitForSeconds{kFailDelaySeconds};
    // Taken down first so the two panels are not on screen together.
    if (wastedPanel) wastedPanel->SetActive(false);
    if (failPanel) failPanel->SetActive(true);
    else engine::Debug::LogWarning("GameManager: no fail panel in the scene");
}

void GameManager::EnableDisablePhone(bool active) {
    if (playerPhone) playerPhone->SetActive(active);
}

// Keeps its own isPanelOpen flag, separate from the HUD's isEnable. Opening shows the panel;
// closing puts away the weapon in use.
void GameManager::OpenClose_GunsPanel() {
    isPanelOpen = !isPanelOpen;
    if (isPanelOpen) {
        if (gunsPanel) gunsPanel->SetActive(true);
        engine::Debug::Log(std::string("Open panel") + "True");
    } else {
        // The panel itself is hidden by the HUD's shared toggle.
        UnequipCurrentWeapon();
        engine::Debug::Log(std::string("Close panel") + "False");
    }
}

void GameManager::UnequipCurrentWeapon() {
    // Works on whichever equip area is registered as current, not on one found through the player.
    // The log line below is written whether or not there was one.
    if (platform::character::EquipArea* area = platform::character::EquipArea::current()) area->RemoveCurrentItem();
    else engine::Debug::LogWarning("GameManager: no equip area is registered; nothing to unequip");
    engine::Debug::Log("unequiped");
}

// The flag flips before the shooter is looked up, so it changes even when there is nothing to
// apply it to. The shooter receives the flag's value rather than a toggle of its own, which keeps
// the two in step.
void GameManager::Aim() {
    isAim = !isAim;
    platform::character::ShooterManager* shooter = player ? FindOn<platform::character::ShooterManager>(*player)
                                                          : nullptr;
    if (shooter) shooter->alwaysAiming = isAim;
    else engine::Debug::LogWarning("GameManager: the player has no shooter manager; always-aim is not applied");
}

// Acts only when the saved InJet value is 1. PauseGame asks JetPackOn first, so from there both
// the live manager and the save must say the jet pack is in use.
void GameManager::DroneUiDisable() {
    if (engine::PlayerPrefs::GetInt(SaveKeys::InJet) != 1) return;
    SetDroneMovementEnabled(false);
    engine::Debug::Log("Disable drone");
}

// Has the same guard as DroneUiDisable. If InJet changes between pause and resume, the movement
// component is left as the pause set it.
void GameManager::DroneUiEnable() {
    if (engine::PlayerPrefs::GetInt(SaveKeys::InJet) != 1) return;
    SetDroneMovementEnabled(true);
    engine::Debug::Log("Enable drone");
}

// Reads the manager's inJet flag through reflection: find the type, fetch its static instance,
// then read the field from that object. Any missing link counts as off and is not logged, because
// a session without a jet pack is normal.
bool GameManager::JetPackOn() {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(kJetManagerType);
    if (!type) return false;  // no jet-pack manager was ever made: the jet pack is off
    const engine::FieldInfo* instanceField = type->FindField("instance");
    // The name alone is not enough: the entry must have a static getter, since there is no object
    // yet to read an ordinary field from.
    if (!instanceField || !instanceField->getStatic) return false;
    engine::Object* manager = instanceField->getStatic().ToObject();
    const engine::FieldInfo* inJet = type->FindField("inJet");
    if (!manager || !inJet) return false;
    bool on = false;
    // ToBool returns whether the value could be converted and writes the result into on. Both must
    // be true, so a field that is not a bool counts as off.
    return inJet->get(*manager).ToBool(on) && on;
}

// Switches the first component with the matching type name and stops there. The name is compared
// instead of asking for the type, which would need its header.
void GameManager::SetDroneMovementEnabled(bool enabled) {
    if (!Droneobject) {
        engine::Debug::LogWarning("GameManager: no drone object in the scene");
        return;
    }
    for (const auto& component : Droneobject->components()) {
        if (component->type().name() != kDroneMovementType) continue;
        // Only a Behaviour can be enabled or disabled. A matching component of another kind is
        // left alone, and the search still ends without the warning below.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) behaviour->set_enabled(enabled);
        return;
    }
    engine::Debug::LogWarning("GameManager: the drone object carries no DroneMovement");
}

// Moves the player to the target's place and facing. It needs both objects and changes nothing
// when either is missing.
void GameManager::SetPlayerPosition(engine::Transform* t) {
    if (!t || !player) {
        engine::Debug::LogWarning("GameManager: SetPlayerPosition needs both a target and the player");
        return;
    }
    // Both values are copied before the player moves. If the target is a child of the player,
    // moving the player would shift it, and the rotation read afterwards could be wrong.
    const engine::Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    player->transform().set_position(position);
    player->transform().set_rotation(rotation);
    // Without this the body would carry the player back (and keep its fall speed) on the next step.
    if (engine::Rigidbody* body = player->GetComponent<engine::Rigidbody>()) {
        body->set_position(position);
        body->set_rotation(rotation);
        body->set_velocity(engine::Vector3::zero());
    }
}

void GameManager::TimeScale(float time) {
    // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
    // false, and a plain time < 0 would let it through. The isfinite test then stops infinity.
    // Zero is accepted and freezes the game.
    if (!(time >= 0.0f) || !std::isfinite(time)) {
        engine::Debug::LogError("GameManager: time scale " + std::to_string(time) + " is not 0 or more; ignored");
        return;
    }
    engine::Time::timeScale = time;
}

void GameManager::GraphicQualitySelection(int quality) {
    // Only 0, 1 and 2 are accepted. Anything else returns before a check mark, the save or the
    // engine is touched.
    if (quality < 0 || quality > 2) return;
    if (lowGraphicCheck) lowGraphicCheck->SetActive(quality == 0);
    if (medGraphicCheck) medGraphicCheck->SetActive(quality == 1);
    if (highGraphicCheck) highGraphicCheck->SetActive(quality == 2);
    // The same number is saved, marks the choice and selects the engine's quality level, so the
    // low, medium, high order must match the order of the engine's levels.
    engine::PlayerPrefs::SetInt(SaveKeys::GraphicsSettings, quality);
    engine::QualityLevels::Set(quality);
}

// The flag, the check image and the listener's volume change together. Update makes the flag
// follow the master volume every frame, so changing the flag without the volume would not last.
void GameManager::SoundOnOff() {
    isSound = !isSound;
    if (soundCheckImage) soundCheckImage->SetActive(isSound);
    engine::AudioListener::volume = isSound ? 1.0f : 0.0f;
}

// Shows one item of a slot and hides the rest. False means the index was refused and nothing
// changed, so callers stop there instead of altering other slots. With five items, indexes 0 to 4
// are valid and 5 is refused; an empty slot refuses every index.
bool GameManager::ShowOnly(std::vector<engine::Ref<engine::GameObject>>& slot, int index, const char* slotName) {
    if (index < 0 || index >= static_cast<int>(slot.size())) {
        // A bad index from a button or a save leaves her dressed as she is rather than bare.
        engine::Debug::LogWarning(std::string("GameManager: no ") + slotName + " item " + std::to_string(index) +
                                  " (the slot has " + std::to_string(slot.size()) + "); nothing changes");
        return false;
    }
    // Empty entries are skipped. Choosing one still hides the others and returns true, so callers
    // may not assume that the chosen reference is set.
    for (int i = 0; i < static_cast<int>(slot.size()); ++i)
        if (slot[static_cast<std::size_t>(i)]) slot[static_cast<std::size_t>(i)]->SetActive(i == index);
    return true;
}

void GameManager::ShirtCustomization(int index) {
    if (!ShowOnly(shirts, index, "shirt")) return;
    const engine::Ref<engine::GameObject>& chosen = shirts[static_cast<std::size_t>(index)];
    // The index is already known to be in range here, but the entry itself may be empty, hence the
    // null text.
    engine::Debug::Log(std::string(40, '-') + (chosen ? chosen->ToString() : std::string("null")));
}

void GameManager::PentCustomization(int index) {
    if (!ShowOnly(pents, index, "pent")) return;
    // Pants 2 to 4 are the short ones: the bare legs show under them.
    if (femaleLegsMesh) femaleLegsMesh->SetActive(index >= 2 && index <= 4);
}

// Item 0 stands for no cap, which brings the saved hair back. Any other cap hides the full hairs
// and shows capHairs, the hair made to go with a cap.
void GameManager::CapCustomization(int index) {
    if (!ShowOnly(caps, index, "cap")) return;
    // Cleared for every cap, item 0 included. If the saved hair index turns out to be invalid, the
    // hair worn before does not remain.
    SetAll(hairs, false);
    SetAll(helmets, false);
    if (index == 0) {
        if (capHairs) capHairs->SetActive(false);
        ShowSavedHair();
    } else if (capHairs) {
        capHairs->SetActive(true);
    }
}

// A chosen hair takes the head for itself: caps, the hair that goes with them and helmets are all
// hidden. A refused index returns first, so the current headgear stays on.
void GameManager::HairsCustomization(int index) {
    if (!ShowOnly(hairs, index, "hair")) return;
    DisableHats();
    DisableHelmets();
}

void GameManager::HelmetCustomization(int index) {
    if (!ShowOnly(helmets, index, "helmet")) return;
    // Item 0 stands for no helmet and brings back the saved hair; any other helmet covers the
    // head, so the hairs are hidden.
    if (index != 0) DisableHairs();
    else ShowSavedHair();
    // Needed in both cases, because ShowSavedHair does not touch the caps or capHairs.
    DisableHats();
}

// These six slots have no effect on any other, so the result of ShowOnly can be ignored.
void GameManager::GlassesCustomization(int index) { ShowOnly(glasses, index, "glasses"); }
void GameManager::ShoesCustomization(int index) { ShowOnly(shoes, index, "shoes"); }
void GameManager::BagCustomization(int index) { ShowOnly(bags, index, "bag"); }
void GameManager::GlovesCustomization(int index) { ShowOnly(gloves, index, "gloves"); }
void GameManager::WatcheCustomization(int index) { ShowOnly(watches, index, "watch"); }
void GameManager::MaskCustomization(int index) { ShowOnly(masks, index, "mask"); }

// Hides every entry, item 0 included, and does not bring the saved hair back as choosing item 0 of
// a cap or helmet does.
void GameManager::DisableHairs() { SetAll(hairs, false); }
void GameManager::DisableHelmets() { SetAll(helmets, false); }

// capHairs is only meant to be seen under a cap, so it goes whenever the caps go.
void GameManager::DisableHats() {
    SetAll(caps, false);
    if (capHairs) capHairs->SetActive(false);
}

// The hair she chose on the character-selection screen comes back when the head is bare again;
// it is shown alone, so a hair picked during play does not stay on beside it.
void GameManager::ShowSavedHair() {
    const int saved = engine::PlayerPrefs::GetInt(SaveKeys::FemaleHair);
    // The index comes from the save and is checked before it is used on the list: with 12 hairs, 0
    // to 11 are accepted. The return comes before any hair is changed.
    if (saved < 0 || saved >= static_cast<int>(hairs.size())) {
        engine::Debug::LogWarning("GameManager: the saved hair " + std::to_string(saved) + " is not one of the " +
                                  std::to_string(hairs.size()) + " hairs; the head stays bare");
        return;
    }
    SetAll(hairs, false);
    if (hairs[static_cast<std::size_t>(saved)]) hairs[static_cast<std::size_t>(saved)]->SetActive(true);
}

// Applies one state to a whole slot and skips empty entries, so a list with gaps can be passed as
// it is.
void GameManager::SetAll(std::vector<engine::Ref<engine::GameObject>>& slot, bool shown) {
    for (const engine::Ref<engine::GameObject>& item : slot)
        if (item) item->SetActive(shown);
}

void GameManager::Report(const std::string& event) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(event);
    else engine::Debug::Log(event);  // no analytics in this run; the log still shows the moment
}

// Registers fields and operations under the names that other code uses to reach them; the HUD's
// lookup of playerAnimator depends on this, so renaming an entry breaks it without a compile
// error. The two coroutines are registered as actions that start them, since merely calling one
// would not schedule it. The FailDelay action goes straight to StartFailDelay and does not pass
// the failureStarted_ check in FailPanelEnable.
void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("homeScene", &GameManager::homeScene)
        .Field("cheatCodeNumber", &GameManager::cheatCodeNumber)
        .Field("cheatCodeList", &GameManager::cheatCodeList)
        .Field("cars", &GameManager::cars)
        .Field("helicopter", &GameManager::helicopter)
        .Field("bikes", &GameManager::bikes)
        .Field("tractors", &GameManager::tractors)
        .Field("otherVehicles", &GameManager::otherVehicles)
        .Field("shirts", &GameManager::shirts)
        .Field("pents", &GameManager::pents)
        .Field("caps", &GameManager::caps)
        .Field("hairs", &GameManager::hairs)
        .Field("shoes", &GameManager::shoes)
        .Field("watches", &GameManager::watches)
        .Field("masks", &GameManager::masks)
        .Field("glasses", &GameManager::glasses)
        .Field("gloves", &GameManager::gloves)
        .Field("helmets", &GameManager::helmets)
        .Field("bags", &GameManager::bags)
        .Field("capHairs", &GameManager::capHairs)
        .Field("femaleLegsMesh", &GameManager::femaleLegsMesh)
        .Field("Droneobject", &GameManager::Droneobject)
        .Field("playerAnimator", &GameManager::playerAnimator)
        .Field("playerPhone", &GameManager::playerPhone)
        .Field("environment", &GameManager::environment)
        .Field("player", &GameManager::player)
        .Field("spawnPos", &GameManager::spawnPos)
        .Field("pausePanel", &GameManager::pausePanel)
        .Field("failPanel", &GameManager::failPanel)
        .Field("gunsPanel", &GameManager::gunsPanel)
        .Field("wastedPanel", &GameManager::wastedPanel)
        .Field("spawnCar", &GameManager::spawnCar)
        .Field("lowGraphicCheck", &GameManager::lowGraphicCheck)
        .Field("medGraphicCheck", &GameManager::medGraphicCheck)
        .Field("highGraphicCheck", &GameManager::highGraphicCheck)
        .Field("soundCheckImage", &GameManager::soundCheckImage)
        .Field("timeLeft", &GameManager::timeLeft)
        .Field("counter", &GameManager::counter)
        .Field("adsLoadindPanel", &GameManager::adsLoadindPanel)
        .Field("isPanelOpen", &GameManager::isPanelOpen)
        .Field("isAim", &GameManager::isAim)
        .Field("mobileButtonClick_Counter", &GameManager::mobileButtonClick_Counter)
        .Field("weaponButtonClick_Counter", &GameManager::weaponButtonClick_Counter)
        .Field("isSound", &GameManager::isSound)
        .Static("instance", [] { return instance; })
        .Operation("CheckPlayerHealth", &GameManager::CheckPlayerHealth)
        .Action("adsLoading", [](GameManager& g) { g.StartAdsLoading(); })
        .Operation("showads", &GameManager::showads)
        .Operation("MobileButtonAd_Condition", &GameManager::MobileButtonAd_Condition)
        .Operation("WeaponButtonAd_Condition", &GameManager::WeaponButtonAd_Condition)
        .Operation("PauseGame", &GameManager::PauseGame)
        .Operation("ResumeGame", &GameManager::ResumeGame)
        .Operation("RestartGame", &GameManager::RestartGame)
        .Operation("Home", &GameManager::Home)
        .Operation("FailPanelEnable", &GameManager::FailPanelEnable)
        .Action("FailDelay", [](GameManager& g) { g.StartFailDelay(); })
        .Operation("EnableDisablePhone", &GameManager::EnableDisablePhone)
        .Operation("OpenClose_GunsPanel", &GameManager::OpenClose_GunsPanel)
        .Operation("UnequipCurrentWeapon", &GameManager::UnequipCurrentWeapon)
        .Operation("Aim", &GameManager::Aim)
        .Operation("DroneUiDisable", &GameManager::DroneUiDisable)
        .Operation("DroneUiEnable", &GameManager::DroneUiEnable)
        .Operation("SetPlayerPosition", &GameManager::SetPlayerPosition)
        .Operation("TimeScale", &GameManager::TimeScale)
        .Operation("GraphicQualitySelection", &GameManager::GraphicQualitySelection)
        .Operation("SoundOnOff", &GameManager::SoundOnOff)
        .Operation("ShirtCustomization", &GameManager::ShirtCustomization)
        .Operation("PentCustomization", &GameManager::PentCustomization)
        .Operation("CapCustomization", &GameManager::CapCustomization)
        .Operation("GlassesCustomization", &GameManager::GlassesCustomization)
        .Operation("HairsCustomization", &GameManager::HairsCustomization)
        .Operation("ShoesCustomization", &GameManager::ShoesCustomization)
        .Operation("BagCustomization", &GameManager::BagCustomization)
        .Operation("HelmetCustomization", &GameManager::HelmetCustomization)
        .Operation("GlovesCustomization", &GameManager::GlovesCustomization)
        .Operation("WatcheCustomization", &GameManager::WatcheCustomization)
        .Operation("MaskCustomization", &GameManager::MaskCustomization)
        .Operation("DisableHairs", &GameManager::DisableHairs)
        .Operation("DisableHelmets", &GameManager::DisableHelmets)
        .Operation("DisableHats", &GameManager::DisableHats)
        .Operation("SelectCar", &GameManager::SelectCar)
        .Operation("SpwanCar", &GameManager::SpwanCar)
        .Operation("LeaveMeAlone_Cheat", &GameManager::LeaveMeAlone_Cheat);
}

}  // namespace game

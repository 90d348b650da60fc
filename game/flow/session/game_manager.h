#pragma once
// GameManager: the gameplay scene's session controller. On its first update it sets the clock
// going (time scale 1, 60 frames a second), adds the saved health bonus to the player and, once
// the tutorial is done, starts the in-play ad timer (a panel every 150 real seconds, paused or
// not). It pauses, resumes, restarts and leaves the level, runs the failure sequence (wasted panel
// after 1.5 s of game time, fail panel 3 s later), shows an interstitial on every third press of
// the phone and of the weapon button (counted apart), toggles the weapon panel, always-aim, the
// graphics quality and the sound, and freezes the jet-pack flight while paused. It also holds the
// vehicle templates and the code table the phone's garage and dialler deliver them by, and runs
// the leave-me-alone code (game_manager_vehicles.cpp).
//
// Invariants:
// - `instance` is the newest GameManager created; other components reach the session through it.
// - One failure sequence per session: a death reported again while the sequence runs, or after
//   the fail panel is up, starts nothing new (the fail panel would otherwise flicker back to the
//   wasted panel).
// - The press counters never exceed 2 between presses; the ad timer's successor is started only
//   as the last step of the running one, so exactly one timer runs.
// - Every scene-object field may be left empty by a scene: an empty one is skipped with a warning
//   where it matters rather than failing the whole operation.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/flow/session/vehicle_code_table.h"

namespace game {

class GameManager : public engine::Behaviour {
public:
    static constexpr float kAdPanelIntervalSeconds = 150.0f;  // real seconds between ad panels
    static constexpr float kWastedDelaySeconds = 1.5f;        // game seconds, death to wasted panel
    static constexpr float kFailDelaySeconds = 3.0f;          // game seconds, wasted to fail panel

    std::string homeScene;
    // The vehicle code table's state.
    std::string cheatCodeNumber;
    std::vector<std::string> cheatCodeList;
    // Vehicle templates that can be spawned.
    std::vector<engine::Ref<engine::GameObject>> cars;
    std::vector<engine::Ref<engine::GameObject>> helicopter;
    std::vector<engine::Ref<engine::GameObject>> bikes;
    std::vector<engine::Ref<engine::GameObject>> tractors;
    std::vector<engine::Ref<engine::GameObject>> otherVehicles;
    // The wardrobe: items on the player model, one list per slot.
    std::vector<engine::Ref<engine::GameObject>> shirts;
    std::vector<engine::Ref<engine::GameObject>> pents;
    std::vector<engine::Ref<engine::GameObject>> caps;
    std::vector<engine::Ref<engine::GameObject>> hairs;
    std::vector<engine::Ref<engine::GameObject>> shoes;
    std::vector<engine::Ref<engine::GameObject>> watches;
    std::vector<engine::Ref<engine::GameObject>> masks;
    std::vector<engine::Ref<engine::GameObject>> glasses;
    std::vector<engine::Ref<engine::GameObject>> gloves;
    std::vector<engine::Ref<engine::GameObject>> helmets;
    std::vector<engine::Ref<engine::GameObject>> bags;
    engine::Ref<engine::GameObject> capHairs;
    engine::Ref<engine::GameObject> femaleLegsMesh;
    // Carries the jet-pack flight component (DroneMovement).
    engine::Ref<engine::GameObject> Droneobject;
    engine::Ref<engine::Animator> playerAnimator;  // "PickPhone" and "PhoneCall" are driven elsewhere
    engine::Ref<engine::GameObject> playerPhone;
    engine::Ref<engine::GameObject> environment;
    // The player character: carries the health controller and the shooter manager.
    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> spawnPos;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> gunsPanel;
    engine::Ref<engine::GameObject> wastedPanel;
    engine::Ref<engine::GameObject> spawnCar;  // the vehicle spawned last
    engine::Ref<engine::GameObject> lowGraphicCheck;
    engine::Ref<engine::GameObject> medGraphicCheck;
    engine::Ref<engine::GameObject> highGraphicCheck;
    engine::Ref<engine::GameObject> soundCheckImage;
    float timeLeft = 0.0f;  // real seconds to the next in-play ad panel
    int counter = 0;        // in-play ad panels shown this session
    engine::Ref<engine::GameObject> adsLoadindPanel;
    bool isPanelOpen = false;
    bool isAim = false;
    int mobileButtonClick_Counter = 0;
    int weaponButtonClick_Counter = 0;
    bool isSound = false;

    static inline engine::Ref<GameManager> instance;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void CheckPlayerHealth();
    engine::Routine adsLoading();
    void showads();
    void MobileButtonAd_Condition();
    void WeaponButtonAd_Condition();
    void PauseGame();
    void ResumeGame();
    void RestartGame();
    void Home();
    void FailPanelEnable();
    engine::Routine FailDelay();
    void EnableDisablePhone(bool active);
    void OpenClose_GunsPanel();
    void UnequipCurrentWeapon();
    void Aim();
    void DroneUiDisable();
    void DroneUiEnable();
    // The player takes T's position and rotation; its Rigidbody is moved too, so the next physics
    // step does not pull it back.
    void SetPlayerPosition(engine::Transform* t);
    void TimeScale(float time);
    void GraphicQualitySelection(int quality);
    void SoundOnOff();

    // Wardrobe: show item INDEX of the slot and hide the slot's other items; caps, hairs and
    // helmets also take each other off, and short pants (2 to 4) show the bare legs. Nothing here
    // writes the saved wardrobe: a change made during play lasts for the scene.
    void ShirtCustomization(int index);
    void PentCustomization(int index);
    void CapCustomization(int index);
    void GlassesCustomization(int index);
    void HairsCustomization(int index);
    void ShoesCustomization(int index);
    void BagCustomization(int index);
    void HelmetCustomization(int index);
    void GlovesCustomization(int index);
    void WatcheCustomization(int index);
    void MaskCustomization(int index);
    void DisableHairs();
    void DisableHelmets();
    void DisableHats();  // the caps and the short hair worn under them

    // Vehicles. SelectCar is the garage's way (button CHEATCODE's entry of cheatCodeList), SpwanCar
    // runs the code table's entry for the code CHEAT (four digits as text: "0123" is not "123")
    // and logs "cheatcode" + CHEAT for every code, matched or not. A vehicle is a copy of its
    // template at a spawn point drawn from the game's seeded Random; earlier ones stay.
    void SelectCar(int cheatCode);
    void SpwanCar(const std::string& cheat);
    void LeaveMeAlone_Cheat();

    // The code table SpwanCar matches against, and the dialler too: the shipped one until the
    // scene hands over the one read from its data file.
    VehicleCodeTable vehicleCodes = VehicleCodeTable::Default();
    // The template array an action spawns from; null for the leave-me-alone action.
    std::vector<engine::Ref<engine::GameObject>>* TemplatesFor(VehicleCodeAction action);

    // Whether the failure sequence has started this session.
    bool failureStarted() const { return failureStarted_; }

    static void Reflect(engine::TypeBuilder<GameManager>& t);

private:
    void StartAdsLoading() { StartCoroutine(adsLoading()); }
    void StartFailDelay() { StartCoroutine(FailDelay()); }
    // Whether the jet pack is on, asked of the jet-pack manager through the type registry.
    static bool JetPackOn();
    void SetDroneMovementEnabled(bool enabled);
    // Shows item INDEX of SLOT alone; answers false (and changes nothing) for an index out of range.
    bool ShowOnly(std::vector<engine::Ref<engine::GameObject>>& slot, int index, const char* slotName);
    static void SetAll(std::vector<engine::Ref<engine::GameObject>>& slot, bool shown);
    void ShowSavedHair();
    static void Report(const std::string& event);

    bool failureStarted_ = false;
};

}  // namespace game

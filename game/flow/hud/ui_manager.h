#pragma once
// UIManager: the gameplay scene's heads-up display and in-game phone. It lights the wanted stars
// and the police light, shows the mission-complete panel, toggles the weapon inventory panel,
// scales the on-screen controls in and out, turns the sky, shows a hint overlay after a while,
// and walks the phone's panels (home menu, wardrobe slots, garage categories, dialler).
//
// Invariants:
// - `isEnable` is one toggle shared by the phone and the weapon panel: pressing either button
//   flips it, so pressing one after the other completes the first one's closing half.
// - The back button hides exactly one phone panel and shows exactly one (or does nothing); on
//   the home menu it closes the phone.
// - The hint overlay counts real seconds, so it appears while the game is paused too; starting
//   the count again replaces the running count.
// - `instance` is the newest UIManager created. Every panel field may be left empty by a scene:
//   an empty panel is skipped rather than failing the whole operation.

#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class UIManager : public engine::Behaviour {
public:
    // Seconds of real time before the hint overlay is shown.
    static constexpr float kHintDelaySeconds = 20.0f;

    float skyBoxRotationSpeed = 1.0f;
    engine::Ref<engine::Text> callingText;
    engine::Ref<engine::GameObject> loadingPanel;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::GameObject> gunsInventoryBtn;
    engine::Ref<engine::GameObject> weaponPanel;
    engine::Ref<engine::GameObject> mobilePanel;
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::GameObject> garagePanel;
    engine::Ref<engine::GameObject> outfitPanel;
    engine::Ref<engine::GameObject> dialPanel;
    // Wardrobe slot panels.
    engine::Ref<engine::GameObject> shirtsPanel;
    engine::Ref<engine::GameObject> pentPanel;
    engine::Ref<engine::GameObject> capPanel;
    engine::Ref<engine::GameObject> hairPanel;
    engine::Ref<engine::GameObject> shoesPanel;
    engine::Ref<engine::GameObject> watchPanel;
    engine::Ref<engine::GameObject> maskPanel;
    engine::Ref<engine::GameObject> glassesPanel;
    engine::Ref<engine::GameObject> glovesPanel;
    engine::Ref<engine::GameObject> helmetPanel;
    engine::Ref<engine::GameObject> bagsPanel;
    // Vehicle category panels.
    engine::Ref<engine::GameObject> carsPanel;
    engine::Ref<engine::GameObject> bikesPanel;
    engine::Ref<engine::GameObject> jeepsPanel;
    engine::Ref<engine::GameObject> tractorPanel;
    engine::Ref<engine::GameObject> helicopterPanel;
    engine::Ref<engine::GameObject> othersPanel;
    engine::Ref<engine::GameObject> policelight;
    engine::Ref<engine::GameObject> missionCompletedPanel;
    bool isEnable = false;
    engine::Ref<engine::GameObject> infoObjects;
    engine::Ref<engine::Component> playerControl;

    static inline engine::Ref<UIManager> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void infoIcon();
    void RotateSkybox();

    void CivilianKilled_Star(int numberOfStars);
    void StreetPoliceKilled_Star();
    void PoliceSquadKilling_Star();
    void SpecialSquadKilling();
    void PoliceLight(int temp);
    void Tut_MissionPanels();

    void EnablePhone();
    void EnableDisableGunsInventory();
    void EnableJetPack();

    void OpenPhoneMenu();
    void SetActiveCustomizationPanel(engine::GameObject* activePanel, const std::string& analyticsEventName);
    void SetActivePanel(engine::GameObject* panel);
    void SetInactivePanels(std::span<const engine::Ref<engine::GameObject>> panels);

    void OpenGaragePanel();
    void OpenDiallerPanel();
    void OpenOutfitPanel();
    void CarsPanel();
    void BikesPanel();
    void JeepsPanel();
    void TractorsPanel();
    void OthersPanel();
    void HelicopterPanel();

    void OpenShirtsPanel();
    void OpenPentsPanel();
    void OpenCapsPanel();
    void OpenHairsPanel();
    void OpenShoesPanel();
    void OpenWatchPanel();
    void OpenMaskPanel();
    void OpenGlassesPanel();
    void OpenGlovesPanel();
    void OpenHelmetPanel();
    void OpenBagsPanel();

    void MenuBackButton();
    void CheckBackState();
    void GameplayUI(int temp);

    static void Reflect(engine::TypeBuilder<UIManager>& t);

private:
    engine::Routine ShowInfo();
    void RestartHint();
    void SetPickPhone(bool value);
    void ShowStars(int count);

    engine::Coroutine hint_;
};

}  // namespace game

#include "scenes/gameplay/hud_builder.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/hud/registry_lookup.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/tutorial/on_enable_event.h"
#include "scenes/gameplay/controls_builder.h"
#include "scenes/player/player_builder.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr engine::Color kShade{0, 0, 0, 0.72f};
constexpr engine::Color kStarGold{1.0f, 0.82f, 0.2f, 1};
constexpr engine::Color kPoliceRed{0.95f, 0.1f, 0.2f, 0.3f};
constexpr engine::Color kLock{0, 0, 0, 0.6f};

// Session buttons reach GameManager and LevelsManager by their registered names: the HUD does not
// depend on the session's library, and a scene without them gets one warning per button.
void BindByName(engine::Button& button, const char* typeName, const char* operation) {
    button.AddListener([typeName, operation] { game::hud::InvokeByName(typeName, operation); });
}

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* ScreenPanel(GameObject& parent, const std::string& name, engine::Color color) {
    GameObject* panel = Fill(parent, name);
    Panel(*panel, color);
    return panel;
}

// The lock overlay goes second, after the button's "Label": the unlock rules find it there.
void AddLockOverlay(GameObject& button) {
    GameObject* lock = Fill(button, "Lock");
    Panel(*lock, kLock)->raycastTarget = false;
    lock->SetActive(false);
}

// A row of item buttons "Item0".."ItemN" across the middle of PANEL.
void ItemButtons(GameObject& panel, const std::string& title) {
    Label(panel, "Title", title, {360, 40}, {0, 150}, 26, palette::kText, true);
    for (int i = 0; i < hud::kPhoneItemCount; ++i) {
        const float x = -150.0f + 100.0f * static_cast<float>(i);
        engine::Button* item = MakeButton(panel, "Item" + std::to_string(i), std::to_string(i + 1), {0.5f, 0.5f},
                                          {90, 90}, {x, 20}, palette::kViolet);
        AddLockOverlay(item->gameObject());
    }
}

// A column of buttons down PANEL, each opening something through the UIManager.
engine::Button* MenuButton(GameObject& panel, UIManager& ui, const std::string& name, const std::string& text, int row,
                           const std::string& operation) {
    engine::Button* button = MakeButton(panel, name, text, {0.5f, 1}, {300, 34},
                                        {0, -70.0f - 38.0f * static_cast<float>(row)});
    Bind(*button, ui, operation);
    return button;
}

void BuildStars(GameObject& hud, UIManager& ui) {
    GameObject* row = Widget(hud, "Stars", {0.5f, 1}, {40.0f * hud::kStarCount, 36}, {0, -28});
    for (int i = 0; i < hud::kStarCount; ++i) {
        GameObject* star = Widget(*row, "Star" + std::to_string(i), {0, 0.5f}, {32, 32},
                                  {20.0f + 40.0f * static_cast<float>(i), 0});
        Panel(*star, kStarGold)->raycastTarget = false;
        ui.stars.push_back(Hidden(star));
    }
    GameObject* light = ScreenPanel(hud, "PoliceLight", kPoliceRed);
    light->GetComponent<engine::Image>()->raycastTarget = false;
    ui.policelight = Hidden(light);
}

// The player's four gun buttons move from her own HUD into the weapon panel, keeping their slots
// and listeners; each gets the lock overlay the other item buttons have.
void BuildWeapons(GameObject& hud, GameObject& playerHud, UIManager& ui) {
    engine::Button* toggle = MakeButton(hud, "GunsInventoryButton", "Guns", {1, 1}, {120, 44}, {-330, -150},
                                        palette::kViolet);
    Bind(*toggle, ui, "EnableDisableGunsInventory");
    BindByName(*toggle, "GameManager", "WeaponButtonAd_Condition");
    ui.gunsInventoryBtn = &toggle->gameObject();

    // Under the row of the phone and guns buttons, clear of the pause and info buttons.
    GameObject* panel = Widget(hud, "WeaponPanel", {1, 1}, {520, 64}, {-280, -232});
    Panel(*panel, palette::kPanel);
    ui.weaponPanel = panel;
    if (engine::Transform* weapons = playerHud.transform().Find("Weapons")) {
        while (weapons->childCount() > 0) {
            engine::Transform* gun = weapons->GetChild(0);
            gun->SetParent(&panel->transform(), false);
            AddLockOverlay(gun->gameObject());
        }
        engine::Destroy(&weapons->gameObject());
    }
    panel->SetActive(false);
}

void BuildPhone(GameObject& hud, UIManager& ui) {
    engine::Button* phoneButton = MakeButton(hud, "PhoneButton", "Phone", {1, 1}, {120, 44}, {-460, -150});
    Bind(*phoneButton, ui, "EnablePhone");
    BindByName(*phoneButton, "GameManager", "MobileButtonAd_Condition");

    GameObject* phone = Widget(hud, "Phone", {0.5f, 0.5f}, {420, 600}, {0, 0});
    Panel(*phone, palette::kNight);
    ui.mobilePanel = phone;
    ui.callingText = Label(*phone, "CallingText", "", {380, 30}, {0, 270}, 20);

    GameObject* home = Fill(*phone, "HomePanel", 20);
    ui.menuPanel = home;
    MenuButton(*home, ui, "WardrobeButton", "Wardrobe", 0, "OpenOutfitPanel");
    MenuButton(*home, ui, "GarageButton", "Garage", 1, "OpenGaragePanel");
    MenuButton(*home, ui, "DiallerButton", "Dialler", 2, "OpenDiallerPanel");

    GameObject* outfit = Hidden(Fill(*phone, "OutfitPanel", 20));
    ui.outfitPanel = outfit;
    const char* wardrobeOpeners[] = {"OpenShirtsPanel", "OpenPentsPanel",  "OpenCapsPanel", "OpenHairsPanel",
                                     "OpenShoesPanel",  "OpenWatchPanel",  "OpenMaskPanel", "OpenGlassesPanel",
                                     "OpenGlovesPanel", "OpenHelmetPanel", "OpenBagsPanel"};
    engine::Ref<GameObject>* wardrobeFields[] = {&ui.shirtsPanel, &ui.pentPanel,   &ui.capPanel,  &ui.hairPanel,
                                                 &ui.shoesPanel,  &ui.watchPanel,  &ui.maskPanel, &ui.glassesPanel,
                                                 &ui.glovesPanel, &ui.helmetPanel, &ui.bagsPanel};
    for (std::size_t i = 0; i < hud::kWardrobePanels.size(); ++i) {
        const std::string panelName(hud::kWardrobePanels[i].panel);
        const std::string buttonName(hud::kWardrobePanels[i].button);
        const std::string title = panelName.substr(0, panelName.size() - 5);  // without "Panel"
        MenuButton(*outfit, ui, buttonName, title, static_cast<int>(i), wardrobeOpeners[i]);
        GameObject* slot = Fill(*phone, panelName, 20);
        ItemButtons(*slot, title);
        *wardrobeFields[i] = Hidden(slot);
    }

    GameObject* garage = Hidden(Fill(*phone, "GaragePanel", 20));
    ui.garagePanel = garage;
    const char* garageOpeners[] = {"CarsPanel",     "BikesPanel",      "JeepsPanel",
                                   "TractorsPanel", "HelicopterPanel", "OthersPanel"};
    engine::Ref<GameObject>* garageFields[] = {&ui.carsPanel,    &ui.bikesPanel,      &ui.jeepsPanel,
                                               &ui.tractorPanel, &ui.helicopterPanel, &ui.othersPanel};
    for (std::size_t i = 0; i < hud::kGaragePanels.size(); ++i) {
        const std::string panelName(hud::kGaragePanels[i].panel);
        const std::string title = panelName.substr(0, panelName.size() - 5);
        MenuButton(*garage, ui, std::string(hud::kGaragePanels[i].button), title, static_cast<int>(i),
                   garageOpeners[i]);
        GameObject* category = Fill(*phone, panelName, 20);
        ItemButtons(*category, title);
        *garageFields[i] = Hidden(category);
    }

    // The dialler's keypad and its code table come with the vehicle codes; the panel is here so
    // the back button and the home menu already work with it.
    GameObject* dial = Hidden(Fill(*phone, "DialPanel", 20));
    Label(*dial, "Title", "Dialler", {360, 40}, {0, 150}, 26, palette::kText, true);
    ui.dialPanel = dial;

    Bind(*MakeButton(*phone, "BackButton", "Back", {0, 0}, {120, 40}, {80, 30}, palette::kPanel), ui, "MenuBackButton");
    Bind(*MakeButton(*phone, "HomeButton", "Home", {1, 0}, {120, 40}, {-80, 30}, palette::kPanel), ui, "OpenPhoneMenu");
    phone->SetActive(false);
}

void BuildPauseButton(GameObject& hud) {
    BindByName(*MakeButton(hud, "PauseButton", "II", {0, 1}, {56, 44}, {560, -40}, palette::kPanel), "GameManager",
               "PauseGame");
}

void BuildSessionPanels(GameObject& hud, UIManager& ui) {
    GameObject* pause = ScreenPanel(hud, "PausePanel", kShade);
    Label(*pause, "Title", "PAUSED", {500, 80}, {0, 160}, 56, palette::kText, true);
    BindByName(*MakeButton(*pause, "ResumeButton", "Resume", {0.5f, 0.5f}, {260, 56}, {0, 40}), "GameManager",
               "ResumeGame");
    BindByName(*MakeButton(*pause, "RestartButton", "Restart", {0.5f, 0.5f}, {260, 56}, {0, -30}), "GameManager",
               "RestartGame");
    BindByName(*MakeButton(*pause, "HomeButton", "Home", {0.5f, 0.5f}, {260, 56}, {0, -100}), "GameManager", "Home");
    Hidden(pause);

    GameObject* wasted = ScreenPanel(hud, "WastedPanel", {0.3f, 0, 0, 0.5f});
    Label(*wasted, "Title", "WASTED", {600, 120}, {0, 0}, 96, palette::kPink, true);
    Hidden(wasted);

    GameObject* fail = ScreenPanel(hud, "FailPanel", kShade);
    Label(*fail, "Title", "MISSION FAILED", {700, 80}, {0, 140}, 56, palette::kPink, true);
    BindByName(*MakeButton(*fail, "RestartButton", "Restart", {0.5f, 0.5f}, {260, 56}, {0, 0}), "GameManager",
               "RestartGame");
    BindByName(*MakeButton(*fail, "HomeButton", "Home", {0.5f, 0.5f}, {260, 56}, {0, -70}), "GameManager", "Home");
    Hidden(fail);

    GameObject* complete = ScreenPanel(hud, "MissionCompletePanel", kShade);
    Label(*complete, "Title", "MISSION COMPLETE", {700, 80}, {0, 140}, 56, palette::kCyan, true);
    BindByName(*MakeButton(*complete, "NextButton", "Next", {0.5f, 0.5f}, {260, 56}, {0, 40}), "LevelsManager", "next");
    BindByName(*MakeButton(*complete, "RestartButton", "Restart", {0.5f, 0.5f}, {260, 56}, {0, -30}), "GameManager",
               "RestartGame");
    BindByName(*MakeButton(*complete, "HomeButton", "Home", {0.5f, 0.5f}, {260, 56}, {0, -100}), "GameManager", "Home");
    ui.missionCompletedPanel = Hidden(complete);

    // The session shows this panel every so often; its countdown then hides it again and asks the
    // session for the interstitial.
    GameObject* adsLoading = Hidden(ScreenPanel(hud, "AdsLoadingPanel", kShade));
    Label(*adsLoading, "Title", "Ad starting in", {500, 50}, {0, 40}, 32);
    auto* countdown = adsLoading->AddComponent<OnEnableEvent>();
    countdown->loadText = Label(*adsLoading, "LoadText", "3", {200, 80}, {0, -30}, 64, palette::kText, true);
    countdown->onEnableThis.Add([] { game::hud::InvokeByName("GameManager", "showads"); });

    GameObject* loading = ScreenPanel(hud, "LoadingPanel", palette::kNight);
    Label(*loading, "Title", "Loading...", {500, 60}, {0, 0}, 40, palette::kText, true);
    ui.loadingPanel = Hidden(loading);
}

void BuildHint(GameObject& hud, UIManager& ui) {
    Bind(*MakeButton(hud, "InfoButton", "i", {0, 1}, {44, 44}, {620, -40}, palette::kPanel), ui, "infoIcon");
    GameObject* info = Widget(hud, "InfoObjects", {0.5f, 0}, {640, 70}, {0, 200});
    Panel(*info, palette::kPanel)->raycastTarget = false;
    Label(*info, "Text", "Press the phone for wardrobe, garage and dialler", {620, 60}, {0, 0}, 22);
    ui.infoObjects = Hidden(info);
}

}  // namespace

GameObject* BuildGameplayHud(GameObject& player) {
    if (!engine::RenderSettings::skybox)
        engine::RenderSettings::skybox = engine::RenderSettings::CreateGradientSkybox();

    GameObject* playerHud = BuildPlayerHud(player);
    GameObject* hud = MakeCanvas("GameplayHud", hud::kGameplayHudOrder);
    auto* ui = hud->AddComponent<UIManager>();

    // In drawing order: the buttons always on screen, then the phone over them, then the panels
    // that stop the play over everything.
    BuildStars(*hud, *ui);
    BuildWeapons(*hud, *playerHud, *ui);
    BuildHint(*hud, *ui);
    BuildPauseButton(*hud);
    BuildPhone(*hud, *ui);
    BuildSessionPanels(*hud, *ui);
    if (engine::Transform* controls = playerHud->transform().Find("TouchControls")) ui->playerControl = controls;
    BuildGameplayControls(*hud);
    return hud;
}

}  // namespace game::scenes

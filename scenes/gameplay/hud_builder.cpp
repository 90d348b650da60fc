#include "scenes/gameplay/hud_builder.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/hud/hide_after_real_seconds.h"
#include "game/flow/hud/registry_lookup.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/tutorial/on_enable_event.h"
#include "scenes/gameplay/dial_panel_builder.h"
#include "scenes/gameplay/mission_briefing.h"
#include "scenes/gameplay/controls_builder.h"
#include "scenes/gameplay/lock_overlay.h"
#include "scenes/gameplay/weapon_panel_builder.h"
#include "scenes/player/player_builder.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr engine::Color kShade{0, 0, 0, 0.72f};
constexpr engine::Color kStarGold{1.0f, 0.82f, 0.2f, 1};
constexpr engine::Color kPoliceRed{0.95f, 0.1f, 0.2f, 0.12f};  // a hint of red, not a red screen
constexpr engine::Color kSirenBlue{0.15f, 0.35f, 1.0f, 1};
constexpr engine::Color kSirenRed{1.0f, 0.12f, 0.2f, 1};

// The layout, in canvas units at 1280x720. Everything hangs from the edge or corner it belongs to,
// with this margin, so other window shapes spread it out instead of piling it up: the bars and the
// mission's objective top left, pause and info top centre, the wanted stars top right with the
// weapon read-out under them and the button row (phone, guns, holster) under that, the weapon
// panel below the row, the hints in a bar along the bottom edge; the phone and the panels that
// stop the play in the middle, each over a shade that covers (and takes the taps of) everything
// under it.
constexpr float kMargin = 16;
// A widget placed at a corner or edge has its pivot there too (RectTransform::Place), so these
// are the distances of its near edges from that corner.
constexpr float kTopRowY = -12;      // top edge of the first row (pause, info, stars)
constexpr float kButtonRowY = -100;  // top edge of the phone, guns and holster row
constexpr float kStarSize = 40, kStarStep = 46;
constexpr float kHintBarHeight = 44;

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

// A panel in the middle that stops the play (the phone): first a shade over the whole screen that
// takes every tap meant for what lies under it, then the panel's own face; its contents go after.
GameObject* ModalPanel(GameObject& parent, const std::string& name, engine::Vector2 size, engine::Color face) {
    GameObject* panel = Widget(parent, name, {0.5f, 0.5f}, size);
    // Larger than any window, centred on the panel.
    Panel(*Widget(*panel, "Shade", {0.5f, 0.5f}, {20000, 20000}), {0, 0, 0, 0.55f});
    Panel(*Fill(*panel, "Face"), face);
    return panel;
}

// A row of COUNT item buttons "Item0".."ItemN" across the middle of PANEL, spaced to fit the
// phone's face (360 units inside its margin) with five of them.
void ItemButtons(GameObject& panel, const std::string& title, int count) {
    Label(panel, "Title", title, {360, 40}, {0, 150}, 26, palette::kText, true);
    constexpr float kSize = 64, kStep = 70;
    for (int i = 0; i < count; ++i) {
        const float x = kStep * (static_cast<float>(i) - static_cast<float>(count - 1) / 2);
        engine::Button* item = MakeButton(panel, "Item" + std::to_string(i), std::to_string(i + 1), {0.5f, 0.5f},
                                          {kSize, kSize}, {x, 20}, palette::kViolet);
        AddLockOverlay(item->gameObject());
    }
}

// A column of buttons down PANEL, each opening something through the UIManager.
engine::Button* MenuButton(GameObject& panel, UIManager& ui, const std::string& name, const std::string& text, int row,
                           const std::string& operation) {
    // Eleven rows (the wardrobe's slots) fit between the top and the back and home buttons.
    engine::Button* button = MakeButton(panel, name, text, {0.5f, 1}, {300, 28},
                                        {0, -44.0f - 32.0f * static_cast<float>(row)});
    Bind(*button, ui, operation);
    return button;
}

void BuildStars(GameObject& hud, UIManager& ui) {
    const float rowWidth = kStarStep * (hud::kStarCount - 1) + kStarSize;
    GameObject* row = Widget(hud, "Stars", {1, 1}, {rowWidth, kStarSize}, {-kMargin, kTopRowY});
    for (int i = 0; i < hud::kStarCount; ++i) {
        // An unlit star stays on screen as an outline, so a lit one reads as a level of the four.
        GameObject* slot = Widget(*row, "Slot" + std::to_string(i), {0, 0.5f}, {kStarSize, kStarSize},
                                  {kStarStep * static_cast<float>(i), 0});
        Panel(*slot, {0, 0, 0, 0.45f})->raycastTarget = false;
        GameObject* star = Widget(*row, "Star" + std::to_string(i), {0, 0.5f}, {kStarSize - 6, kStarSize - 6},
                                  {3 + kStarStep * static_cast<float>(i), 0});
        Panel(*star, kStarGold)->raycastTarget = false;
        ui.stars.push_back(Hidden(star));
    }
    // The police light: a red tint over the screen and a siren beside the stars.
    GameObject* light = ScreenPanel(hud, "PoliceLight", kPoliceRed);
    light->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* siren = Widget(*light, "Siren", {1, 1}, {kStarSize, kStarSize}, {-kMargin - rowWidth - 10, kTopRowY});
    Panel(*Widget(*siren, "Blue", {0, 0.5f}, {kStarSize / 2, kStarSize}), kSirenBlue)->raycastTarget = false;
    Panel(*Widget(*siren, "Red", {1, 0.5f}, {kStarSize / 2, kStarSize}), kSirenRed)->raycastTarget = false;
    ui.policelight = Hidden(light);
}

// The weapon panel: a row per weapon kind under the row of the phone, guns and holster buttons,
// clear of the ad notice on the left; the player's four gun buttons move into it as the first
// of their rows, keeping their slots and listeners (weapon_panel_builder.h).
constexpr float kWeaponPanelTop = -170;

void BuildWeapons(GameObject& hud, GameObject& playerHud, UIManager& ui) {
    engine::Button* toggle = MakeButton(hud, "GunsInventoryButton", "Guns", {1, 1}, {kRowButtonWidth, 44},
                                        {-kMargin - kHolsterButtonWidth - 8, kButtonRowY}, palette::kViolet);
    Bind(*toggle, ui, "EnableDisableGunsInventory");
    BindByName(*toggle, "GameManager", "WeaponButtonAd_Condition");
    ui.gunsInventoryBtn = &toggle->gameObject();

    GameObject* panel = Widget(hud, "WeaponPanel", {1, 1}, {weapon_panel::kWidth, weapon_panel::kHeight},
                               {-kMargin, kWeaponPanelTop});
    Panel(*panel, palette::kPanel);
    ui.weaponPanel = panel;
    BuildWeaponPanel(*panel, playerHud);
    panel->SetActive(false);
}

void BuildPhone(GameObject& hud, UIManager& ui) {
    engine::Button* phoneButton = MakeButton(hud, "PhoneButton", "Phone", {1, 1}, {kRowButtonWidth, 44},
                                             {-kMargin - kHolsterButtonWidth - 8 - kRowButtonWidth - 8, kButtonRowY});
    Bind(*phoneButton, ui, "EnablePhone");
    BindByName(*phoneButton, "GameManager", "MobileButtonAd_Condition");

    // 500 high: in the shortest canvas (a 21:9 window is 623 units high) it still clears the top
    // row (pause, info), whose labels it would otherwise cut.
    GameObject* phone = ModalPanel(hud, "Phone", {400, 500}, palette::kNight);
    ui.mobilePanel = phone;
    ui.callingText = Label(*phone, "CallingText", "", {360, 30}, {0, 225}, 20);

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
        ItemButtons(*slot, title, hud::kWardrobeItemCount);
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
        // Its vehicle buttons come with the code table's garage list (garage_buttons.cpp).
        GameObject* category = Fill(*phone, panelName, 20);
        Label(*category, "Title", title, {360, 40}, {0, 150}, 26, palette::kText, true);
        *garageFields[i] = Hidden(category);
    }

    // The title sits higher than the other panels' to leave the keypad its four rows.
    GameObject* dial = Hidden(Fill(*phone, "DialPanel", 20));
    Label(*dial, "Title", "Dialler", {360, 30}, {0, 185}, 22, palette::kText, true);
    BuildDialPanel(*dial, *phone, ui.callingText.Get());
    ui.dialPanel = dial;

    Bind(*MakeButton(*phone, "BackButton", "Back", {0, 0}, {120, 40}, {80, 30}, palette::kPanel), ui, "MenuBackButton");
    Bind(*MakeButton(*phone, "HomeButton", "Home", {1, 0}, {120, 40}, {-80, 30}, palette::kPanel), ui, "OpenPhoneMenu");
    phone->SetActive(false);
}

// The mission's objective under the bars: the marker's colour, the words, the kills so far.
void BuildObjective(GameObject& hud, MissionBriefing& briefing) {
    // Top left under the bars: clear of the phone, which takes the middle of the screen.
    GameObject* panel = Widget(hud, "Objective", {0, 1}, {400, 36}, {kMargin, -74});
    Panel(*panel, palette::kPanel)->raycastTarget = false;
    Panel(*Widget(*panel, "Marker", {0, 0.5f}, {16, 16}, {20, 0}), palette::kPink)->raycastTarget = false;
    briefing.objectiveText = Label(*panel, "Text", "", {290, 32}, {-8, 0}, 20, palette::kText, true);
    briefing.progressText = Label(*panel, "Progress", "", {70, 32}, {155, 0}, 20, palette::kCyan, true);
    briefing.objectivePanel = Hidden(panel);
}

void BuildPauseButton(GameObject& hud) {
    BindByName(*MakeButton(hud, "PauseButton", "II", {0.5f, 1}, {56, 44}, {-30, kTopRowY}, palette::kPanel),
               "GameManager", "PauseGame");
}

void BuildSessionPanels(GameObject& hud, UIManager& ui, MissionBriefing& briefing) {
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
    Label(*complete, "Title", "MISSION COMPLETE", {700, 80}, {0, 170}, 56, palette::kCyan, true);
    briefing.completeNameText = Label(*complete, "MissionName", "", {700, 44}, {0, 110}, 30, palette::kText, true);
    briefing.completeStatsText = Label(*complete, "MissionStats", "", {700, 36}, {0, 66}, 24);
    BindByName(*MakeButton(*complete, "NextButton", "Next", {0.5f, 0.5f}, {260, 56}, {0, 0}), "LevelsManager", "next");
    BindByName(*MakeButton(*complete, "RestartButton", "Restart", {0.5f, 0.5f}, {260, 56}, {0, -70}), "GameManager",
               "RestartGame");
    BindByName(*MakeButton(*complete, "HomeButton", "Home", {0.5f, 0.5f}, {260, 56}, {0, -140}), "GameManager", "Home");
    ui.missionCompletedPanel = Hidden(complete);

    // Over the end-of-mission panels: a pause taken while one of them is up shows whole.
    GameObject* pause = ScreenPanel(hud, "PausePanel", kShade);
    Label(*pause, "Title", "PAUSED", {500, 80}, {0, 190}, 56, palette::kText, true);
    BindByName(*MakeButton(*pause, "ResumeButton", "Resume", {0.5f, 0.5f}, {260, 52}, {0, 100}), "GameManager",
               "ResumeGame");
    BindByName(*MakeButton(*pause, "RestartButton", "Restart", {0.5f, 0.5f}, {260, 52}, {0, 40}), "GameManager",
               "RestartGame");
    // Controls (controls_builder.cpp) takes the row at -20, between Restart and Home.
    BindByName(*MakeButton(*pause, "HomeButton", "Home", {0.5f, 0.5f}, {260, 52}, {0, -80}), "GameManager", "Home");
    Hidden(pause);

    // The session shows this panel every so often; its countdown then hides it again and asks the
    // session for the interstitial.
    // A notice under the objective, not a screen: the in-play ad's countdown comes by the clock in
    // the middle of a fight, and the player keeps her hands on the game for its three seconds
    // (the ad itself takes the screen when it shows). It stays clear of the pause panel, which
    // it may come up over, as the clock runs on while the game is paused.
    GameObject* adsLoading = Hidden(Widget(hud, "AdsLoadingPanel", {0, 1}, {400, 44}, {kMargin, -118}));
    Panel(*adsLoading, palette::kPanel)->raycastTarget = false;
    Label(*adsLoading, "Title", "Ad starting in", {300, 40}, {-40, 0}, 22);
    auto* countdown = adsLoading->AddComponent<OnEnableEvent>();
    countdown->loadText = Label(*adsLoading, "LoadText", "3", {60, 40}, {150, 0}, 28, palette::kCyan, true);
    countdown->onEnableThis.Add([] { game::hud::InvokeByName("GameManager", "showads"); });

    GameObject* loading = ScreenPanel(hud, "LoadingPanel", palette::kNight);
    Label(*loading, "Title", "Loading...", {500, 60}, {0, 0}, 40, palette::kText, true);
    ui.loadingPanel = Hidden(loading);
}

void BuildHint(GameObject& hud, UIManager& ui) {
    Bind(*MakeButton(hud, "InfoButton", "i", {0.5f, 1}, {44, 44}, {28, kTopRowY}, palette::kPanel), ui, "infoIcon");
    // A bar along the bottom edge, the width of the screen.
    GameObject* info = Widget(hud, "InfoObjects", {0.5f, 0}, {0, kHintBarHeight});
    auto* rect = info->GetComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    Panel(*info, palette::kPanel)->raycastTarget = false;
    Label(*info, "Text", "Press the phone for wardrobe, garage and dialler", {1000, kHintBarHeight - 4}, {0, 0}, 20);
    // Read and done: the bar goes again after a while rather than covering the street for good.
    info->AddComponent<HideAfterRealSeconds>()->seconds = 8;
    ui.infoObjects = Hidden(info);
}

}  // namespace

GameObject* BuildGameplayHud(GameObject& player) {
    if (!engine::RenderSettings::skybox)
        engine::RenderSettings::skybox = engine::RenderSettings::CreateGradientSkybox();

    GameObject* playerHud = BuildPlayerHud(player);
    GameObject* hud = MakeCanvas("GameplayHud", hud::kGameplayHudOrder);
    auto* ui = hud->AddComponent<UIManager>();
    auto* briefing = hud->AddComponent<MissionBriefing>();

    // In drawing order: the buttons always on screen, then the phone over them, then the panels
    // that stop the play over everything.
    BuildStars(*hud, *ui);
    BuildWeapons(*hud, *playerHud, *ui);
    BuildHint(*hud, *ui);
    BuildPauseButton(*hud);
    BuildObjective(*hud, *briefing);
    BuildPhone(*hud, *ui);
    BuildSessionPanels(*hud, *ui, *briefing);
    if (engine::Transform* controls = playerHud->transform().Find("TouchControls")) ui->playerControl = controls;
    BuildGameplayControls(*hud);
    return hud;
}

}  // namespace game::scenes

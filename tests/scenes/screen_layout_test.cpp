// Every screen of the game, as a player can reach it, laid out at the window shapes the game is
// played in (16:9 small and large, and 21:9) and at the smallest window the HUD holds, 640x360 (the
// demo's): no button overlaps another widget or leaves the screen, no label runs out of its box, no
// two labels sit on each other. The tutorial's hints are walked one by one, on the keyboard and on
// the pad, since each names other keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/flow/hud/hud_curtain.h"
#include "game/flow/tutorial/tutorial_cutscene.h"
#include "game/flow/tutorial/tutorial_manager.h"
#include "scenes/gameplay/hud_builder.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "scenes/player/player_status_bars.h"
#include "tests/scenes/ui_layout_audit.h"
#include "tests/scenes/game_scene_test.h"

namespace game::scenes {
namespace {

using engine::GameObject;

struct Resolution {
    int width, height;
};
constexpr Resolution kResolutions[] = {{640, 360}, {1280, 720}, {1920, 1080}, {2560, 1080}};

// One screen: the objects shown (and hidden) on top of the scene as it loads, by path.
struct ScreenState {
    std::string name;
    std::vector<std::string> show;
    std::vector<std::string> hide = {};
};

// The object at PATH, shown or hidden: the root by name, then its children.
GameObject* At(const std::string& path) {
    const std::size_t slash = path.find('/');
    GameObject* object = GameObject::Find(path.substr(0, slash));
    if (object && slash != std::string::npos) {
        engine::Transform* child = object->transform().Find(path.substr(slash + 1));
        object = child ? &child->gameObject() : nullptr;
    }
    EXPECT_NE(object, nullptr) << path;
    return object;
}

class ScreenLayoutTest : public testing::GameSceneTest {
protected:
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        GameSceneTest::TearDown();
    }

    void Load(const char* scene) {
        GameSceneTest::Load(scene);
        Frames(3);
    }

    // The faults of the screen as it is now, at every resolution, each line naming where.
    static void ExpectClean(const std::string& where) {
        for (const Resolution& r : kResolutions) {
            engine::Screen::width = r.width;
            engine::Screen::height = r.height;
            for (const std::string& fault : testing::AuditScreenLayout())
                ADD_FAILURE() << where << " at " << r.width << "x" << r.height << ": " << fault;
        }
    }
    static void ExpectClean(const char* scene, const std::vector<ScreenState>& states) {
        for (const ScreenState& state : states) {
            std::vector<GameObject*> shown, hidden;
            for (const std::string& path : state.show)
                if (GameObject* o = At(path); o && !o->activeSelf()) {
                    o->SetActive(true);
                    shown.push_back(o);
                }
            for (const std::string& path : state.hide)
                if (GameObject* o = At(path); o && o->activeSelf()) {
                    o->SetActive(false);
                    hidden.push_back(o);
                }
            ExpectClean(std::string(scene) + ", " + state.name);
            for (GameObject* o : shown) o->SetActive(false);
            for (GameObject* o : hidden) o->SetActive(true);
        }
    }
};

TEST_F(ScreenLayoutTest, BootScreenFirstLaunchAndReturning) {
    Load("Splash");
    ExpectClean("Splash", {{"privacy prompt", {}}, {"loading bar", {"Canvas/LoadingPanel"}, {"Canvas/PrivacyPanel"}}});
}

TEST_F(ScreenLayoutTest, MainMenuAndItsPanels) {
    Load("MainMenu");
    ExpectClean("MainMenu",
                {{"menu", {}}, {"settings", {"Canvas/SettingPanel"}}, {"loading", {"Canvas/LoadingPanel"}}});
}

TEST_F(ScreenLayoutTest, CharacterSelectionItsPanelsAndTheShop) {
    Load("CharacterSelection");
    const std::string panels = "Canvas/Screen/Wardrobe/";
    std::vector<ScreenState> states = {
        {"wardrobe", {}},
        {"a locked item chosen",
         {"Canvas/Screen/PurchasePanel/WatchAdsButton", "Canvas/Screen/PurchasePanel/PayCashButton",
          panels + "FemalePanels/ShirtPanel/Item3/Lock"}},
        {"character list", {panels + "CharacterList"}, {panels + "FemalePanels"}},
        {"his wardrobe", {panels + "MalePanels"}, {panels + "FemalePanels"}},
        {"shop", {"Canvas/ShopPanel"}},
        {"congratulations", {"Canvas/ShopPanel", "Canvas/ShopPanel/CongratsPanel"}},
        {"loading", {"Canvas/LoadingPanel"}},
    };
    for (const char* slot : {"Pants", "Cap", "Glasses", "Hair", "Shoes", "Bag", "Gloves", "Watch", "Helmet", "Mask"})
        states.push_back({std::string(slot) + " panel",
                          {panels + "FemalePanels/" + slot + "Panel"},
                          {panels + "FemalePanels/ShirtPanel"}});
    ExpectClean("CharacterSelection", states);
}

TEST_F(ScreenLayoutTest, GameplayHudPhoneAndPanels) {
    engine::PlayerPrefs::SetInt("tut", 1);
    Load("GamePlay");
    Frames(2 * 60);  // the first story level has started: its objective is up
    // The on-screen touch controls show only on a touch screen; this is the desktop's HUD.
    At("PlayerHud/TouchControls")->SetActive(false);
    // The longest the weapon read-out gets: it must stay on its one line.
    At("PlayerHud/Ammo/Text")->GetComponent<engine::Text>()->text = "Rocket launcher  999 / 999  (holstered)";
    std::vector<ScreenState> states = {
        {"play", {}},
        {"wanted",
         {"GameplayHud/Stars/Star0", "GameplayHud/Stars/Star1", "GameplayHud/Stars/Star2", "GameplayHud/Stars/Star3",
          "GameplayHud/PoliceLight"}},
        {"weapon panel", {"GameplayHud/WeaponPanel"}},
        {"hint", {"GameplayHud/InfoObjects"}},
        {"aiming", {"PlayerHud/AimCanvas/Crosshair"}},
        {"scope", {"PlayerHud/AimCanvas/ScopeOverlay"}},
        {"hit feedback",
         {"PlayerHud/HitMarker", "PlayerHud/KillMarker", "PlayerHud/DamageFlash", "PlayerHud/DamageDirection"}},
        {"phone", {"GameplayHud/Phone"}},
        {"jet pack",
         {"GameplayHud/JetPackHud"},
         {"GameplayHud/GunsInventoryButton", "PlayerHud/HolsterButton", "PlayerHud/NextWeapon"}},
        {"pause", {"GameplayHud/PausePanel"}},
        {"wasted", {"GameplayHud/WastedPanel"}},
        {"failed", {"GameplayHud/FailPanel"}},
        {"mission complete", {"GameplayHud/MissionCompletePanel"}},
        {"ad countdown", {"GameplayHud/AdsLoadingPanel"}},
        // Its clock runs on while the game is paused.
        {"ad countdown over the pause", {"GameplayHud/PausePanel", "GameplayHud/AdsLoadingPanel"}},
        {"loading", {"GameplayHud/LoadingPanel"}},
    };
    states.push_back({"controls page", {"GameplayHud/PausePanel", "GameplayHud/PausePanel/ControlsPage"}});
    // At the wheel, near a car door and the helicopter's pad, at the helicopter's controls.
    const std::vector<std::string> onFoot = {"PlayerHud/NextWeapon", "PlayerHud/HolsterButton", "PlayerHud/Ammo",
                                             "GameplayHud/GunsInventoryButton"};
    std::vector<std::string> driving = onFoot;
    driving.push_back("DrivingHud/DrivingPanel/VehicleTouchControls");
    states.push_back({"driving", {"DrivingHud/DrivingPanel", "DrivingHud/DrivingPanel/Refusal/Text"}, driving});
    states.push_back({"driving on a touch screen",
                      {"DrivingHud/DrivingPanel", "DrivingHud/DrivingPanel/VehicleTouchControls"},
                      onFoot});
    states.push_back(
        {"near a car and the helipad",
         {"DrivingHud/EnterHint", "DrivingHud/EnterButton", "DrivingHud/BoardHint", "DrivingHud/BoardButton"}});
    states.push_back({"helicopter controls", {"HelicopterControls/Panel"}, {"PlayerHud"}});
    states.push_back({"controls page, vehicles",
                      {"GameplayHud/PausePanel", "GameplayHud/PausePanel/ControlsPage",
                       "GameplayHud/PausePanel/ControlsPage/VehicleRows"},
                      {"GameplayHud/PausePanel/ControlsPage/Rows"}});
    // Every panel of the phone.
    std::vector<std::string> phonePanels = {"OutfitPanel", "GaragePanel", "DialPanel"};
    for (const auto& panel : hud::kWardrobePanels) phonePanels.emplace_back(panel.panel);
    for (const auto& panel : hud::kGaragePanels) phonePanels.emplace_back(panel.panel);
    for (const std::string& panel : phonePanels)
        states.push_back({panel, {"GameplayHud/Phone", "GameplayHud/Phone/" + panel}, {"GameplayHud/Phone/HomePanel"}});
    ExpectClean("GamePlay", states);
}

TEST_F(ScreenLayoutTest, TutorialCutsceneTitleAndSkip) {
    Load("GamePlay");  // a new player: the tutorial opens with its cutscene
    At("PlayerHud/TouchControls")->SetActive(false);
    Frames(3 * 60);  // the title is up
    ExpectClean("GamePlay, cutscene title");
    Frames(3 * 60);  // the skip button has come
    ASSERT_NE(GameObject::Find("TutorialCutscene/CutsceneCanvas/SkipButton"), nullptr);
    ExpectClean("GamePlay, cutscene skip");
    // The HUD was away for the cutscene, its weapon hotkeys still at work, and is back after it.
    auto* curtain = engine::FindObjectOfType<HudCurtain>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->isHidden);
    EXPECT_TRUE(At("PlayerHud")->GetComponent<PlayerStatusBars>()->isActiveAndEnabled());
    Frames(static_cast<int>(kTutorialCutsceneSeconds * 60));
    EXPECT_FALSE(curtain->isHidden);
    ExpectClean("GamePlay, tutorial after the cutscene");
}

// Each of the tutorial's hints in turn, as its Next button brings it, naming the keyboard's keys and
// then the pad's buttons: every one fits its box beside the button.
TEST_F(ScreenLayoutTest, TutorialHintsEachInTurnOnBothDevices) {
    Load("GamePlay");
    engine::InputSystem::InstallFrameHook(*runtime);
    At("PlayerHud/TouchControls")->SetActive(false);
    Frames(static_cast<int>((kTutorialCutsceneSeconds + 1) * 60));
    auto* tutorial = engine::FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_GE(tutorial->tutpanels.size(), 2u);
    const auto use = [this](engine::KeyCode key) {  // the device a press comes from is the one in use
        engine::InputSystem::Key(key, true);
        Frames(2);
        engine::InputSystem::Key(key, false);
        Frames(2);
    };
    const auto* first = At("TutorialHints/TutorialFrame/Hint0/Text")->GetComponent<engine::Text>();
    for (std::size_t i = 0; i < tutorial->tutpanels.size(); ++i) {
        for (std::size_t j = 0; j < tutorial->tutpanels.size(); ++j) tutorial->tutpanels[j]->SetActive(i == j);
        const std::string hint = "tutorial hint " + std::to_string(i);
        use(engine::KeyCode::F9);  // no binding: only the device changes
        if (i == 0) {
            EXPECT_EQ(first->text, "WASD to move, hold Left Shift to sprint.");
        }
        ExpectClean("GamePlay, " + hint + " on the keyboard");
        use(engine::KeyCode::JoystickButton6);
        if (i == 0) {
            EXPECT_EQ(first->text, "Left stick to move, hold LS (click) to sprint.");
            EXPECT_EQ(At("TutorialHints/TutorialFrame/Hint0/OkButton/Label")->GetComponent<engine::Text>()->text,
                      "Next (D-pad Right)");
        }
        ExpectClean("GamePlay, " + hint + " on the pad");
    }
    use(engine::KeyCode::F9);
}

}  // namespace
}  // namespace game::scenes

namespace game::scenes {
namespace {

// The scope darkens the screen round its lens and leaves the lens itself to the world: a point
// inside the lens is covered by nothing dark, one outside it is.
TEST_F(ScreenLayoutTest, ScopeOverlayLeavesItsLensClear) {
    engine::PlayerPrefs::SetInt("tut", 1);
    Load("GamePlay");
    At("PlayerHud/AimCanvas/ScopeOverlay")->SetActive(true);
    const auto darkness = [](float x, float y) {
        float most = 0;
        for (const engine::UiQuad& q : engine::UiSystem::Build().quads)
            if (!q.texture && q.rect.Contains(x, y)) most = std::max(most, q.color.a);
        return most;
    };
    for (const Resolution& r : kResolutions) {
        engine::Screen::width = r.width;
        engine::Screen::height = r.height;
        const float cx = static_cast<float>(r.width) / 2, cy = static_cast<float>(r.height) / 2;
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        EXPECT_LT(darkness(cx + 0.1f * cy, cy + 0.1f * cy), 0.3f) << "inside the lens";
        EXPECT_GT(darkness(cx, 0.02f * cy), 0.8f) << "outside the lens";
    }
}

}  // namespace
}  // namespace game::scenes

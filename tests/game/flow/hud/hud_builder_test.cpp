/*
 * Builds the whole gameplay HUD and checks it from outside, by object path and by button press.
 * The paths, the manager's fields and the child order of item buttons are a contract between the
 * builder and the code that looks things up, so a renamed or reordered object fails here. Later
 * tests press real buttons to walk the phone and reach the session's controllers by name, and run
 * frames to follow the ad countdown and the hint bar. Each test gets a fresh HUD from the fixture.
 */
#include "scenes/gameplay/hud_builder.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/controls/opening_click_guard.h"
#include "game/flow/hud/registry_lookup.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/vehicle_code_table.h"
#include "scenes/gameplay/garage_buttons.h"
#include "tests/game/flow/hud/session_stand_ins.h"
#include "tests/support/game_test_fixture.h"

namespace game {

namespace testing {
namespace {

using engine::GameObject;

class HudBuilderTest : public GameTest {
protected:
    HudBuilderTest() {
        // A failed lookup warns once, so the record of warnings already given is cleared;
        // otherwise a test that expects exactly one would depend on the tests run before it.
        game::hud::ResetLookupWarnings();
        runtime->BeginBatch();
        GameObject* player = GameObject::Create("Player");
        hud = scenes::BuildGameplayHud(*player);
        runtime->EndBatch();
        // One frame runs before the manager is fetched, so the tests start from a HUD that is
        // already live.
        runtime->Tick();
        ui = hud->GetComponent<UIManager>();
    }

    // Paths are relative to the HUD's root. A path that leads nowhere gives null, which Press and
    // Shown turn into false.
    GameObject* At(const std::string& path) {
        engine::Transform* t = hud->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // False can mean no such object, no button on it, or a button that refused the press, so a
    // failed press does not by itself tell which.
    bool Press(const std::string& path) {
        GameObject* go = At(path);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    // Asks about the whole chain of parents: a panel switched on inside a closed phone is not
    // shown. Checks that use activeSelf instead read the object's own flag.
    bool Shown(const std::string& path) {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    // The lock overlay is found by its position, as the second child, so the order of an item
    // button's children matters as much as their names. A failed ASSERT returns from this helper
    // only, and the calling test goes on.
    static void ExpectItemButtonsLocked(GameObject& panel, const std::string& where) {
        int items = 0;
        for (engine::Transform* child : panel.transform().children()) {
            // Children without a Button and the panel's back button are not items and carry no
            // lock.
            if (!child->gameObject().GetComponent<engine::Button>() || child->gameObject().name() == "BackButton")
                continue;
            ++items;
            // Checked before GetChild(1) is used, since a button with fewer than two children has
            // nothing at that index.
            ASSERT_GE(child->childCount(), 2) << where << "/" << child->gameObject().name();
            EXPECT_EQ(child->GetChild(1)->gameObject().name(), "Lock") << where << "/" << child->gameObject().name();
        }
        // Without this a panel with no items at all would pass, as the loop would have checked
        // nothing.
        EXPECT_GT(items, 0) << where;
    }

    GameObject* hud = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(HudBuilderTest, EveryPanelHasItsPathAndItsManagerField) {
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(UIManager::instance.Get(), ui);
    // A button bound to an operation the manager does not register is reported while building.
    for (const engine::LogLine& line : engine::Logger::Captured())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // A null field means the path only has to exist. Otherwise the manager's field must point at
    // that very object, so a field wired to the wrong panel is caught too.
    struct Case {
        const char* path;
        engine::Ref<GameObject> UIManager::*field;
    } cases[] = {
        {"Stars/Star0", nullptr},
        {"Stars/Star3", nullptr},
        {"PoliceLight", &UIManager::policelight},
        {"GunsInventoryButton", &UIManager::gunsInventoryBtn},
        {"WeaponPanel", &UIManager::weaponPanel},
        {"PhoneButton", nullptr},
        {"Phone", &UIManager::mobilePanel},
        {"Phone/HomePanel", &UIManager::menuPanel},
        {"Phone/HomePanel/WardrobeButton", nullptr},
        {"Phone/HomePanel/GarageButton", nullptr},
        {"Phone/HomePanel/DiallerButton", nullptr},
        {"Phone/OutfitPanel", &UIManager::outfitPanel},
        {"Phone/ShirtsPanel", &UIManager::shirtsPanel},
        {"Phone/PentsPanel", &UIManager::pentPanel},
        {"Phone/CapsPanel", &UIManager::capPanel},
        {"Phone/HairsPanel", &UIManager::hairPanel},
        {"Phone/ShoesPanel", &UIManager::shoesPanel},
        {"Phone/WatchPanel", &UIManager::watchPanel},
        {"Phone/MaskPanel", &UIManager::maskPanel},
        {"Phone/GlassesPanel", &UIManager::glassesPanel},
        {"Phone/GlovesPanel", &UIManager::glovesPanel},
        {"Phone/HelmetPanel", &UIManager::helmetPanel},
        {"Phone/BagsPanel", &UIManager::bagsPanel},
        {"Phone/GaragePanel", &UIManager::garagePanel},
        {"Phone/CarsPanel", &UIManager::carsPanel},
        {"Phone/BikesPanel", &UIManager::bikesPanel},
        {"Phone/JeepsPanel", &UIManager::jeepsPanel},
        {"Phone/TractorsPanel", &UIManager::tractorPanel},
        {"Phone/HelicopterPanel", &UIManager::helicopterPanel},
        {"Phone/OthersPanel", &UIManager::othersPanel},
        {"Phone/DialPanel", &UIManager::dialPanel},
        {"Phone/BackButton", nullptr},
        {"Phone/HomeButton", nullptr},
        {"Phone/CallingText", nullptr},
        {"InfoButton", nullptr},
        {"InfoObjects", &UIManager::infoObjects},
        {"PauseButton", nullptr},
        {"PausePanel/ResumeButton", nullptr},
        {"PausePanel/RestartButton", nullptr},
        {"PausePanel/HomeButton", nullptr},
        {"WastedPanel", nullptr},
        {"FailPanel/RestartButton", nullptr},
        {"FailPanel/HomeButton", nullptr},
        {"MissionCompletePanel", &UIManager::missionCompletedPanel},
        {"MissionCompletePanel/NextButton", nullptr},
        {"MissionCompletePanel/RestartButton", nullptr},
        {"MissionCompletePanel/HomeButton", nullptr},
        {"AdsLoadingPanel/LoadText", nullptr},
        {"LoadingPanel", &UIManager::loadingPanel},
    };
    for (const Case& c : cases) {
        GameObject* go = At(c.path);
        // Stops the test at the first missing path; the checks after the loop use some of these
        // paths without testing for null.
        ASSERT_NE(go, nullptr) << c.path;
        if (c.field) {
            EXPECT_EQ((ui->*c.field).Get(), go) << c.path;
        }
    }
    EXPECT_EQ(ui->stars.size(), static_cast<std::size_t>(scenes::hud::kStarCount));
    EXPECT_EQ(ui->callingText.Get(), At("Phone/CallingText")->GetComponent<engine::Text>());
    ASSERT_NE(ui->playerControl.Get(), nullptr);
    EXPECT_EQ(ui->playerControl->gameObject().name(), "TouchControls");

    // What starts hidden: everything but the buttons, the stars' row and the phone's home menu.
    for (const char* hidden : {"Stars/Star0", "PoliceLight", "WeaponPanel", "Phone", "InfoObjects", "PausePanel",
                               "WastedPanel", "FailPanel", "MissionCompletePanel", "AdsLoadingPanel", "LoadingPanel"})
        EXPECT_FALSE(At(hidden)->activeSelf()) << hidden;
    // The home menu's own flag is on although the phone around it is closed, so opening the phone
    // shows it without a further step.
    EXPECT_TRUE(At("Phone/HomePanel")->activeSelf());
    EXPECT_FALSE(At("Phone/GaragePanel")->activeSelf());
}

TEST_F(HudBuilderTest, ItemButtonsCarryTheirLockOverlaySecond) {
    for (const auto& p : scenes::hud::kWardrobePanels)
        ExpectItemButtonsLocked(*At("Phone/" + std::string(p.panel)), std::string(p.panel));
    // The garage's come with the code table: one per entry of its garage list.
    const std::vector<engine::Ref<GameObject>> garage = scenes::BuildGarageButtons(*ui, VehicleCodeTable::Default());
    // Must hold before the loop below, which uses one index for both the buttons and the table's
    // entries.
    ASSERT_EQ(garage.size(), VehicleCodeTable::Default().garage.size());
    for (const auto& p : scenes::hud::kGaragePanels)
        ExpectItemButtonsLocked(*At("Phone/" + std::string(p.panel)), std::string(p.panel));
    // Button k belongs to table entry k: its overlay is on exactly when that entry is locked.
    for (std::size_t k = 0; k < garage.size(); ++k)
        EXPECT_EQ(garage[k]->transform().GetChild(1)->gameObject().activeSelf(),
                  VehicleCodeTable::Default().garage[k].locked)
            << k;
    EXPECT_EQ(At("Phone/CarsPanel/Vehicle2")->transform().GetChild(1)->gameObject().activeSelf(), true);
    EXPECT_EQ(At("Phone/BikesPanel/Vehicle22/Label")->GetComponent<engine::Text>()->text, "Black Sport");
    for (const auto& p : scenes::hud::kWardrobePanels)
        EXPECT_NE(At("Phone/" + std::string(p.panel) + "/Item4"), nullptr) << "one button per item of the slot";
    // A row of five per weapon kind; the player's own gun buttons moved in as the first of theirs.
    GameObject* weapons = At("WeaponPanel");
    // Each comparison adds 1 for a child with a button and 0 for the rest, so other children of
    // the panel do not disturb the count of 25.
    int buttons = 0;
    for (engine::Transform* child : weapons->transform().children())
        buttons += child->gameObject().GetComponent<engine::Button>() != nullptr;
    EXPECT_EQ(buttons, 25);
    ExpectItemButtonsLocked(*weapons, "WeaponPanel");
    for (const char* hotkeyGun : {"PistolButton", "RifleButton", "SniperButton", "RocketLauncherButton"})
        EXPECT_NE(At(std::string("WeaponPanel/") + hotkeyGun), nullptr) << hotkeyGun;
}

TEST_F(HudBuilderTest, PressingThroughThePhoneWalksItsPanels) {
    ASSERT_TRUE(Press("PhoneButton"));
    EXPECT_TRUE(Shown("Phone/HomePanel"));
    ASSERT_TRUE(Press("Phone/HomePanel/GarageButton"));
    // The vehicle list replaces the garage panel, so going back has to show the garage again
    // rather than uncover it.
    ASSERT_TRUE(Press("Phone/GaragePanel/HelicopterButton"));
    EXPECT_TRUE(Shown("Phone/HelicopterPanel"));
    EXPECT_FALSE(Shown("Phone/GaragePanel"));
    ASSERT_TRUE(Press("Phone/BackButton"));
    EXPECT_TRUE(Shown("Phone/GaragePanel"));
    // From the garage, back leads to the home menu, which the next press needs because the
    // wardrobe button sits there.
    ASSERT_TRUE(Press("Phone/BackButton"));
    ASSERT_TRUE(Press("Phone/HomePanel/WardrobeButton"));
    ASSERT_TRUE(Press("Phone/OutfitPanel/BagsButton"));
    EXPECT_TRUE(Shown("Phone/BagsPanel"));
    // Home goes from a wardrobe slot to the home menu in one press, where back would stop at the
    // outfit panel first.
    ASSERT_TRUE(Press("Phone/HomeButton"));
    EXPECT_TRUE(Shown("Phone/HomePanel"));
    EXPECT_FALSE(Shown("Phone/BagsPanel"));
    // On the home menu there is no panel left to step back to, so back closes the phone and clears
    // the open flag with it.
    ASSERT_TRUE(Press("Phone/BackButton"));
    EXPECT_FALSE(Shown("Phone"));
    EXPECT_FALSE(ui->isEnable);
}

TEST_F(HudBuilderTest, SessionButtonsFindTheirTypeByNameAndWarnOnceWithout) {
    // Pressed at once, without the moment the panel waits for in play.
    if (auto* guard = At("MissionCompletePanel")->GetComponent<game::controls::OpeningClickGuard>()) guard->seconds = 0;
    // The panel starts hidden, so it is switched on for its buttons to be pressed. No GameManager
    // exists here: both presses still count as pressed, but the missing type is reported only the
    // first time.
    At("MissionCompletePanel")->SetActive(true);
    EXPECT_TRUE(Press("MissionCompletePanel/RestartButton"));
    EXPECT_TRUE(Press("MissionCompletePanel/RestartButton"));
    int warnings = 0;
    for (const engine::LogLine& line : engine::Logger::Captured())
        warnings += line.text.find("GameManager.RestartGame") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // Created well after the HUD was built, so the next button can reach it only by looking the
    // type up by name later, not through a pointer stored while building.
    runtime->BeginBatch();
    auto* levels = GameObject::Create("Levels")->AddComponent<hud_test::LevelsManager>();
    runtime->EndBatch();
    EXPECT_TRUE(Press("MissionCompletePanel/NextButton"));
    EXPECT_EQ(levels->nextCalls, 1);
}

TEST_F(HudBuilderTest, TheAdLoadingPanelCountsDownThenHidesAndAsksForTheAd) {
    runtime->BeginBatch();
    auto* session = GameObject::Create("Session")->AddComponent<hud_test::GameManager>();
    runtime->EndBatch();
    GameObject* panel = At("AdsLoadingPanel");
    panel->SetActive(true);
    runtime->RunFrames(60);  // one second at the default frame step
    EXPECT_EQ(At("AdsLoadingPanel/LoadText")->GetComponent<engine::Text>()->text, "2");
    // Together with the 60 frames above this makes 210, or three and a half seconds, enough for
    // the countdown to run out. The count of one shows the ad is not asked for again in the frames
    // after the panel has hidden.
    runtime->RunFrames(150);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(session->showadsCalls, 1);
}

// The hint bar comes 20 real seconds in and goes again 8 later, paused or not; the info button
// brings it back for another 8.
TEST_F(HudBuilderTest, TheHintBarGoesAwayOnItsOwn) {
    // With scaled time stopped the bar can only appear if its wait runs on real time.
    engine::Time::timeScale = 0;
    // 1205 frames are twenty seconds and five frames, a small margin so that the check does not
    // fall on the very frame of the change.
    runtime->RunFrames(20 * 60 + 5);
    ASSERT_TRUE(Shown("InfoObjects"));
    runtime->RunFrames(8 * 60 + 5);
    EXPECT_FALSE(Shown("InfoObjects"));
    // The second round runs unpaused, so both states of the game are covered.
    engine::Time::timeScale = 1;
    // The press starts a whole round again: the bar is looked for 1205 frames later and must be
    // gone 485 frames after that.
    ASSERT_TRUE(Press("InfoButton"));
    runtime->RunFrames(20 * 60 + 5);
    EXPECT_TRUE(Shown("InfoObjects"));
    runtime->RunFrames(8 * 60 + 5);
    EXPECT_FALSE(Shown("InfoObjects"));
}

}  // namespace
}  // namespace testing
}  // namespace game

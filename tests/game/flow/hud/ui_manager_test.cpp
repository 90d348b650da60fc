/*
 * Drives a hand-wired UIManager through wanted stars, the phone's panels, the weapon panel, the
 * turning sky and the delayed hint. The fixture stands in for the scene: it gives the manager
 * plain objects for its fields, and the tests call its operations and read back which objects are
 * active. Phone and weapon panel share one open flag, so the order of calls matters in those
 * tests. Session and analytics objects are added only where a test needs them, and the last test
 * uses a manager with nothing wired at all.
 */
#include "game/flow/hud/ui_manager.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "game/flow/hud/registry_lookup.h"
#include "platform/analytics/analytics.h"
#include "tests/game/flow/hud/session_stand_ins.h"
#include "services/lab_analytics.h"
#include "tests/support/game_test_fixture.h"

namespace game {

namespace testing {
namespace {

using engine::GameObject;
using engine::Ref;

class UIManagerTest : public GameTest {
protected:
    UIManagerTest() {
        // Tenths of a second per frame keep the twenty-second waits short.
        runtime.reset();
        // The base fixture's runtime has been destroyed just above, so two are not alive at once.
        // The simulated clock moves by 0.1 a frame whatever the real time.
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(0.1));
        hud::ResetLookupWarnings();
        // Time scale is static and some tests here leave it at 0, so it is put back before the
        // next one starts.
        engine::Time::timeScale = 1.0f;

        runtime->BeginBatch();
        GameObject* root = GameObject::Create("Hud");
        ui = root->AddComponent<UIManager>();
        for (int i = 0; i < 4; ++i) ui->stars.push_back(Hidden("Star" + std::to_string(i), *root));
        ui->policelight = Hidden("PoliceLight", *root);
        ui->weaponPanel = Hidden("WeaponPanel", *root);
        ui->missionCompletedPanel = Hidden("MissionComplete", *root);
        ui->infoObjects = Hidden("Info", *root);
        // The controls start active, unlike the panels, because GameplayUI is expected to scale
        // them and leave their active flag alone.
        ui->playerControl = &GameObject::Create("Controls", &root->transform())->transform();
        GameObject* phone = Hidden("Phone", *root);
        ui->mobilePanel = phone;
        int index = 0;
        // PhonePanels hands out the addresses of the fields, so this loop fills them while they
        // are still empty. Names follow the list's order: menuPanel becomes Panel0, garagePanel
        // Panel1, bagsPanel Panel14.
        for (Ref<GameObject>* field : PhonePanels()) *field = Hidden("Panel" + std::to_string(index++), *phone);
        // Has to come after the loop, which creates every panel hidden. The phone itself stays
        // closed, so its first opening shows the home menu.
        ui->menuPanel->SetActive(true);
        runtime->EndBatch();
    }
    // The skybox lives in static render settings that outlast the runtime, so the one set by the
    // sky test must not reach later tests.
    ~UIManagerTest() override { engine::RenderSettings::Reset(); }

    static GameObject* Hidden(const std::string& name, GameObject& parent) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        go->SetActive(false);
        return go;
    }

    // The fixed order of this list matters beyond the constructor: ShownPanels reports in it, so a
    // test's expected names must be written in the same order. A phone panel left out here would
    // be neither created nor checked.
    std::vector<Ref<GameObject>*> PhonePanels() {
        UIManager& u = *ui;
        return {&u.menuPanel,    &u.garagePanel,     &u.outfitPanel, &u.dialPanel,  &u.shirtsPanel, &u.pentPanel,
                &u.capPanel,     &u.hairPanel,       &u.shoesPanel,  &u.watchPanel, &u.maskPanel,   &u.glassesPanel,
                &u.glovesPanel,  &u.helmetPanel,     &u.bagsPanel,   &u.carsPanel,  &u.bikesPanel,  &u.jeepsPanel,
                &u.tractorPanel, &u.helicopterPanel, &u.othersPanel};
    }
    // Shows exactly PANELS inside the phone, which is open.
    void ShowOnly(std::initializer_list<Ref<GameObject>*> panels) {
        // Back looks at panels in the hierarchy, so with the phone closed it would see none of
        // those switched on here.
        ui->mobilePanel->SetActive(true);
        for (Ref<GameObject>* p : PhonePanels()) (*p)->SetActive(false);
        for (Ref<GameObject>* p : panels) (*p)->SetActive(true);
    }
    // Reads each panel's own flag, not its visibility, so it reports the same panels whether the
    // phone is open or closed.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> shown;
        for (Ref<GameObject>* p : PhonePanels())
            if ((*p)->activeSelf()) shown.push_back((*p)->name());
        return shown;
    }
    std::string Name(Ref<GameObject>* field) { return (*field)->name(); }
    // Star i sets bit i, so the first two stars lit give 0b0011, or 3. A mask tells which stars
    // are lit, where a count would accept the wrong ones.
    int LitStars() {
        int mask = 0;
        for (std::size_t i = 0; i < ui->stars.size(); ++i) mask |= ui->stars[i]->activeSelf() ? 1 << i : 0;
        return mask;
    }
    // Ten frames make a second. Adding 0.5 before the cast rounds to the nearest frame instead of
    // cutting down: 5.5 seconds give 55 frames.
    void RunSeconds(double seconds) { runtime->RunFrames(static_cast<int>(seconds * 10.0 + 0.5)); }

    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, StarsLightUpToTheCountAndNeverGoOut) {
    // A case makes its civilian calls in order, then the optional call in then, and compares stars
    // and police light separately, because the squad calls light stars without touching the light.
    struct Case {
        const char* what;
        std::vector<int> civilianCalls;
        void (*then)(UIManager&);
        int stars;
        bool light;
    } cases[] = {
        {"two after four leaves four", {4, 2}, nullptr, 0b1111, true},
        {"zero hides only the light", {3, 0}, nullptr, 0b0111, false},
        {"a negative count is zero", {1, -2}, nullptr, 0b0001, false},
        {"more than there are lights them all", {9}, nullptr, 0b1111, true},
        {"street police", {}, [](UIManager& u) { u.StreetPoliceKilled_Star(); }, 0b0011, false},
        {"police squad", {}, [](UIManager& u) { u.PoliceSquadKilling_Star(); }, 0b0111, false},
        {"special squad", {}, [](UIManager& u) { u.SpecialSquadKilling(); }, 0b1111, false},
        {"squad keeps the light", {1}, [](UIManager& u) { u.PoliceSquadKilling_Star(); }, 0b0111, true},
    };
    for (const Case& c : cases) {
        // No call puts a star out, so the stars of one case would still be lit in the next unless
        // they are cleared by hand.
        for (auto& star : ui->stars) star->SetActive(false);
        ui->policelight->SetActive(false);
        // For 4 and then 2, the first call lights all four and the second puts none out, so the
        // mask stays 0b1111.
        for (int n : c.civilianCalls) ui->CivilianKilled_Star(n);
        if (c.then) c.then(*ui);
        EXPECT_EQ(LitStars(), c.stars) << c.what;
        EXPECT_EQ(ui->policelight->activeSelf(), c.light) << c.what;
    }
    // PoliceLight follows the count alone: any number above zero tried here turns it on and 0
    // turns it off.
    ui->PoliceLight(7);
    EXPECT_TRUE(ui->policelight->activeSelf());
    ui->PoliceLight(0);
    EXPECT_FALSE(ui->policelight->activeSelf());
}

TEST_F(UIManagerTest, BackStepsUpThePhoneByTheFirstMatchingRule) {
    UIManager& u = *ui;
    // Each case lists the panels open before one press of back and those open after it. Nearly all
    // have a single panel; the two with a pair pin down the order in which the rules are tried.
    struct Case {
        std::vector<Ref<GameObject>*> shown;
        std::vector<Ref<GameObject>*> after;
    } cases[] = {
        {{&u.shirtsPanel}, {&u.outfitPanel}},
        {{&u.pentPanel}, {&u.outfitPanel}},
        {{&u.capPanel}, {&u.outfitPanel}},
        {{&u.hairPanel}, {&u.outfitPanel}},
        {{&u.shoesPanel}, {&u.outfitPanel}},
        {{&u.watchPanel}, {&u.outfitPanel}},
        {{&u.maskPanel}, {&u.outfitPanel}},
        {{&u.glassesPanel}, {&u.outfitPanel}},
        {{&u.glovesPanel}, {&u.outfitPanel}},
        {{&u.helmetPanel}, {&u.outfitPanel}},
        {{&u.bagsPanel}, {&u.outfitPanel}},
        {{&u.outfitPanel}, {&u.menuPanel}},
        {{&u.carsPanel}, {&u.garagePanel}},
        {{&u.jeepsPanel}, {&u.garagePanel}},
        {{&u.bikesPanel}, {&u.garagePanel}},
        {{&u.tractorPanel}, {&u.garagePanel}},
        {{&u.helicopterPanel}, {&u.garagePanel}},
        {{&u.othersPanel}, {&u.garagePanel}},
        {{&u.garagePanel}, {&u.menuPanel}},
        {{&u.dialPanel}, {&u.menuPanel}},
        // Only the first matching rule applies: one panel hidden, one shown.
        {{&u.bagsPanel, &u.dialPanel}, {&u.outfitPanel, &u.dialPanel}},
        {{&u.outfitPanel, &u.carsPanel}, {&u.menuPanel, &u.carsPanel}},
        // Nothing matches: nothing changes.
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Opens the phone and clears what the previous case left, so each case starts with no
        // panel on.
        ShowOnly(std::initializer_list<Ref<GameObject>*>{});
        for (auto* p : c.shown) (*p)->SetActive(true);
        std::string what = c.shown.empty() ? "none" : Name(c.shown.front());
        ui->MenuBackButton();
        std::vector<std::string> expected;
        // Rebuilds the expected names in PhonePanels order, since ShownPanels returns that order
        // and the vectors are compared element by element. For bags with dial the result is
        // Panel2, Panel3: the outfit panel replaces bags, and dial stays.
        for (Ref<GameObject>* p : PhonePanels())
            for (auto* a : c.after)
                if (a == p) expected.push_back(Name(p));
        EXPECT_EQ(ShownPanels(), expected) << "back from " << what;
        EXPECT_TRUE(ui->mobilePanel->activeSelf()) << what;
    }
}

TEST_F(UIManagerTest, BackTestsPanelsInTheHierarchySoAClosedPhoneIgnoresIt) {
    ui->mobilePanel->SetActive(false);
    // The panel's own flag is on but its parent, the phone, is off. A rule that read activeSelf
    // would hide bags and open the outfit panel here.
    ui->bagsPanel->SetActive(true);
    ui->CheckBackState();
    EXPECT_TRUE(ui->bagsPanel->activeSelf());
    EXPECT_FALSE(ui->outfitPanel->activeSelf());
}

TEST_F(UIManagerTest, BackOnTheHomeMenuClosesThePhoneAndTheNextPressOpensIt) {
    ui->EnablePhone();
    ASSERT_TRUE(ui->mobilePanel->activeSelf());
    // The menu panel is the only one on, so this press closes the phone. It must also clear the
    // shared flag, or the next EnablePhone would be spent on closing a phone that is already
    // closed.
    ui->MenuBackButton();
    EXPECT_FALSE(ui->mobilePanel->activeSelf());
    EXPECT_FALSE(ui->isEnable);
    EXPECT_TRUE(ui->menuPanel->activeSelf()) << "the phone reopens where it was";
    ui->EnablePhone();
    EXPECT_TRUE(ui->mobilePanel->activeSelf());
}

TEST_F(UIManagerTest, PhoneAndWeaponPanelShareOneToggle) {
    ui->EnablePhone();
    EXPECT_TRUE(ui->isEnable);
    // The flag is already true from the phone, so this press turns it to false and opens nothing.
    ui->EnableDisableGunsInventory();
    EXPECT_FALSE(ui->isEnable);
    EXPECT_FALSE(ui->weaponPanel->activeSelf()) << "the weapon press only completes the phone's toggle";
    ui->EnablePhone();
    EXPECT_TRUE(ui->isEnable);
    EXPECT_TRUE(ui->mobilePanel->activeSelf());

    // The jet pack closes the phone without touching the toggle: the next press only closes.
    ui->EnableJetPack();
    EXPECT_FALSE(ui->mobilePanel->activeSelf());
    EXPECT_TRUE(ui->isEnable);
    // The flag was still true after the jet pack, so this press only brings it back to false; the
    // next one turns it to true and opens the phone.
    ui->EnablePhone();
    EXPECT_FALSE(ui->mobilePanel->activeSelf());
    ui->EnablePhone();
    EXPECT_TRUE(ui->mobilePanel->activeSelf());

    // Closes the phone and leaves the flag false, so the weapon button's next press is an opening
    // one and the press after it closes.
    ui->EnablePhone();
    ui->EnableDisableGunsInventory();
    EXPECT_TRUE(ui->weaponPanel->activeSelf());
    ui->EnableDisableGunsInventory();
    EXPECT_FALSE(ui->weaponPanel->activeSelf());
}

TEST_F(UIManagerTest, ThePhoneRaisesAndLowersThePlayersPhoneThroughTheSession) {
    runtime->BeginBatch();
    GameObject* session = GameObject::Create("Session");
    auto* manager = session->AddComponent<hud_test::GameManager>();
    auto* animator = session->AddComponent<engine::Animator>();
    // The controller declares PickPhone as a Bool before it goes on the animator, as that is the
    // parameter through which the phone pose is read below.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("PickPhone", engine::AnimatorControllerParameterType::Bool);
    animator->set_runtimeAnimatorController(controller);
    // The manager finds the animator through the session's registered playerAnimator field, so
    // setting it here is the only link between the two.
    manager->playerAnimator = animator;
    runtime->EndBatch();

    ui->EnablePhone();
    EXPECT_TRUE(animator->GetBool("PickPhone"));
    ui->EnablePhone();
    EXPECT_FALSE(animator->GetBool("PickPhone"));
    // Raised once more so that the jet pack has something to lower: without this the parameter
    // would be false already and the check would prove nothing.
    ui->EnablePhone();
    ui->EnableJetPack();
    EXPECT_FALSE(animator->GetBool("PickPhone"));
}

// Three presses open, close and open again, so the phone ends open. The animator cannot be found
// while there is no session, yet that is logged once and not at every press.
TEST_F(UIManagerTest, WithoutASessionThePhoneStillWorksAndWarnsOnce) {
    ui->EnablePhone();
    ui->EnablePhone();
    ui->EnablePhone();
    EXPECT_TRUE(ui->mobilePanel->activeSelf());
    int warnings = 0;
    for (const engine::LogLine& line : engine::Logger::Captured())
        warnings += line.text.find("GameManager.playerAnimator") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(UIManagerTest, OpenersHideTheirOwnPanelGroupAndLogTheirEvents) {
    runtime->BeginBatch();
    // Events go through this component, so it has to exist before the first opener is called or
    // there would be nothing to count.
    GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
    runtime->EndBatch();
    UIManager& u = *ui;

    ShowOnly({&u.bagsPanel});
    ui->OpenPhoneMenu();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{Name(&u.menuPanel)});
    EXPECT_EQ(EventCount("mobile_menu_enable"), 1);

    // Group B leaves the wardrobe slots alone; group A hides the vehicle categories too, so the
    // home menu or a slot opened over a vehicle list does not leave the list drawn beneath it.
    ShowOnly({&u.bagsPanel, &u.menuPanel});
    ui->OpenGaragePanel();
    // The garage is named first because it comes before bags in PhonePanels, not because it was
    // opened last.
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{Name(&u.garagePanel), Name(&u.bagsPanel)}));
    // Opening a slot must hide both the vehicle list and the outfit panel it was reached from,
    // leaving bags alone.
    ShowOnly({&u.carsPanel, &u.outfitPanel});
    ui->OpenBagsPanel();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{Name(&u.bagsPanel)});
    ShowOnly({&u.helicopterPanel});
    ui->OpenPhoneMenu();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{Name(&u.menuPanel)});

    ShowOnly({&u.menuPanel});
    ui->OpenDiallerPanel();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{Name(&u.dialPanel)});

    // Taken before the three openers below, so that only events added by them can change the
    // number compared afterwards.
    const std::vector<std::string> before = [] {
        std::vector<std::string> names;
        for (const auto& e : platform::firebase::Analytics::Recorded()) names.push_back(e.name);
        return names;
    }();
    ui->OpenOutfitPanel();
    ui->CarsPanel();
    ui->HelicopterPanel();
    EXPECT_EQ(platform::firebase::Analytics::Recorded().size(), before.size()) << "these openers log nothing";

    // Counts cover the whole test, in which the garage and the dialler have each been opened once.
    EXPECT_EQ(EventCount("mobile_garagepanel_enable"), 1);
    EXPECT_EQ(EventCount("mobile_dailpanel_enable"), 1);
    bool bagsLogged = false, menuLogged = false;
    for (const auto& e : platform::firebase::Analytics::Recorded()) {
        // rfind with position 0 can match only at the start, so this is a prefix test: the name
        // must begin with mobile_bags_panelPanel14, and anything after that is accepted.
        bagsLogged |= e.name.rfind("mobile_bags_panel" + Name(&u.bagsPanel), 0) == 0;
        menuLogged |= e.name.rfind("MobileMenu_Panel" + Name(&u.menuPanel), 0) == 0;
    }
    EXPECT_TRUE(bagsLogged) << "the slot's event carries the panel's name";
    EXPECT_TRUE(menuLogged);
}

TEST_F(UIManagerTest, TheSkyTurnsWithScaledTime) {
    engine::RenderSettings::skybox = engine::RenderSettings::CreateGradientSkybox();
    ui->skyBoxRotationSpeed = 3.0f;
    // Two seconds at speed 3 turn the sky by about 6. The check for more than 5 makes sure it has
    // really moved, as the comparison with time would also hold if both were zero.
    RunSeconds(2.0);
    EXPECT_NEAR(engine::RenderSettings::skybox->GetFloat("_Rotation"), engine::Time::time * 3.0, 1e-3);
    EXPECT_GT(engine::RenderSettings::skybox->GetFloat("_Rotation"), 5.0f);

    engine::Time::timeScale = 0.0f;
    // Read after the time scale is set to 0, then compared once ten more frames have run.
    const float paused = engine::RenderSettings::skybox->GetFloat("_Rotation");
    RunSeconds(1.0);
    EXPECT_NEAR(engine::RenderSettings::skybox->GetFloat("_Rotation"), paused, 1e-3) << "paused, the sky holds";

    // A scene may have no skybox, so the rotation must cope with an empty pointer.
    engine::RenderSettings::skybox.reset();
    EXPECT_NO_THROW(ui->RotateSkybox());
}

TEST_F(UIManagerTest, TheHintAppearsAfterTwentyRealSecondsEvenWhilePaused) {
    engine::Time::timeScale = 0.0f;
    // 195 frames are half a second short of twenty, and the ten that follow reach 20.5. The hint
    // must therefore appear between those two points, although scaled time does not move.
    RunSeconds(19.5);
    EXPECT_FALSE(ui->infoObjects->activeSelf());
    RunSeconds(1.0);
    EXPECT_TRUE(ui->infoObjects->activeSelf());
}

TEST_F(UIManagerTest, AskingForTheHintAgainCountsFromTheLatestRequest) {
    // The first count would end at 20 seconds. Asked again at 10, the hint is due at 30: still
    // hidden at 25, shown at 30.5.
    RunSeconds(10.0);
    ui->infoIcon();
    RunSeconds(15.0);
    EXPECT_FALSE(ui->infoObjects->activeSelf()) << "the first count no longer runs";
    RunSeconds(5.5);
    EXPECT_TRUE(ui->infoObjects->activeSelf());

    // Hidden by hand, so that its next appearance can only come from the count started by closing
    // the phone.
    ui->infoObjects->SetActive(false);
    ui->EnablePhone();
    ui->EnablePhone();  // closing the phone starts the count again
    RunSeconds(19.5);
    EXPECT_FALSE(ui->infoObjects->activeSelf());
    RunSeconds(1.0);
    EXPECT_TRUE(ui->infoObjects->activeSelf());
}

TEST_F(UIManagerTest, GameplayUIScalesTheControlsWithoutDeactivatingThem) {
    engine::Transform& controls = ui->playerControl->gameObject().transform();
    // The three parts of the scale are added up for one comparison: 0 means the controls have
    // shrunk to nothing, 3 means full size. They stay active, so their components are not switched
    // off along with the picture.
    ui->GameplayUI(0);
    EXPECT_EQ(controls.localScale.x + controls.localScale.y + controls.localScale.z, 0.0f);
    EXPECT_TRUE(controls.gameObject().activeSelf());
    // Any value other than zero means shown, not a factor: 5 gives a scale of 1 on each axis.
    ui->GameplayUI(5);
    EXPECT_EQ(controls.localScale.x + controls.localScale.y + controls.localScale.z, 3.0f);
    ui->Tut_MissionPanels();
    EXPECT_TRUE(ui->missionCompletedPanel->activeSelf());
}

// A scene may leave any panel unset: every operation, reached by its registered name, skips what
// is missing rather than throwing.
TEST(UIManagerRegistry, EveryOperationRunsOnABareManager) {
    // This test has no fixture, so it needs a runtime of its own, made before the first object is
    // created.
    engine::Runtime runtime;
    UIManager* ui = GameObject::Create("Bare")->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::instance.Get(), ui);
    const engine::TypeInfo& type = engine::TypeOf<UIManager>();
    const char* operations[] = {"infoIcon",
                                "RotateSkybox",
                                "StreetPoliceKilled_Star",
                                "PoliceSquadKilling_Star",
                                "SpecialSquadKilling",
                                "Tut_MissionPanels",
                                "EnablePhone",
                                "EnableDisableGunsInventory",
                                "EnableJetPack",
                                "OpenPhoneMenu",
                                "OpenGaragePanel",
                                "OpenDiallerPanel",
                                "OpenOutfitPanel",
                                "CarsPanel",
                                "BikesPanel",
                                "JeepsPanel",
                                "TractorsPanel",
                                "OthersPanel",
                                "HelicopterPanel",
                                "OpenShirtsPanel",
                                "OpenPentsPanel",
                                "OpenCapsPanel",
                                "OpenHairsPanel",
                                "OpenShoesPanel",
                                "OpenWatchPanel",
                                "OpenMaskPanel",
                                "OpenGlassesPanel",
                                "OpenGlovesPanel",
                                "OpenHelmetPanel",
                                "OpenBagsPanel",
                                "MenuBackButton",
                                "CheckBackState"};
    for (const char* name : operations) {
        // The second argument is the number of parameters, so an operation whose signature changed
        // is not found even if its name is still registered.
        const engine::OperationInfo* op = type.FindOperation(name, 0);
        // Stops before the pointer is used on the next line, and names the operation that was not
        // found.
        ASSERT_NE(op, nullptr) << name;
        EXPECT_NO_THROW(op->invoke(*ui, {})) << name;
    }
    for (const char* name : {"CivilianKilled_Star", "PoliceLight", "GameplayUI"}) {
        const engine::OperationInfo* op = type.FindOperation(name, 1);
        ASSERT_NE(op, nullptr) << name;
        // Tries a negative number, zero and a positive one, so both the hiding and the showing
        // branches run with no stars, light or controls set.
        for (int n : {-1, 0, 3}) EXPECT_NO_THROW(op->invoke(*ui, std::vector<engine::Value>{engine::Value(n)})) << name;
    }
    // Scene data and other code reach these by name, so renaming one in the registration breaks
    // them without a compile error. The static instance is looked up in the same way as the
    // ordinary fields.
    for (const char* field : {"skyBoxRotationSpeed", "stars", "isEnable", "infoObjects", "playerControl", "instance"})
        EXPECT_NE(type.FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace testing
}  // namespace game

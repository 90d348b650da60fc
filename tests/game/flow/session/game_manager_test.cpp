/*
 * Drives a GameManager through whole sessions: saved preferences are set first, Play starts the
 * session, and the tests then call the button handlers and let frames or seconds pass. Results are
 * read from the panels, the time scale, the saved preferences, the captured log and the event
 * counts. Order matters throughout, since the session start acts on what was saved before it, and
 * scene loads and timed panels show only after the runtime has advanced.
 */
#include "tests/game/flow/session/session_fixture.h"

#include "engine/core/application.h"
#include "engine/core/quality_levels.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "game/vehicles/jetpack/jet_manager.h"
#include "platform/character/equip_area.h"
#include "platform/character/item_slot.h"

namespace game::testing {

namespace {

using engine::PlayerPrefs;

class GameManagerTest : public SessionTest {
protected:
    // Saves the tutorial flag before the session starts, because with "tut" at 0 no in-play ad
    // panel appears and its counter stays at 0.
    void PlayAfterTutorial() {
        PlayerPrefs::SetInt("tut", 1);
        Play();
    }
};

TEST_F(GameManagerTest, TheSessionStartAddsTheSavedHealthBonus) {
    struct Case {
        int playerhealth, packs, bonus;
    };
    // The rows show which saved value wins. An amount such as 60 is granted as it stands even with
    // pcks_unlock at 1, while 0 or 50, which give nothing by themselves, become 80 with it. A pack
    // value of 2 does not count as 1, so -20 with 2 adds nothing. The first row thus ends at 100 +
    // 20 = 120 health.
    const Case cases[] = {{20, 0, 20}, {30, 0, 30}, {40, 0, 40}, {60, 1, 60}, {80, 0, 80}, {100, 1, 100},
                          {0, 1, 80},  {50, 1, 80}, {0, 0, 0},   {50, 0, 0},  {-20, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerhealth) + "/" + std::to_string(c.packs));
        PlayerPrefs::SetInt("playerhealth", c.playerhealth);
        PlayerPrefs::SetInt("pcks_unlock", c.packs);
        engine::Time::timeScale = 0.0f;  // as a failed mission leaves it
        Play();
        EXPECT_FLOAT_EQ(health->currentHealth, 100.0f + static_cast<float>(c.bonus));
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(engine::Time::targetFrameRate, 60);
    }
    // Each pass starts a new session and the count runs on across them, so eleven rows must leave
    // exactly eleven events.
    EXPECT_EQ(EventCount("gameplay_screen"), static_cast<int>(std::size(cases)));
}

// A player at full health keeps the whole bonus: the maximum grows to hold it.
TEST_F(GameManagerTest, TheHealthBonusIsKeptAtFullHealth) {
    PlayerPrefs::SetInt("playerhealth", 80);
    Play();
    // Play has already applied the bonus once. Setting the maximum back to 100 and refilling gives
    // a known start, so that one direct call must yield 100 + 80 = 180 for both values.
    health->maxHealth = 100;
    health->ResetHealth();
    game->CheckPlayerHealth();
    EXPECT_EQ(health->maxHealth, 180);
    EXPECT_FLOAT_EQ(health->currentHealth, 180.0f);
}

TEST_F(GameManagerTest, TheSessionStartSkipsTheAnalyticsEventWithoutAnalytics) {
    withAnalytics = false;
    PlayerPrefs::SetInt("playerhealth", 100);
    Play();
    EXPECT_FLOAT_EQ(health->currentHealth, 200.0f);
    EXPECT_EQ(EventCount("gameplay_screen"), 0);
    game->PauseGame();  // the other events still reach the log
    EXPECT_TRUE(Logged("game_pause"));
}

TEST_F(GameManagerTest, AnAdPanelEvery150RealSecondsEvenWhilePaused) {
    PlayAfterTutorial();
    RunSeconds(149);
    game->PauseGame();
    EXPECT_FALSE(game->adsLoadindPanel->activeSelf());
    // Brings the total to 149 + 1.5 = 150.5 real seconds, of which the last 1.5 pass at time scale
    // 0. A countdown in game time would still stand at 149 here.
    RunSeconds(1.5);
    EXPECT_TRUE(game->adsLoadindPanel->activeSelf()) << "shown while paused, not delayed by the pause";
    EXPECT_EQ(game->counter, 1);
    EXPECT_EQ(EventCount("ingame_ads_1"), 1);
    EXPECT_FLOAT_EQ(game->timeLeft, 150.0f) << "the next count has begun";

    game->ResumeGame();
    // The panel is hidden by hand so that its next appearance can be seen. Another 148 seconds are
    // too few, and the 2 after them complete the second 150.
    game->adsLoadindPanel->SetActive(false);
    RunSeconds(148);
    EXPECT_FALSE(game->adsLoadindPanel->activeSelf());
    RunSeconds(2);
    EXPECT_TRUE(game->adsLoadindPanel->activeSelf());
    EXPECT_EQ(game->counter, 2);
    EXPECT_EQ(EventCount("ingame_ads_2"), 1);
}

TEST_F(GameManagerTest, NoInPlayAdsDuringTheTutorial) {
    PlayerPrefs::SetInt("tut", 0);
    Play();
    RunSeconds(151);
    EXPECT_FALSE(game->adsLoadindPanel->activeSelf());
    EXPECT_EQ(game->counter, 0);
}

TEST_F(GameManagerTest, TheFailureSequenceShowsWastedThenFailInGameTime) {
    PlayAfterTutorial();
    game->FailPanelEnable();
    EXPECT_EQ(EventCount("game_fail"), 1);
    // The wasted panel is due 1.5 s after the report, so the checks at 1.4 s and 1.6 s enclose
    // that moment.
    RunSeconds(1.4);
    EXPECT_FALSE(game->wastedPanel->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(game->wastedPanel->activeSelf());

    // Paused meanwhile: the sequence waits.
    engine::Time::timeScale = 0.0f;
    // Ten real seconds would be more than enough to reach the fail panel; with the time scale at 0
    // the sequence stays at 1.6 s of game time.
    RunSeconds(10);
    EXPECT_FALSE(game->failPanel->activeSelf());
    engine::Time::timeScale = 1.0f;

    // This report comes at 1.6 s. A sequence started afresh would show the fail panel only at 1.6
    // + 4.5 = 6.1 s, whereas the checks at 4.4 s and 4.6 s find it on the schedule of the first
    // report.
    game->FailPanelEnable();  // the death reported a second time
    RunSeconds(2.8);
    EXPECT_TRUE(game->wastedPanel->activeSelf());
    EXPECT_FALSE(game->failPanel->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(game->wastedPanel->activeSelf());
    EXPECT_TRUE(game->failPanel->activeSelf()) << "4.5 s of game time after the first report";

    RunSeconds(5);
    EXPECT_FALSE(game->wastedPanel->activeSelf()) << "no second sequence brings the wasted panel back";
    EXPECT_TRUE(game->failPanel->activeSelf());
    EXPECT_EQ(EventCount("game_fail"), 1);
}

TEST_F(GameManagerTest, PauseResumeRestartAndHome) {
    PlayAfterTutorial();
    game->PauseGame();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(game->pausePanel->activeSelf());
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(EventCount("game_pause"), 1);

    game->ResumeGame();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(game->pausePanel->activeSelf());
    EXPECT_EQ(EventCount("game_resume"), 1);

    // Paused again so that RestartGame has a stopped clock to undo; after the earlier resume the
    // scale would be 1 anyway.
    game->PauseGame();
    game->RestartGame();
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "time resumes before the reload";
    EXPECT_EQ(EventCount("restart_game"), 1);
    runtime->RunFrames(3);
    // One build comes from Play and the second from the reload, which tells a real reload from a
    // scene that merely stayed active.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GamePlay");

    game->homeScene = "NoSuchScene";
    // Stops time first, so the scale of 1 checked below can only come from Home, even though the
    // scene it asks for cannot be loaded.
    game->TimeScale(0.0f);
    game->Home();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(ui->loadingPanel->activeSelf()) << "a failed load leaves the session usable";
    runtime->RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GamePlay");

    game->homeScene = "Menu";
    game->Home();
    EXPECT_TRUE(ui->loadingPanel->activeSelf());
    // The failed attempt counts too: the event is logged for each press of Home, not for each
    // arrival at the menu.
    EXPECT_EQ(EventCount("home_screen_from_gameplay"), 2);
    runtime->RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(GameManagerTest, EveryThirdPressOfEachButtonShowsAnInterstitial) {
    PlayAfterTutorial();
    // P: phone button, W: weapon button; the count of interstitials after each press.
    const std::string presses = "PPWPWWPPPPPW";
    // Each button has its own counter, which returns to 0 on its third press. The third press
    // overall is a W and shows nothing, since P stands at 2 and W at 1; the fourth is the third P
    // and gives the first interstitial. W reaches three at press 6 and P again at press 9, which
    // leaves P at 2 and W at 1 at the end.
    const int expected[] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (presses[i] == 'P') game->MobileButtonAd_Condition();
        else game->WeaponButtonAd_Condition();
        EXPECT_EQ(interstitials(), expected[i]) << "press " << i + 1 << " (" << presses[i] << ")";
    }
    EXPECT_EQ(game->mobileButtonClick_Counter, 2);
    EXPECT_EQ(game->weaponButtonClick_Counter, 1);
}

TEST_F(GameManagerTest, TheButtonCountersRunWithoutAnAdService) {
    withAds = false;
    PlayAfterTutorial();
    for (int i = 0; i < 3; ++i) {
        game->MobileButtonAd_Condition();
        game->WeaponButtonAd_Condition();
    }
    // Three presses of each button bring both counters back to 0, so the wrap does not depend on
    // an interstitial being shown.
    EXPECT_EQ(game->mobileButtonClick_Counter, 0);
    EXPECT_EQ(game->weaponButtonClick_Counter, 0);
}

TEST_F(GameManagerTest, AimTogglesTheShooterManagersAlwaysAiming) {
    PlayAfterTutorial();
    game->Aim();
    EXPECT_TRUE(game->isAim);
    EXPECT_TRUE(shooter->alwaysAiming);
    game->Aim();
    EXPECT_FALSE(shooter->alwaysAiming);

    engine::Destroy(shooter);
    runtime->RunFrames(1);
    game->Aim();  // no shooter manager left: the flag flips, nothing breaks
    EXPECT_TRUE(game->isAim);
    EXPECT_TRUE(Logged("no shooter manager"));
}

TEST_F(GameManagerTest, TheWeaponPanelClosesByUnequippingTheCurrentWeapon) {
    PlayAfterTutorial();
    auto* area = engine::GameObject::Create("EquipArea")->AddComponent<platform::character::EquipArea>();
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<platform::character::ItemSlot>();
    area->equipSlots.push_back(slot);
    slot->AddItem({1, "Pistol", platform::character::ItemType::Shooter, "Pistol"});
    area->indexOfEquippedItem = 0;
    // Points into the slot's own optional item, so the item must be added before the address is
    // taken, and the pointer is good only while the slot holds it.
    area->currentEquippedItem = &*slot->item;
    int unequipped = 0;
    area->onUnequipItem.Add([&](platform::character::EquipArea&, const platform::character::Item&) { ++unequipped; });
    runtime->RunFrames(1);

    game->OpenClose_GunsPanel();
    EXPECT_TRUE(game->isPanelOpen);
    EXPECT_TRUE(game->gunsPanel->activeSelf());
    EXPECT_TRUE(Logged("Open panelTrue"));
    EXPECT_EQ(unequipped, 0);

    // The same handler opens and closes, choosing by isPanelOpen; only the closing call unequips,
    // which is why the callback count was still 0 after the first.
    game->OpenClose_GunsPanel();
    EXPECT_FALSE(game->isPanelOpen);
    EXPECT_TRUE(game->gunsPanel->activeSelf()) << "closing leaves the panel to the HUD";
    EXPECT_TRUE(Logged("Close panelFalse"));
    EXPECT_TRUE(Logged("unequiped"));
    EXPECT_EQ(unequipped, 1);
    EXPECT_EQ(area->indexOfEquippedItem, -1);
    EXPECT_FALSE(slot->item.has_value()) << "the item is taken out of its slot";

    // With the index at -1 and the slot empty the call must return without raising onUnequipItem
    // again, so the count stays at 1.
    game->UnequipCurrentWeapon();  // nothing equipped any more
    EXPECT_EQ(unequipped, 1);
}

TEST_F(GameManagerTest, PausingFreezesTheDroneOnlyWhenSavedInTheJetPack) {
    PlayAfterTutorial();
    // The real flight and manager, found by the names the session looks them up by.
    engine::GameObject* droneObject = engine::GameObject::Create("Drone");
    droneObject->AddComponent<engine::Rigidbody>();
    DroneMovement* drone = droneObject->AddComponent<DroneMovement>();
    JetManager* jet = engine::GameObject::Create("Jet")->AddComponent<JetManager>();
    game->Droneobject = droneObject;
    runtime->RunFrames(1);

    struct Case {
        int injet;
        bool inJet;
        bool frozen;
    };
    // Pausing freezes the drone only if the saved "Injet" flag and the manager's inJet are both
    // set; the first two rows each lack one of them.
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.injet) + (c.inJet ? " in jet" : " on foot"));
        // Logged searches the captured text, so lines from an earlier row have to go before this
        // row can show that a message is absent.
        engine::Logger::ClearCapture();
        PlayerPrefs::SetInt("Injet", c.injet);
        jet->inJet = c.inJet;
        game->PauseGame();
        EXPECT_EQ(drone->enabled(), !c.frozen);
        EXPECT_EQ(Logged("Disable drone"), c.frozen);
        game->ResumeGame();
        EXPECT_TRUE(drone->enabled());
        EXPECT_EQ(Logged("Enable drone"), c.frozen);
    }

    // Called directly, only the saved flag counts.
    jet->inJet = false;
    PlayerPrefs::SetInt("Injet", 1);
    game->DroneUiDisable();
    EXPECT_FALSE(drone->enabled());
    // With the saved flag back at 0 the enabling call does nothing, and the drone stays disabled
    // from the call before.
    PlayerPrefs::SetInt("Injet", 0);
    game->DroneUiEnable();
    EXPECT_FALSE(drone->enabled());
}

TEST_F(GameManagerTest, SetPlayerPositionMovesTheBodyWithTheTransform) {
    PlayAfterTutorial();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().set_position({-4, 2, 9});
    target->transform().set_rotation(engine::Quaternion::Euler({0, 90, 0}));
    // Gives the body a fall to carry over. If this speed outlived the move, 20 units per second
    // would take the player far past the 1e-4 tolerance on y within the three frames.
    body->set_velocity({0, -20, 0});
    game->SetPlayerPosition(&target->transform());
    runtime->RunFrames(3);
    EXPECT_NEAR(playerObject->transform().position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(playerObject->transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body->position().z, 9.0f, 1e-4f) << "the body does not pull the player back";
    EXPECT_NEAR(playerObject->transform().eulerAngles().y, 90.0f, 1e-3f);

    game->SetPlayerPosition(nullptr);  // refused with a warning
    EXPECT_NEAR(playerObject->transform().position().x, -4.0f, 1e-4f);
}

TEST_F(GameManagerTest, SoundQualityAndTimeScaleToggles) {
    // The toggle says what the master volume is: on at a session start with sound, off after a
    // mute from elsewhere (a failed level, the menu), and the next press turns sound on.
    engine::AudioListener::volume = 1.0f;
    PlayAfterTutorial();
    EXPECT_TRUE(game->isSound);
    EXPECT_TRUE(game->soundCheckImage->activeSelf());
    game->SoundOnOff();
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_FALSE(game->soundCheckImage->activeSelf());
    game->SoundOnOff();
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_TRUE(game->soundCheckImage->activeSelf());
    engine::AudioListener::volume = 0.0f;
    // The mute went round GameManager, and the frame lets it take isSound from the master volume.
    // Without that the flag would still say on, and the next press would mute again instead of
    // restoring the sound.
    runtime->RunFrames(1);
    EXPECT_FALSE(game->isSound) << "muted from elsewhere";
    EXPECT_FALSE(game->soundCheckImage->activeSelf());
    game->SoundOnOff();
    EXPECT_TRUE(game->isSound) << "the first press after a mute turns sound on";
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);

    game->GraphicQualitySelection(2);
    EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettings"), 2);
    EXPECT_EQ(engine::QualitySettings::qualityLevel, 2);
    // Level 3 is refused as a whole: neither the saved setting nor the active level moves from 2,
    // so the two cannot drift apart.
    game->GraphicQualitySelection(3);
    EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettings"), 2);
    EXPECT_EQ(engine::QualitySettings::qualityLevel, 2);

    game->TimeScale(0.5f);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    // A negative scale is ignored, not clamped to 0, so the 0.5 set before remains.
    game->TimeScale(-1.0f);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    // The quality level is engine-wide state that this test has changed, so it is put back to 0
    // for whatever runs next.
    engine::QualityLevels::Set(0);
}

TEST_F(GameManagerTest, WardrobeAndVehicleOperationsAreSafeOnAnySceneData) {
    PlayAfterTutorial();
    for (int i = 0; i < 3; ++i) game->shirts.push_back(engine::GameObject::Create("Shirt" + std::to_string(i)));
    game->ShirtCustomization(1);
    // Spells the active flags as one string, so "010" checks both that shirt 1 is shown and that
    // its neighbours are hidden.
    EXPECT_EQ(std::string() + (game->shirts[0]->activeSelf() ? '1' : '0') +
                  (game->shirts[1]->activeSelf() ? '1' : '0') + (game->shirts[2]->activeSelf() ? '1' : '0'),
              "010");
    game->ShirtCustomization(3);  // beyond the slot: nothing changes
    EXPECT_TRUE(game->shirts[1]->activeSelf());
    game->MaskCustomization(0);  // an empty slot
    EXPECT_TRUE(Logged("no mask item 0"));

    game->SelectCar(0);  // no garage list
    EXPECT_TRUE(Logged("the garage has no button 0"));
    game->SpwanCar("1001");  // no spawn points, no templates
    EXPECT_TRUE(Logged("no spawn point 0; code 1001 spawns nothing"));
}

}  // namespace
}  // namespace game::testing

/*
 * Drives the level manager and the missions through a simulated GamePlay scene and checks what
 * they show, save and stop. A test first writes saved keys such as "tut" and "SelectedLevel", then
 * loads the scene and runs frames, because loading builds fresh objects that take their state from
 * those keys. The fixture's pointers, levels and ui among them, are set only during that build, so
 * nothing may be reached through them before the first frame has run. Delays are checked by
 * running frames to just short of the due time and then past it.
 */
#include "tests/game/flow/session/session_fixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class LevelsTest : public SessionTest {};

TEST_F(LevelsTest, BeforeTheTutorialIsDoneOnlyTheTutorialMissionIsShown) {
    PlayerPrefs::SetInt("tut", 0);
    PlayerPrefs::SetInt("SelectedLevel", 1);
    levelsStartActive = true;  // the story levels keep what the scene gives them
    Play();
    EXPECT_TRUE(levels->Levels_TUT->activeSelf());
    EXPECT_TRUE(levels->cameraCall->activeSelf());
    // ActiveLevels writes one digit per story level in index order, so "111" means that all three
    // kept the active state the scene gave them.
    EXPECT_EQ(ActiveLevels(), "111");
    // The line is logged when a saved level is chosen, so its absence shows that the saved 1 was
    // not acted on before the tutorial was done.
    EXPECT_FALSE(Logged("current selected level: "));
}

TEST_F(LevelsTest, AfterTheTutorialExactlyTheSavedLevelIsActive) {
    struct Case {
        int saved;
        const char* active;
        bool none;
    };
    // With three levels the valid indices are 0 to 2. The 3 lies just past the end and the -1
    // before the start, and both must leave no level active instead of falling back to some other
    // one.
    for (const Case c : {Case{0, "100", false}, Case{2, "001", false}, Case{3, "000", true}, Case{-1, "000", true}}) {
        // The level objects as the scene leaves them: hidden, or all shown (woken before or after
        // the session).
        for (int layout = 0; layout < 3; ++layout) {
            // Layout 0 has hidden levels, 1 has shown levels built before the session, and 2 has
            // shown levels built after it.
            levelsStartActive = layout > 0;
            sessionFirst = layout == 2;
            // The same saved level is logged in all three layouts, so a line left from the
            // previous pass would satisfy the checks below.
            engine::Logger::ClearCapture();
            PlayerPrefs::SetInt("tut", 1);
            PlayerPrefs::SetInt("SelectedLevel", c.saved);
            PlayerPrefs::SetInt("TotalLevelsUnlocked", 2);
            int noLevelReports = 0;
            engine::SceneManager::LoadScene("GamePlay");
            runtime->RunFrames(1);  // the scene is built at the end of this frame
            // The handler has to go on between the two runs of frames: before the first there is
            // no new manager to add it to, and after the second the report has already been
            // raised.
            levels->onNoLevelActive.Add([&] { ++noLevelReports; });
            runtime->RunFrames(2);
            SCOPED_TRACE(std::to_string(c.saved) + " layout " + std::to_string(layout));
            EXPECT_EQ(ActiveLevels(), c.active);
            EXPECT_FALSE(levels->Levels_TUT->activeSelf());
            EXPECT_FALSE(levels->cameraCall->activeSelf());
            EXPECT_EQ(levels->selectedLevel, c.saved);
            EXPECT_EQ(levels->unlockedLevel, 2);
            EXPECT_TRUE(Logged("current selected level: " + std::to_string(c.saved)));
            // The flag, the single event and the log line are three signs of one outcome, so they
            // must agree for each saved value.
            EXPECT_EQ(levels->noLevelActive, c.none);
            EXPECT_EQ(noLevelReports, c.none ? 1 : 0);
            EXPECT_EQ(Logged("no mission is active, offering the way home"), c.none);
            // The fixture puts the spot of level i at x = 10 * (i + 1), so saved level 0 expects
            // 10 and level 2 expects 30. With no active level there is no spot to compare with.
            if (!c.none) {
                // Whatever other level woke with the scene, the player stands at the selected one's spot.
                EXPECT_FLOAT_EQ(playerObject->transform().position().x, 10.0f * static_cast<float>(c.saved + 1));
            }
        }
    }
}

TEST_F(LevelsTest, AMissionPlacesThePlayerThenRaisesOnInitAfterItsDelay) {
    PlayerPrefs::SetInt("tut", 1);
    PlayerPrefs::SetInt("SelectedLevel", 1);
    engine::SceneManager::LoadScene("GamePlay");
    runtime->RunFrames(1);
    Level* level = LevelAt(1);
    // Set after the scene is built but before the mission's start begins to wait, so the first
    // OnInit already uses this delay.
    level->OnInitDelayTimer = 1.0f;
    int inits = 0;
    level->OnInit.Add([&] { ++inits; });
    runtime->RunFrames(2);
    EXPECT_FLOAT_EQ(playerObject->transform().position().x, 20.0f);
    // The rigidbody is read as well as the transform, since placing the player has to move both.
    EXPECT_FLOAT_EQ(body->position().x, 20.0f);
    // At 60 frames a second this is 48 frames, 50 with the two above, which is short of the 60
    // that make up the one-second delay. The 24 frames that follow carry it past.
    RunSeconds(0.8);
    EXPECT_EQ(inits, 0);
    RunSeconds(0.4);
    EXPECT_EQ(inits, 1);

    // A game-time delay: while paused, OnLevelInit's start waits.
    playerObject->transform().set_position({0, 0, 0});
    engine::Time::timeScale = 0.0f;
    level->OnLevelInit();
    // These are 180 frames with the time scale at zero, so no game time passes and the count stays
    // at 1.
    RunSeconds(3);
    EXPECT_EQ(inits, 1);
    EXPECT_FLOAT_EQ(playerObject->transform().position().x, 0.0f) << "starting again does not move the player";
    engine::Time::timeScale = 1.0f;
    RunSeconds(1.2);
    EXPECT_EQ(inits, 2);
}

TEST_F(LevelsTest, KillsCompleteTheMissionOnTheLastAndEveryFurtherKill) {
    PlayerPrefs::SetInt("tut", 1);
    Play();
    Level* level = LevelAt(0);
    // The fixture leaves totalEnemy alone, so this is the value a Level comes with. The kill
    // counts below are built on it, hence an assertion that ends the test.
    ASSERT_EQ(level->totalEnemy, 5);
    for (int kill = 1; kill <= 4; ++kill) level->KilledEnemy();
    EXPECT_FALSE(ui->missionCompletedPanel->activeSelf());
    level->KilledEnemy();
    EXPECT_TRUE(ui->missionCompletedPanel->activeSelf()) << "the fifth kill";
    // Hidden by hand, because the panel would otherwise still be showing from the fifth kill and
    // the sixth could not be seen to raise it.
    ui->missionCompletedPanel->SetActive(false);
    level->KilledEnemy();
    EXPECT_TRUE(ui->missionCompletedPanel->activeSelf()) << "and again on the sixth";
    // Called without an enemy, KilledEnemy has nothing to tell repeats apart by, so the count runs
    // on past the total of 5.
    EXPECT_EQ(level->killedEnemy, 6);
}

TEST_F(LevelsTest, AnEarlyKillCountsOnceAndTheMissionStillCompletes) {
    PlayerPrefs::SetInt("tut", 1);
    engine::SceneManager::LoadScene("GamePlay");
    runtime->RunFrames(1);
    Level* level = LevelAt(0);
    // The two-second delay keeps the mission from having started when the first kill is reported a
    // few frames from now.
    level->OnInitDelayTimer = 2.0f;
    level->totalEnemy = 3;
    std::vector<engine::GameObject*> enemies;
    auto spawn = [&] { enemies.push_back(engine::GameObject::Create("Enemy" + std::to_string(enemies.size()))); };
    spawn();
    runtime->RunFrames(2);

    // Killed before the mission has started and before the others spawned, with its death
    // reported twice (its health event and the scene's trigger, say).
    EXPECT_TRUE(level->KilledEnemy(*enemies[0]));
    EXPECT_FALSE(level->KilledEnemy(*enemies[0]));
    EXPECT_EQ(level->killedEnemy, 1);

    level->OnLevelInit();  // starting again keeps the kill
    // 150 frames, enough to pass the 120 of the start delay.
    RunSeconds(2.5);
    spawn();
    spawn();
    EXPECT_TRUE(level->KilledEnemy(*enemies[1]));
    EXPECT_FALSE(ui->missionCompletedPanel->activeSelf());
    // The kept early kill plus these two makes 1 + 1 + 1 = 3, which meets totalEnemy. Had the
    // restart cleared the count, it would stand at 2 and the panel would stay hidden.
    EXPECT_TRUE(level->KilledEnemy(*enemies[2]));
    EXPECT_EQ(level->killedEnemy, 3);
    EXPECT_TRUE(ui->missionCompletedPanel->activeSelf());
}

TEST_F(LevelsTest, CompletingTheFurthestLevelUnlocksTheNextUpToTheLast) {
    struct Case {
        const char* what;
        // The same selected and unlocked numbers go into both the story and the house keys, so the
        // mode alone decides which total may grow.
        int mode, selected, unlocked;
        int storyAfter, houseAfter;
    };
    // Three levels: the last index is 2.
    const Case cases[] = {
        {"story, furthest level", 0, 1, 1, 2, 1},
        {"story, last level", 0, 2, 2, 2, 2},
        {"story, replaying an earlier level", 0, 0, 2, 2, 2},
        {"house, furthest level", 1, 1, 1, 1, 2},
        {"house, last level", 1, 2, 2, 2, 2},
        {"house, replaying", 1, 0, 1, 1, 1},
        {"unknown mode", 2, 1, 1, 1, 1},
    };
    PlayerPrefs::SetInt("tut", 1);
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("SelectedMode", c.mode);
        PlayerPrefs::SetInt("SelectedLevel", c.selected);
        PlayerPrefs::SetInt("TotalLevelsUnlocked", c.unlocked);
        PlayerPrefs::SetInt("SelectedHouseLevel", c.selected);
        PlayerPrefs::SetInt("TotalHouseLevelsUnlocked", c.unlocked);
        // A value no unlock can produce, so that finding it again afterwards proves the field was
        // not written.
        levels->unlockedLevel = -7;
        // Status 1 reports a completed mission and 0 a failed one. The result is applied after a
        // delay that falls between 0.4 and 0.6 seconds.
        levels->levelFail_CompleteStatusEvent(1);
        RunSeconds(0.4);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevelsUnlocked"), c.unlocked) << "not before the status delay";
        RunSeconds(0.2);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevelsUnlocked"), c.storyAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalHouseLevelsUnlocked"), c.houseAfter);
        // Both totals start from c.unlocked, so a difference in either means an unlock. For
        // "house, furthest level" the house total goes from 1 to 2 and unlockedLevel becomes 2;
        // for "story, last level" nothing moves and -7 remains.
        const bool unlocked = c.storyAfter != c.unlocked || c.houseAfter != c.unlocked;
        EXPECT_EQ(levels->unlockedLevel, unlocked ? c.unlocked + 1 : -7);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(LevelsTest, AFailureReportStopsTimeAndSoundUntilARestart) {
    PlayerPrefs::SetInt("tut", 1);
    Play();
    levels->levelFail_CompleteStatusEvent(0);
    RunSeconds(0.4);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    RunSeconds(0.2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    RunSeconds(1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "stays stopped";

    // Time and sound are put back by hand so that the direct call below can be seen to stop them
    // again, this time at once and without the status delay.
    engine::Time::timeScale = 1.0f;
    engine::AudioListener::volume = 1.0f;
    levels->levelFailedDialoug();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    game->RestartGame();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f) << "the volume returns only through the sound toggle";
}

TEST_F(LevelsTest, NextAdvancesTheSavedLevelButNeverPastTheLast) {
    PlayerPrefs::SetInt("tut", 1);
    PlayerPrefs::SetInt("SelectedLevel", 1);
    // No unlocks are saved, so next() could not move on to level 2 if it compared against this
    // total.
    PlayerPrefs::SetInt("TotalLevelsUnlocked", 0);
    Play();
    engine::Time::timeScale = 0.0f;
    levels->next();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2) << "the unlock count is not consulted";
    // The reload happens within these frames and points levels at the new manager, so the checks
    // and the next() call below work on the rebuilt scene. Play made build 1 and this makes build
    // 2.
    runtime->RunFrames(3);
    EXPECT_EQ(builds, 2) << "the scene was reloaded";
    EXPECT_EQ(ActiveLevels(), "001");

    levels->next();  // on the last level
    // Gives an unwanted reload the frames it would need to show up in builds.
    runtime->RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2);
    EXPECT_EQ(builds, 2) << "no reload on the last level";
}

}  // namespace
}  // namespace game::testing

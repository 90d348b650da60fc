// GameManager's vehicle codes: every action of the shipped table spawns a copy of its template at
// the drawn spawn point, copies stay, the match is exact text, every code is logged, the garage
// path closes the phone, and the leave-me-alone code clears the police.
#include "tests/game/flow/session/session_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/math/random.h"
#include "game/world/ai_manager.h"

namespace game::testing {

namespace {

using engine::GameObject;

// Fills a running session with a template for each vehicle code, three spawn points and the garage
// list. The templates themselves carry no tag; building the registered prefab sets "Vehicle", so
// counting that tag counts spawned copies and leaves the templates out.
class GameManagerVehiclesTest : public SessionTest {
protected:
    void SetUp() override {
        engine::Prefabs::Register("TestVehicle", [](GameObject& root) { root.set_tag("Vehicle"); });
        Play();
        GameObject* holder = GameObject::Create("Templates");
        // Templates under an inactive holder are inactive in the hierarchy. A spawned copy must be
        // active, so it cannot simply stay beneath this holder.
        holder->SetActive(false);
        for (VehicleCodeAction action : {VehicleCodeAction::Car, VehicleCodeAction::Bike, VehicleCodeAction::Tractor,
                                         VehicleCodeAction::OtherVehicle, VehicleCodeAction::Helicopter}) {
            for (int i = 0; i < TemplateCount(action); ++i) {
                // The name joins action and index, as in "bike4", which lets a test tell from a
                // copy's name which template it came from.
                GameObject* t = GameObject::Create(std::string(ActionName(action)) + std::to_string(i),
                                                   &holder->transform());
                t->set_prefab("TestVehicle");
                game->TemplatesFor(action)->emplace_back(t);
            }
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* point = GameObject::Create("Point" + std::to_string(i));
            // Positions and headings differ at each point: x is 100, 200 and 300, with yaw 0, 30
            // and 60 degrees. A copy placed at the wrong point therefore fails on both.
            point->transform().set_position({100.0f * static_cast<float>(i + 1), 0, -7});
            point->transform().set_eulerAngles({0, 30.0f * static_cast<float>(i), 0});
            game->spawnPos.emplace_back(point);
        }
        game->cheatCodeList = game->vehicleCodes.GarageCodes();
    }
    // Prefabs are registered globally, not in the session, and SetUp registers "TestVehicle" anew
    // for each test.
    void TearDown() override { engine::Prefabs::Clear(); }

    static int Vehicles() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Vehicle").size()); }
};

TEST_F(GameManagerVehiclesTest, EveryVehicleCodeSpawnsItsTemplateAtTheDrawnPoint) {
    const std::uint64_t seed = 2024;
    // A second generator with the default one's seed predicts each spawn point. The two stay in
    // step only while SpwanCar takes exactly one such draw per vehicle code and nothing else draws
    // from the default generator in between.
    engine::Random draws(seed);
    engine::Random::Default().InitState(seed);
    int spawned = 0;
    for (const VehicleCode& code : game->vehicleCodes.codes) {
        // Skipped before the draw below, so this code uses up a number in neither generator and
        // spawns nothing to compare.
        if (code.action == VehicleCodeAction::LeaveMeAlone) continue;
        SCOPED_TRACE(code.code);
        const int point = draws.Range(0, 3);
        game->SpwanCar(code.code);
        ++spawned;
        ASSERT_TRUE(game->spawnCar);
        EXPECT_EQ(game->spawnCar->name(), std::string(ActionName(code.action)) + std::to_string(code.index));
        EXPECT_TRUE(game->spawnCar->activeInHierarchy());
        const engine::Transform& at = game->spawnPos[static_cast<std::size_t>(point)]->transform();
        EXPECT_EQ(game->spawnCar->transform().position(), at.position());
        EXPECT_NEAR(game->spawnCar->transform().eulerAngles().y, at.eulerAngles().y, 1e-3f);
        EXPECT_EQ(EventCount("cheatcode" + code.code), 1);
    }
    runtime->RunFrames(1);
    EXPECT_EQ(spawned, 30);
    // Matches the number of codes, so no spawn has replaced or removed an earlier vehicle.
    EXPECT_EQ(Vehicles(), 30);
}

TEST_F(GameManagerVehiclesTest, ACodeTwiceGivesTwoVehiclesThatBothStay) {
    game->SpwanCar("1005");
    // spawnCar holds just the latest copy, so the first is kept in a Ref of its own, which would
    // turn empty if the second spawn destroyed that vehicle.
    engine::Ref<GameObject> first = game->spawnCar;
    game->SpwanCar("1005");
    runtime->RunFrames(2);
    EXPECT_TRUE(first);
    EXPECT_NE(game->spawnCar.Get(), first.Get());
    EXPECT_EQ(Vehicles(), 2);
    EXPECT_EQ(EventCount("cheatcode1005"), 2);
}

TEST_F(GameManagerVehiclesTest, CodesMatchAsExactTextAndEveryOneIsLogged) {
    // Read as numbers, "01001" and "1001 " would both equal 1001 and spawn a car; compared as text
    // they match nothing. "911" likewise falls short of "0911", which is tried further down.
    for (const char* code : {"101", "01001", "1001 ", "", "abcd", "911"}) {
        SCOPED_TRACE(code);
        game->SpwanCar(code);
        EXPECT_FALSE(game->spawnCar);
    }
    EXPECT_EQ(EventCount("cheatcode101"), 1);
    EXPECT_EQ(EventCount("cheatcode01001"), 1);
    // The empty code logs the bare prefix. The count of 1, after six codes, also shows that
    // EventCount compares whole names, since a prefix match would give 6.
    EXPECT_EQ(EventCount("cheatcode"), 1);
    // A leading zero is part of the code.
    game->SpwanCar("0911");
    EXPECT_TRUE(Logged("Cheat code of leave me alone function call"));
    EXPECT_EQ(EventCount("cheatcode0911"), 1);
}

TEST_F(GameManagerVehiclesTest, TheGarageSpawnsItsEntryClosesThePhoneAndPutsItDown) {
    auto* animator = playerObject->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // Both flags start out true, so finding them false afterwards proves that the garage selection
    // cleared them.
    controller->AddBool("PickPhone", true);
    controller->AddBool("PhoneCall", true);
    animator->set_runtimeAnimatorController(controller);
    game->playerAnimator = animator;
    ui->mobilePanel = GameObject::Create("Phone");

    // Garage button 22 is bike 4, the one code the dialler refuses.
    ASSERT_EQ(game->cheatCodeList[22], "2005");
    game->SelectCar(22);
    EXPECT_EQ(game->cheatCodeNumber, "2005");
    ASSERT_TRUE(game->spawnCar);
    EXPECT_EQ(game->spawnCar->name(), "bike4");
    EXPECT_FALSE(ui->mobilePanel->activeSelf());
    EXPECT_FALSE(animator->GetBool("PickPhone"));
    EXPECT_FALSE(animator->GetBool("PhoneCall"));

    // These values lie just outside the valid buttons 0 to 29. A refused press must leave the last
    // chosen code in place, hence the unchanged "2005".
    for (int outside : {-1, 30}) {
        game->SelectCar(outside);
        EXPECT_EQ(game->cheatCodeNumber, "2005");
    }
}

TEST_F(GameManagerVehiclesTest, LeaveMeAloneClearsThePoliceTheStarsAndTheCarCount) {
    auto* wanted = GameObject::Create("AIManager")->AddComponent<AIManager>();
    wanted->countPoliceCars = 3;
    for (int i = 0; i < 4; ++i) ui->stars.emplace_back(GameObject::Create("Star" + std::to_string(i)));
    ui->policelight = GameObject::Create("PoliceLight");
    // Raises the wanted display first, so that the stars and the light found off at the end were
    // switched off by the code.
    ui->CivilianKilled_Star(4);
    std::vector<engine::Ref<GameObject>> police;
    for (int i = 0; i < 3; ++i) {
        GameObject* officer = GameObject::Create("Officer" + std::to_string(i));
        officer->set_tag("Police");
        police.emplace_back(officer);
    }
    // Not tagged "Police", so its survival shows that the clearing picks its targets and does not
    // sweep up every object.
    GameObject* bystander = GameObject::Create("Civilian");
    runtime->RunFrames(1);

    game->SpwanCar("0911");
    // The officers are checked after a frame has run, when their Refs must read empty.
    runtime->RunFrames(1);
    EXPECT_EQ(wanted->countPoliceCars, 0);
    for (const auto& star : ui->stars) EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(ui->policelight->activeSelf());
    for (const auto& officer : police) EXPECT_FALSE(officer);
    EXPECT_TRUE(engine::Ref<GameObject>(bystander));
    EXPECT_FALSE(game->spawnCar);
    EXPECT_TRUE(Logged("Cheat code of leave me alone function call"));
}

TEST_F(GameManagerVehiclesTest, MissingTemplatesAndSpawnPointsSpawnNothingButAreStillLogged) {
    // Empties the slot that code 1004 uses, index 3, while the spawn points still exist, so the
    // missing template is the only reason for the refusal. Clearing the points afterwards tests
    // the other cause with code 1001, whose template is still there.
    game->cars[3] = nullptr;
    game->SpwanCar("1004");
    EXPECT_TRUE(Logged("no car template 3; code 1004 spawns nothing"));
    game->spawnPos.clear();
    game->SpwanCar("1001");
    EXPECT_TRUE(Logged("no spawn point 0; code 1001 spawns nothing"));
    EXPECT_FALSE(game->spawnCar);
    // The event belongs to the entered code, not to a successful spawn, so both refused codes are
    // counted once.
    EXPECT_EQ(EventCount("cheatcode1004"), 1);
    EXPECT_EQ(EventCount("cheatcode1001"), 1);
}

}  // namespace
}  // namespace game::testing

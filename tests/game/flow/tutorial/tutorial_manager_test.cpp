#include "game/flow/tutorial/tutorial_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "tests/game/flow/tutorial/tutorial_fixture.h"

namespace game::testing {
namespace {

// Three hint panels, the frame, the marker and two parked cars, all visible as a scene starts.
class TutorialManagerTest : public TutorialTest {
protected:
    void Build() {
        panels.clear();
        cars.clear();
        runtime->BeginBatch();
        auto* go = engine::GameObject::Create("TutorialManager");
        manager = go->AddComponent<TutorialManager>();
        for (const char* name : {"Hint0", "Hint1", "Hint2"}) panels.push_back(engine::GameObject::Create(name));
        frame = engine::GameObject::Create("TutFrame");
        marker = engine::GameObject::Create("TargetMarker");
        for (const char* name : {"CarA", "CarB"}) cars.push_back(engine::GameObject::Create(name));
        for (auto* p : panels) manager->tutpanels.push_back(p);
        manager->tutpanels.push_back(nullptr);  // an emptied slot in the scene's array
        manager->tutpanel = frame;
        manager->targetObject = marker;
        for (auto* c : cars) manager->cars.push_back(c);
        manager->cars.push_back(nullptr);
        runtime->EndBatch();
    }
    static std::vector<bool> Shown(const std::vector<engine::GameObject*>& objects) {
        std::vector<bool> shown;
        for (auto* o : objects) shown.push_back(o->activeSelf());
        return shown;
    }

    TutorialManager* manager = nullptr;
    std::vector<engine::GameObject*> panels, cars;
    engine::GameObject* frame = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_F(TutorialManagerTest, APendingTutorialShowsTheFirstHintAndParksTheCarsOnItsFirstFrame) {
    Build();
    EXPECT_EQ(Shown(cars), (std::vector<bool>{true, true})) << "nothing changes before the first frame";
    runtime->Tick();
    EXPECT_EQ(Shown(panels), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(Shown(cars), (std::vector<bool>{false, false}));
}

TEST_F(TutorialManagerTest, ADoneTutorialHidesItsUiAndBringsTheCarsBack) {
    TutorialDone();
    Build();
    for (auto* c : cars) c->SetActive(false);
    runtime->Tick();
    EXPECT_EQ(Shown(panels), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(Shown(cars), (std::vector<bool>{true, true}));
}

TEST_F(TutorialManagerTest, SetTutCompleteSavesItAndHidesTheUiButLeavesTheCarsParked) {
    Build();
    runtime->Tick();
    panels[1]->SetActive(true);
    manager->setTutComplete();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::Tutorial), 1);
    EXPECT_EQ(Shown(panels), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(Shown(cars), (std::vector<bool>{false, false}));

    // From the next scene load on, the tutorial starts as done.
    Build();
    runtime->Tick();
    EXPECT_EQ(Shown(cars), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace game::testing

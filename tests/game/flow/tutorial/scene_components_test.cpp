#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/flow/tutorial/camera_postions.h"
#include "game/flow/tutorial/destroy_this_object.h"
#include "game/flow/tutorial/enable_disable_events.h"
#include "game/flow/tutorial/on_enable_event.h"
#include "game/flow/tutorial/timeline_events.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "game/flow/tutorial/timeline_controller.h"
#include "game/flow/tutorial/trigger_event.h"
#include "tests/game/flow/tutorial/tutorial_fixture.h"

namespace game::testing {
namespace {

using SceneComponentsTest = TutorialTest;

TEST(FloatTextTest, ShowsFloatsInTheirShortestDecimalForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{3.0f, "3"}, Case{0.0f, "0"}, Case{2.5f, "2.5"}, Case{-0.5f, "-0.5"}, Case{0.1f, "0.1"},
                          Case{10.0f, "10"}})
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

// A countdown on its own object, with its label and a record of what the label showed when.
class CountdownTest : public TutorialTest {
protected:
    CountdownTest() {
        runtime->BeginBatch();
        panel = engine::GameObject::Create("AdLoadingPanel");
        label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        countdown = panel->AddComponent<OnEnableEvent>();
        countdown->loadText = label;
        countdown->onEnableThis.Add([this] { firedAt.push_back(engine::Time::time - enabledAt); });
        panel->SetActive(false);
        runtime->EndBatch();
    }
    void Enable() {
        enabledAt = engine::Time::time;
        panel->SetActive(true);
    }
    // The label, sampled every frame for SECONDS.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
            runtime->Tick();
        }
        return shown;
    }

    engine::GameObject* panel = nullptr;
    engine::Text* label = nullptr;
    OnEnableEvent* countdown = nullptr;
    double enabledAt = 0;
    std::vector<double> firedAt;
};

TEST_F(CountdownTest, ShowsThreeTwoOneASecondApartThenFiresAndHides) {
    Enable();
    EXPECT_EQ(label->text, "3");
    EXPECT_EQ(Watch(2.875), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(firedAt.empty());
    runtime->Tick();
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(firedAt[0], 3.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(countdown->adtimeLeft, 0.0f);
    Seconds(5.0);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(CountdownTest, ReEnablingRestartsFromTheDelay) {
    // Both ways of switching it off: the object, and the component alone.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        firedAt.clear();
        Enable();
        Seconds(2.0);
        EXPECT_EQ(label->text, "1");
        if (wholeObject) panel->SetActive(false);
        else countdown->set_enabled(false);
        Seconds(4.0);
        EXPECT_TRUE(firedAt.empty());
        enabledAt = engine::Time::time;
        if (wholeObject) panel->SetActive(true);
        else countdown->set_enabled(true);
        EXPECT_EQ(label->text, "3");
        Seconds(3.0);
        EXPECT_EQ(firedAt, (std::vector<double>{3.0})) << "one countdown, not two";
    }
}

TEST_F(CountdownTest, TimeScaleZeroFreezesIt) {
    Enable();
    Seconds(1.0);
    engine::Time::timeScale = 0.0f;
    Seconds(10.0);
    EXPECT_EQ(label->text, "2");
    EXPECT_TRUE(firedAt.empty());
    engine::Time::timeScale = 1.0f;
    Seconds(2.0);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(CountdownTest, ANonPositiveOrFractionalDelayStillEndsAtZero) {
    countdown->delay = 0.0f;
    Enable();
    EXPECT_EQ(firedAt.size(), 1u) << "nothing to count: fires at once";
    EXPECT_FALSE(panel->activeSelf());

    countdown->delay = 1.5f;
    Enable();
    EXPECT_EQ(Watch(2.0), (std::vector<std::string>{"1.5", "0.5"}));
    EXPECT_EQ(firedAt.size(), 2u);
    EXPECT_FLOAT_EQ(countdown->adtimeLeft, 0.0f);
}

TEST_F(SceneComponentsTest, CustomDestroyFiresAtOnceAndRemovesTheObjectAfterTheDelay) {
    auto* d = engine::GameObject::Create("Pickup")->AddComponent<DestroyThisObject>();
    engine::Ref<engine::GameObject> object = &d->gameObject();
    int fired = 0;
    d->onDestroy.Add([&] { ++fired; });
    d->CustomDestroy();
    EXPECT_EQ(fired, 1);
    Seconds(2.875);
    EXPECT_NE(object, nullptr);
    Seconds(0.125);
    EXPECT_EQ(object, nullptr);

    auto* broken = engine::GameObject::Create("Broken")->AddComponent<DestroyThisObject>();
    engine::Ref<engine::GameObject> brokenObject = &broken->gameObject();
    broken->delay = std::numeric_limits<float>::quiet_NaN();
    broken->CustomDestroy();  // no handlers: fine
    runtime->Tick();
    EXPECT_EQ(brokenObject, nullptr) << "a broken delay removes it now, not never";
}

TEST_F(SceneComponentsTest, EnableAndDisableEventsFollowTheObject) {
    auto* events = engine::GameObject::Create("Events")->AddComponent<EnableDisableEvents>();
    auto* timeline = events->gameObject().AddComponent<TimelineEvents>();
    std::vector<std::string> seen;
    events->onEnable.Add([&] { seen.push_back("enable"); });
    events->onDisable.Add([&] { seen.push_back("disable"); });
    timeline->OnTimelineStart.Add([&] { seen.push_back("start"); });
    timeline->OnTimelineEnd.Add([&] { seen.push_back("end"); });
    events->gameObject().SetActive(false);
    events->gameObject().SetActive(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"disable", "end", "enable", "start"}));
    events->onDisable.Clear();  // the scene's unloading at teardown must not reach `seen`
    timeline->OnTimelineEnd.Clear();

    // With nothing wired they do nothing, and say nothing.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<TimelineEvents>();
    bare->gameObject().SetActive(false);
    EXPECT_TRUE(engine::Logger::Captured().empty());
}

TEST_F(SceneComponentsTest, OnlyThePlayerEnteringRevealsTheHelicopterControl) {
    auto* trigger = engine::GameObject::Create("HeliPad")->AddComponent<TriggerEvent>();
    engine::GameObject* control = engine::GameObject::Create("EnterHelicopter");
    control->SetActive(false);
    trigger->enterHelicoper_Controller = control;
    engine::GameObject* walker = engine::GameObject::Create("Civilian");
    auto* body = walker->AddComponent<engine::BoxCollider>();
    trigger->OnTriggerEnter(*body);
    EXPECT_FALSE(control->activeSelf());
    walker->set_tag("Player");
    trigger->OnTriggerEnter(*body);
    EXPECT_TRUE(control->activeSelf());

    trigger->enterHelicoper_Controller = nullptr;
    trigger->OnTriggerEnter(*body);  // unwired: nothing to show, nothing breaks
}

TEST_F(SceneComponentsTest, CameraGlidesAFractionOfTheWayLeftEachFrame) {
    auto* glide = engine::GameObject::Create("Camera")->AddComponent<CameraPostions>();
    engine::GameObject* a = engine::GameObject::Create("A");
    a->transform().set_position({8, -4, 16});
    runtime->Tick();
    EXPECT_EQ(glide->transform().position(), engine::Vector3::zero()) << "no target, no move";

    glide->SetTarget(&a->transform());
    runtime->Tick();  // 2 x 0.125 = a quarter of the way
    EXPECT_EQ(glide->transform().position(), (engine::Vector3{2, -1, 4}));
    runtime->Tick();
    EXPECT_EQ(glide->transform().position(), (engine::Vector3{3.5f, -1.75f, 7}));

    engine::Time::timeScale = 0.0f;
    Seconds(1.0);
    EXPECT_EQ(glide->transform().position(), (engine::Vector3{3.5f, -1.75f, 7}));
    engine::Time::timeScale = 1.0f;

    glide->moveSpeed = 100.0f;  // the fraction is clamped: it lands, never overshoots
    runtime->Tick();
    EXPECT_EQ(glide->transform().position(), a->transform().position());

    engine::GameObject* b = engine::GameObject::Create("B");
    b->transform().set_position({8, 0, 16});
    glide->SetTarget(&b->transform());
    runtime->Tick();
    EXPECT_EQ(glide->transform().position(), b->transform().position());
}

TEST_F(SceneComponentsTest, TheFirstLiveManagerIsTheInstance) {
    auto* first = engine::GameObject::Create("First")->AddComponent<TimelineManager>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance, first);
    engine::Destroy(&first->gameObject());
    runtime->Tick();
    EXPECT_EQ(TimelineManager::Instance, nullptr) << "the handle reads empty once it is gone";
    auto* third = engine::GameObject::Create("Third")->AddComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance, third);
    EXPECT_NE(TimelineManager::Instance, second);

    third->PlayFromTimelines(nullptr);
    EXPECT_TRUE(Logged("does not exist"));
    third->PlayFromTimelinesNamed("Nowhere");
    EXPECT_TRUE(Logged("no timeline director on an object named 'Nowhere'"));
}

TEST_F(SceneComponentsTest, PlayFromTimelinesWakesTheDirectorAndPlaysFromItsTime) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<TimelineManager>();
    engine::GameObject* cut = engine::GameObject::Create("Cut");
    auto* director = cut->AddComponent<platform::timeline::PlayableDirector>();
    director->playOnAwake = false;
    director->playableAsset = std::make_shared<platform::timeline::TimelineAsset>();
    director->playableAsset->fixedDuration = 4.0;
    director->set_time(1.5);
    cut->SetActive(false);

    manager->PlayFromTimelinesNamed("Cut");  // found although inactive
    EXPECT_TRUE(cut->activeSelf());
    EXPECT_EQ(director->state(), platform::timeline::PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 1.5);
    EXPECT_EQ(manager->playableDirector, director);
}

TEST_F(SceneComponentsTest, EveryComponentIsReachableByItsGameNames) {
    struct Case {
        const engine::TypeInfo& type;
        std::vector<const char*> fields;
        std::vector<const char*> operations;
    };
    const Case cases[] = {
        {engine::TypeOf<TimelineManager>(), {"playableDirector", "Instance"}, {"PlayFromTimelines"}},
        {engine::TypeOf<TimelineController>(),
         {"playableDirector", "skipButton", "timeLineEvent", "timelineCmaera", "CinematicBars", "isSkipAble"},
         {"Play", "PlayOneTime", "skip", "SkipTimeline"}},
        {engine::TypeOf<OnEnableEvent>(), {"delay", "loadText", "adtimeLeft"}, {}},
        {engine::TypeOf<TriggerEvent>(), {"enterHelicoper_Controller"}, {}},
        {engine::TypeOf<DestroyThisObject>(), {"delay"}, {"CustomDestroy"}},
        {engine::TypeOf<CameraPostions>(), {"target", "moveSpeed"}, {}},
    };
    for (const Case& c : cases) {
        for (const char* f : c.fields) EXPECT_NE(c.type.FindField(f), nullptr) << c.type.name() << "." << f;
        for (const char* op : c.operations) EXPECT_NE(c.type.FindOperations(op), nullptr) << c.type.name() << "." << op;
    }
}

}  // namespace
}  // namespace game::testing

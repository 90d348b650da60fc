/*
 * Exercises coroutines on the simulated clock: when each kind of wait resumes, what stops a
 * routine, and how delayed calls by name and awaited scene loads behave. A host component's
 * routines append a line to a list as they pass each step, so the order and timing of resumptions
 * can be compared with the frames run. Starting a routine runs it at once up to its first wait;
 * after that it moves only when the runtime ticks. Time scale, active state and destruction are
 * then changed between ticks.
 */
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

// Offers one routine per kind of wait. The shared list of steps is the record that the tests
// compare.
class Host : public Behaviour {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // Logs before its wait as well as after, which lets a test tell a routine that was started and
    // then stopped from one that never began.
    Routine Timed() {
        steps.push_back("start");
        co_await WaitForSeconds{0.5f};
        steps.push_back("after 0.5 s");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        steps.push_back("after 0.5 real s");
    }
    // Records the frame number at each resumption, so two resumptions in one frame would show up
    // as a repeated number.
    Routine Frames() {
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::frameCount));
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::frameCount));
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        steps.push_back("child done");
    }
    // Awaits another routine directly; the child is not started through StartCoroutine.
    Routine Parent() {
        co_await Child();
        steps.push_back("parent resumed");
    }
    Routine Until() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag seen");
    }
    // Waits a frame first, so the exception is raised while the runtime is resuming routines and
    // not inside StartCoroutine.
    Routine Throws() {
        co_await NextFrame{};
        throw NullReference("gone");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("end of frame " + std::to_string(Time::frameCount));
    }
    void Tick() {}
    static void Reflect(TypeBuilder<Host>& t) { t.Operation("Tick", &Host::Tick); }
};

class RoutineTest : public RuntimeTest {
protected:
    // Runs after the base class has built the runtime, which must exist before objects can be
    // created.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    // Frames until scaled time reaches SECONDS.
    void RunUntil(double seconds) {
        while (Time::time + 1e-9 < seconds) runtime->Tick();
    }
};

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTimeIsStoppedAndRealWaitsDoNot) {
    host->StartCoroutine(host->Timed());
    host->StartCoroutine(host->Real());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start"}));  // ran at once up to its wait
    Time::timeScale = 0.0f;
    runtime->RunFrames(60);  // one real second
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start", "after 0.5 real s"}));
    Time::timeScale = 1.0f;
    // At 60 frames a second, 29 frames are about 0.483 s, just short of the 0.5 s wait; two more
    // bring it to about 0.517 s. The stopped second before this counted for nothing.
    runtime->RunFrames(29);
    EXPECT_EQ(host->steps.size(), 2u);
    runtime->RunFrames(2);
    EXPECT_EQ(host->steps.back(), "after 0.5 s");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndNeverInTheFrameItYielded) {
    // Moves to frame 1 before starting, so the first resumption is expected in frame 2 and the
    // second in frame 3. The last of the three frames must add nothing.
    runtime->Tick();
    host->StartCoroutine(host->Frames());
    runtime->RunFrames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(RoutineTest, AwaitingARoutineResumesTheParentWhenTheChildEnds) {
    host->StartCoroutine(host->Parent());
    RunUntil(0.2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"child done", "parent resumed"}));
    // Both routines have to be released, not only the outer one.
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    host->StartCoroutine(host->Until());
    host->StartCoroutine(host->EndOfFrame());
    // The end-of-frame wait ends in the very frame that follows the start, whereas the condition
    // is still false after three.
    runtime->RunFrames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"end of frame 1"}));
    host->flag = true;
    runtime->Tick();
    EXPECT_EQ(host->steps.back(), "flag seen");
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponentsEnableFlag) {
    host->StartCoroutine(host->Timed());
    // Disabling the component leaves its routine running; deactivating the object, further down,
    // stops it.
    host->set_enabled(false);
    RunUntil(0.6);
    EXPECT_EQ(host->steps.back(), "after 0.5 s");
    host->set_enabled(true);
    host->StartCoroutine(host->Timed());
    host->gameObject().SetActive(false);
    // No Tick in between: deactivation stops routines at once, while the destruction below is
    // checked after a Tick.
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
    host->gameObject().SetActive(true);
    host->StartCoroutine(host->Timed());
    Destroy(&host->gameObject());
    runtime->Tick();
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndStopCoroutineStopsOne) {
    Coroutine c = host->StartCoroutine(host->Timed());
    host->StopCoroutine(c);
    RunUntil(1.0);
    // "start" was logged inside StartCoroutine; one second later nothing has followed, so the stop
    // came before the wait ended.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start"}));
    host->gameObject().SetActive(false);
    // A refused start returns a handle that tests as false.
    EXPECT_FALSE(host->StartCoroutine(host->Timed()));
    EXPECT_TRUE(Logged("Coroutine couldn't be started because the the game object 'Host' is inactive!"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    // Started first, so its failure comes while the timed routine is still waiting.
    host->StartCoroutine(host->Throws());
    host->StartCoroutine(host->Timed());
    RunUntil(0.6);
    EXPECT_TRUE(Logged("NullReference in a routine of Host on 'Host': gone"));
    EXPECT_EQ(host->steps.back(), "after 0.5 s");
}

TEST_F(RoutineTest, InvokeCallsARegisteredOperationLaterAndUnknownNamesWarn) {
    // Count is registered through Reflect because Invoke finds its target by name.
    struct Counter : public Behaviour {
        int calls = 0;
        void Count() { ++calls; }
        static void Reflect(TypeBuilder<Counter>& t) { t.Operation("Count", &Counter::Count); }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    c->Invoke("Count", 0.5f);
    c->Invoke("Missing", 0.1f);
    // The unknown name is reported by Invoke itself, before any frame has run.
    EXPECT_TRUE(Logged("Trying to Invoke method: Counter.Missing couldn't be called."));
    EXPECT_TRUE(c->IsInvoking("Count"));
    RunUntil(0.45);
    EXPECT_EQ(c->calls, 0);
    // Four frames add about 0.067 s to 0.45 s, which passes the 0.5 s mark.
    runtime->RunFrames(4);
    EXPECT_EQ(c->calls, 1);
    c->InvokeRepeating("Count", 0.0f, 0.25f);
    RunUntil(Time::time + 1.01);
    // Calls at about 0, 0.25, 0.5, 0.75 and 1 s fit into this span, and one was counted before, so
    // 5 is a lower bound with some slack.
    EXPECT_GE(c->calls, 5);
    c->CancelInvoke("Count");
    int before = c->calls;
    // One second would hold four more repetitions had the cancel not worked.
    RunUntil(Time::time + 1.0);
    EXPECT_EQ(c->calls, before);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class Loader : public Behaviour {
public:
    bool loaded = false;
    // Negative until sampled, so the check for progress above zero also fails if the routine never
    // got that far.
    float progressSeen = -1;
    Routine Load() {
        // Index 0 is the only scene the test registers. The operation is held in a local, as it is
        // read both before and after it is awaited.
        auto op = Runtime::Current().RequestLoadAsync(0, LoadSceneMode::Additive);
        co_await NextFrame{};
        co_await NextFrame{};  // the load advances at the end of each frame
        progressSeen = op->progress();
        co_await op;
        loaded = op->isDone();
    }
};

TEST_F(RoutineTest, AwaitingASceneLoadResumesWhenItIsDone) {
    runtime->AddScene("Extra", [](Scene&) { GameObject::Create("FromExtra"); });
    // Spreads the load over five frames, so the sample after two waits falls between the start and
    // the 0.9 limit.
    runtime->set_loadFrames(5);
    auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load());
    runtime->RunFrames(3);
    EXPECT_GT(loader->progressSeen, 0.0f);
    EXPECT_LT(loader->progressSeen, 0.9f);
    EXPECT_FALSE(loader->loaded);
    runtime->RunFrames(6);
    EXPECT_TRUE(loader->loaded);
    EXPECT_NE(GameObject::Find("FromExtra"), nullptr);
    EXPECT_NE(GameObject::Find("Loader"), nullptr) << "an additive load keeps the scene";
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks how Singleton<T>::Instance() finds its component: it uses one already in the scene,
 * creates a lasting one when there is none, and answers empty once the instance has been
 * destroyed. The instance and the quitting flag are static per type, so they outlive a test's
 * runtime and must be reset before each test.
 */
#include "game/flow/singleton.h"

#include "tests/support/game_test_fixture.h"

namespace game::testing {
class Radio;
class Garage;
}  // namespace game::testing

namespace game {

template <class T>
struct SingletonTestAccess {
    static void Reset() {
        Singleton<T>::_instance.Reset();
        // Left set, this flag would make Instance() answer empty in a later test instead of
        // finding or creating an object.
        Singleton<T>::applicationIsQuitting = false;
    }
};
}  // namespace game

namespace game::testing {

class Radio : public Singleton<Radio> {};
class Garage : public Singleton<Garage> {};

namespace {

class SingletonTest : public GameTest {
protected:
    SingletonTest() {
        SingletonTestAccess<Radio>::Reset();
        SingletonTestAccess<Garage>::Reset();
    }
};

TEST_F(SingletonTest, TwoInTheSceneIsAnErrorAndTheFirstIsUsed) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Radio>();
    engine::GameObject::Create("Second")->AddComponent<Radio>();
    std::size_t objects = runtime->objectCount();
    EXPECT_EQ(Radio::Instance().Get(), first);
    EXPECT_TRUE(
        Logged("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
               "Reopenning the scene might fix it."));
    EXPECT_EQ(runtime->objectCount(), objects) << "no object is created";
}

TEST_F(SingletonTest, NoneInTheSceneCreatesOneThatSurvivesSceneChanges) {
    runtime->AddScene("A", [](engine::Scene&) {});
    runtime->AddScene("B", [](engine::Scene&) {});
    runtime->RequestLoad(0, engine::LoadSceneMode::Single);
    runtime->Tick();
    // Held as a Ref, which turns empty if its object is destroyed, so it can be tested after the
    // scene change.
    engine::Ref<Garage> made = Garage::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject().name(), "~game.testing.Garage");
    EXPECT_TRUE(
        Logged("[Singleton] An instance of game.testing.Garage is needed in the scene, so "
               "'~game.testing.Garage (engine.GameObject)' was created with DontDestroyOnLoad."));
    runtime->RequestLoad(1, engine::LoadSceneMode::Single);
    runtime->Tick();
    EXPECT_TRUE(made) << "kept across the scene change";
    EXPECT_EQ(Garage::Instance().Get(), made.Get());
}

TEST_F(SingletonTest, OneInTheSceneIsUsedAndAfterADestructionInstanceAnswersEmpty) {
    auto* only = engine::GameObject::Create("Only")->AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance().Get(), only);
    EXPECT_TRUE(Logged("[Singleton] Using instance already created: Only"));
    // The object goes away by the next Tick. Instance() must then stay empty rather than create a
    // replacement, as it does when there has been no instance yet.
    engine::Destroy(&only->gameObject());
    runtime->Tick();
    EXPECT_FALSE(Radio::Instance());
    EXPECT_TRUE(
        Logged("[Singleton] Instance 'game.testing.Radio' already destroyed on application quit. "
               "Won't create again - returning null."));
}

}  // namespace
}  // namespace game::testing

// The dialler: what it takes and refuses, the call's two seconds of game time, a second call
// during the first, the last garage code shown on opening, the keyboard, and hanging up.
#include "tests/game/flow/session/session_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/keypad.h"

namespace game::testing {

namespace {

using engine::GameObject;

// Adds a wired phone and dialler, a garage of spawnable cars and the player's animator to the
// session scene. Tests press keys through the keypad or its buttons, let game time pass and count
// the vehicles delivered.
class KeypadTest : public SessionTest {
protected:
    void SetUp() override {
        // Only a vehicle built from this prefab gets the tag, so the tag tells delivered vehicles
        // from the garage's own cars.
        engine::Prefabs::Register("TestVehicle", [](GameObject& root) { root.set_tag("Vehicle"); });
        Play();
        // The index in the name lets a test tell which car a code picked: 1003 delivers car2,
        // because 1001 stands for index 0.
        for (int i = 0; i < 18; ++i) {
            GameObject* t = GameObject::Create("car" + std::to_string(i));
            t->SetActive(false);
            t->set_prefab("TestVehicle");
            game->cars.emplace_back(t);
        }
        game->spawnPos.emplace_back(GameObject::Create("Point"));
        game->cheatCodeList = game->vehicleCodes.GarageCodes();
        animator = playerObject->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        // PickPhone starts true so that a test can see the end of a call turn it off.
        controller->AddBool("PickPhone", true);
        controller->AddBool("PhoneCall");
        animator->set_runtimeAnimatorController(controller);
        game->playerAnimator = animator;

        phone = GameObject::Create("Phone");
        caller = GameObject::Create("CallingText", &phone->transform())->AddComponent<engine::Text>();
        dial = GameObject::Create("DialPanel", &phone->transform());
        dial->SetActive(false);
        // The display, the caller text and the twelve keys are wired while the panel is inactive.
        // It is activated only after the batch ends, so the dialler first opens with everything in
        // place.
        runtime->BeginBatch();
        keypad = dial->AddComponent<Keypad>();
        keypad->textnumber = GameObject::Create("Number", &dial->transform())->AddComponent<engine::Text>();
        keypad->callerText = caller;
        keypad->phonePanel = phone;
        for (int k = 0; k < 12; ++k) {
            auto* button =
                GameObject::Create("Key" + std::to_string(k), &dial->transform())->AddComponent<engine::Button>();
            Keypad* pad = keypad;
            // Two indexes are reserved for clear and call. Every other key sends its own index as
            // text, so key 7 types "7".
            if (k == Keypad::kClearKey) button->AddListener([pad] { pad->PressClear(); });
            else if (k == Keypad::kCallKey) button->AddListener([pad] { pad->PressGo(); });
            else button->AddListener([pad, k] { pad->PressOne(std::to_string(k)); });
            keypad->keys[static_cast<std::size_t>(k)] = button;
        }
        runtime->EndBatch();
        dial->SetActive(true);
    }
    void TearDown() override {
        // The input state and the prefab registry are reached through static calls, so they would
        // outlive this test and reach the next one if they were not emptied here.
        engine::InputSystem::Reset();
        engine::Prefabs::Clear();
    }

    void Dial(const std::string& digits) {
        // One press per character, as a player would dial, so the input and the display grow digit
        // by digit.
        for (char d : digits) keypad->PressOne(std::string(1, d));
    }
    std::string Display() const { return keypad->textnumber->text; }
    static int Vehicles() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Vehicle").size()); }

    engine::Animator* animator = nullptr;
    GameObject* phone = nullptr;
    GameObject* dial = nullptr;
    engine::Text* caller = nullptr;
    Keypad* keypad = nullptr;
};

TEST_F(KeypadTest, DigitsAppendWithoutALimitAndClearEmptiesEverything) {
    EXPECT_EQ(Keypad::instance.Get(), keypad);
    Dial("0123456789012");
    EXPECT_EQ(keypad->input, "0123456789012");
    EXPECT_EQ(Display(), "0123456789012");
    // The password is set by hand to show that clearing empties it as well, not only the typed
    // digits.
    keypad->curPassword = "stale";
    keypad->PressClear();
    EXPECT_EQ(keypad->input, "");
    EXPECT_EQ(keypad->curPassword, "");
    EXPECT_EQ(Display(), "");
}

TEST_F(KeypadTest, AnythingButAnAcceptedCodeIsRefused) {
    // Five digits, nothing, a code that is not in the table, bike 4's garage-only code.
    for (const char* typed : {"10011", "", "9999", "2005", "101"}) {
        SCOPED_TRACE(typed);
        engine::Logger::ClearCapture();
        keypad->PressClear();
        Dial(typed);
        keypad->PressGo();
        EXPECT_TRUE(Logged("Wrong :("));
        EXPECT_EQ(caller->text, Keypad::kNotRespondingText);
        EXPECT_EQ(keypad->input, "");
        EXPECT_EQ(Display(), typed) << "the display keeps the digits until the next key";
        EXPECT_EQ(keypad->callsInProgress(), 0);
    }
    // A refusal empties the input but leaves the digits on the display. The next key starts
    // afresh, so "7" is shown and not "1017".
    keypad->PressOne("7");
    EXPECT_EQ(Display(), "7");
    // Longer than the two seconds a call lasts, so a vehicle ordered by mistake would have arrived
    // by now.
    RunSeconds(3);
    EXPECT_EQ(Vehicles(), 0);
    EXPECT_EQ(EventCount("cheatcode2005"), 0);
}

TEST_F(KeypadTest, ACallDeliversTheVehicleAfterTwoSecondsOfGameTimeAndClosesThePhone) {
    Dial("1003");
    keypad->PressGo();
    EXPECT_TRUE(Logged("CorrectPassword!!!"));
    EXPECT_EQ(caller->text, Keypad::kCallingText);
    EXPECT_TRUE(animator->GetBool("PhoneCall"));
    // Paused, the call waits.
    engine::Time::timeScale = 0;
    RunSeconds(5);
    EXPECT_EQ(Vehicles(), 0);
    engine::Time::timeScale = 1;
    // The paused five seconds count for nothing. 1.9 seconds is just short of the call's length,
    // and the further 0.2 takes it to 2.1, just past the end.
    RunSeconds(1.9);
    EXPECT_EQ(Vehicles(), 0);
    EXPECT_TRUE(phone->activeSelf());
    RunSeconds(0.2);
    EXPECT_EQ(Vehicles(), 1);
    EXPECT_EQ(game->spawnCar->name(), "car2");
    EXPECT_EQ(EventCount("cheatcode1003"), 1);
    EXPECT_FALSE(phone->activeSelf());
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(caller->text, "");
    EXPECT_EQ(keypad->input, "");
    EXPECT_FALSE(animator->GetBool("PickPhone"));
    EXPECT_FALSE(animator->GetBool("PhoneCall"));
}

TEST_F(KeypadTest, CallingAgainDuringACallStartsASecondCallThatTheFirstHangsUp) {
    Dial("1001");
    keypad->PressGo();
    RunSeconds(0.5);
    // The digits stay in the input until a call ends, so pressing call again dials 1001 once more
    // without typing.
    keypad->PressGo();
    EXPECT_EQ(keypad->callsInProgress(), 2);
    // This brings the clock to 2.1 seconds: past the end of the first call at 2.0, but before the
    // second would end at 2.5.
    RunSeconds(1.6);
    // The first call closed the phone, which hangs up the second.
    EXPECT_EQ(Vehicles(), 1);
    EXPECT_EQ(keypad->callsInProgress(), 0);
}

TEST_F(KeypadTest, TheDiallerOpensWithTheLastGarageCode) {
    dial->SetActive(false);
    // Index 4 gives code 1005. It is chosen while the dialler is closed, so the dialler has to
    // pick it up when it opens.
    game->SelectCar(4);
    phone->SetActive(true);
    dial->SetActive(true);
    EXPECT_EQ(Display(), "1005");
    // The code goes into the input as well as the display, so the call key works without another
    // digit.
    EXPECT_EQ(keypad->input, "1005");
    keypad->PressGo();
    EXPECT_EQ(caller->text, Keypad::kCallingText);
}

TEST_F(KeypadTest, TheKeyboardDialsThroughTheKeys) {
    engine::InputSystem::InstallFrameHook(*runtime);
    int pressed = 0;
    const engine::SubscriptionId id = engine::Button::AnyPressed().Add([&](engine::Button&) { ++pressed; });
    // A frame with the key down and a frame with it up make one full press, so the two Alpha1 taps
    // in a row count as two digits.
    auto tap = [&](engine::KeyCode code) {
        engine::InputSystem::Key(code, true);
        runtime->RunFrames(1);
        engine::InputSystem::Key(code, false);
        runtime->RunFrames(1);
    };
    // Backspace acts as clear and not as a one-digit delete: it removes both nines, or the display
    // would read "90911". Both rows of number keys type the same digits.
    for (engine::KeyCode code :
         {engine::KeyCode::Alpha9, engine::KeyCode::Keypad9, engine::KeyCode::Backspace, engine::KeyCode::Alpha0,
          engine::KeyCode::Keypad9, engine::KeyCode::Alpha1, engine::KeyCode::Alpha1})
        tap(code);
    EXPECT_EQ(Display(), "0911");
    tap(engine::KeyCode::Return);
    EXPECT_EQ(caller->text, Keypad::kCallingText);
    // Seven taps, backspace included, and then Return make eight button presses.
    EXPECT_EQ(pressed, 8) << "each key sounds as the on-screen key does";
    // The listener holds a reference to the local counter, so it must be removed before the test
    // returns.
    engine::Button::AnyPressed().Remove(id);
    // A call to 0911 also takes two seconds, and it ends in a cheat instead of a vehicle.
    RunSeconds(2.1);
    EXPECT_TRUE(Logged("Cheat code of leave me alone function call"));
    // Closed, the dialler hears no keys.
    tap(engine::KeyCode::Alpha5);
    EXPECT_EQ(keypad->input, "");
}

TEST_F(KeypadTest, ClosingThePhoneDuringACallHangsUp) {
    Dial("1002");
    keypad->PressGo();
    RunSeconds(1);
    phone->SetActive(false);
    // No frame has run since the phone closed, so hanging up resets the animator and the text at
    // once.
    EXPECT_FALSE(animator->GetBool("PhoneCall"));
    EXPECT_EQ(caller->text, "");
    // Three seconds in all, past the moment when car 1 would have been delivered had the call gone
    // on.
    RunSeconds(2);
    EXPECT_EQ(Vehicles(), 0);
}

}  // namespace
}  // namespace game::testing

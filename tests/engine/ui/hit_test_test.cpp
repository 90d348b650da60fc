/*
 * Checks which widget a screen point hits and what a pointer press then does to a button. A
 * raycast picks the topmost widget that can be hit; a click needs a Down and an Up with the same
 * pointer id that both resolve to the same button. Buttons can also be pressed directly or by
 * their path in the tree, and those routes refuse a hidden or non-interactable button as well.
 * Most checks run without a frame in between, so changes to the tree have to count at once.
 */
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class HitTest : public UiTest {};

TEST_F(HitTest, TheLastDrawnWidgetIsOnTop) {
    GameObject* canvas = MakeCanvas();
    GameObject* back = ImageWidget(*canvas, "Back", {0, 0}, {200, 200});
    GameObject* child = ImageWidget(*back, "Child", {0, 0}, {50, 50});
    GameObject* front = ImageWidget(*canvas, "Front", {100, 100}, {200, 200});

    // The point lies in both Back, 0 to 200, and Front, 100 to 300, so order alone decides.
    EXPECT_EQ(EventSystem::RaycastTop({150, 150}), front);  // later sibling over earlier one
    EXPECT_EQ(EventSystem::RaycastTop({25, 25}), child);    // child over its parent
    EXPECT_EQ(EventSystem::RaycastTop({75, 75}), back);
    EXPECT_EQ(EventSystem::RaycastTop({500, 500}), nullptr);

    // A canvas with a higher sorting order covers one created later with a lower order.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    // Covers only 140 to 160, so (150, 150) hits it while (110, 110) still reaches Front.
    GameObject* cover = ImageWidget(*overlay, "Cover", {140, 140}, {20, 20});
    GameObject* under = MakeCanvas("Under", -1);
    ImageWidget(*under, "Hidden", {0, 0}, {1280, 720});
    EXPECT_EQ(EventSystem::RaycastTop({150, 150}), cover);
    EXPECT_EQ(EventSystem::RaycastTop({110, 110}), front);
    // Of all the widgets only this one reaches so far out, so the lowest canvas is hit where
    // nothing covers it.
    EXPECT_EQ(EventSystem::RaycastTop({1000, 600})->name(), "Hidden");

    // As first sibling Front is drawn before Back and so lies under it. Back's child ends at 50
    // and plays no part at (110, 110).
    front->transform().SetAsFirstSibling();  // reordering takes effect at once
    EXPECT_EQ(EventSystem::RaycastTop({110, 110}), back);
}

TEST_F(HitTest, WhatTheRaycastLooksThrough) {
    GameObject* canvas = MakeCanvas();
    GameObject* floor = ImageWidget(*canvas, "Floor", {0, 0}, {400, 400});
    // The lambdas capture nothing, so they convert to plain function pointers; each gets the
    // widget to hide as its argument.
    struct Case {
        const char* name;
        void (*hide)(GameObject& top);
    };
    const Case cases[] = {
        {"inactive", [](GameObject& top) { top.SetActive(false); }},
        {"graphic disabled", [](GameObject& top) { top.GetComponent<Image>()->set_enabled(false); }},
        {"not a raycast target", [](GameObject& top) { top.GetComponent<Image>()->raycastTarget = false; }},
        {"transparent", [](GameObject& top) { top.GetComponent<Image>()->color.a = 0; }},
        {"group blocks nothing", [](GameObject& top) { top.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"group faded out", [](GameObject& top) { top.AddComponent<CanvasGroup>()->alpha = 0; }},
    };
    for (const Case& c : cases) {
        GameObject* top = ImageWidget(*canvas, c.name, {0, 0}, {100, 100});
        // Shows that the widget is hit before it is hidden, so that reaching the floor afterwards
        // is the work of this case.
        ASSERT_EQ(EventSystem::RaycastTop({50, 50}), top) << c.name;
        c.hide(*top);
        EXPECT_EQ(EventSystem::RaycastTop({50, 50}), floor) << c.name;
        // Destroying and then running a frame clears the widget away, so the next case starts with
        // the floor alone.
        Destroy(top);
        runtime->Tick();
    }
    // A group on a parent hides the whole subtree; a faint one still hits.
    GameObject* panel = Widget(*canvas, "Panel", {0, 0}, {400, 400});
    GameObject* inner = ImageWidget(*panel, "Inner", {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    // Only an alpha of zero lets the raycast through; 0.1 still counts as solid.
    group->alpha = 0.1f;
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}), inner);
    // The flag sits on the panel, yet its child, which has no group of its own, is looked through
    // too.
    group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}), floor);
    // A disabled canvas is not there at all.
    canvas->GetComponent<Canvas>()->set_enabled(false);
    // The floor belongs to the same canvas, so nothing is left to hit.
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}), nullptr);
}

class ClickTest : public UiTest {
protected:
    // The counters are declared last but are initialised before this body runs, so their addresses
    // can be handed out here. Play covers x 100 to 300 and y 100 to 180, Quit the same x and y 300
    // to 380.
    ClickTest() {
        canvas = MakeCanvas();
        button = ButtonWidget(*canvas, "Play", {100, 100}, {200, 80}, &clicks);
        other = ButtonWidget(*canvas, "Quit", {100, 300}, {200, 80}, &otherClicks);
    }
    GameObject* canvas;
    Button* button;
    Button* other;
    int clicks = 0, otherClicks = 0;
};

TEST_F(ClickTest, AClickIsDownAndUpOnTheSameButton) {
    Click({150, 120});
    EXPECT_EQ(clicks, 1);

    // Each attempt uses its own pointer id, so an unfinished press cannot be completed by the next
    // one.
    EventSystem::Pointer(0, PointerPhase::Down, {150, 120});
    EventSystem::Pointer(0, PointerPhase::Up, {150, 320});  // released on another button
    EventSystem::Pointer(1, PointerPhase::Down, {150, 320});
    EventSystem::Pointer(1, PointerPhase::Up, {700, 700});  // released on nothing
    EventSystem::Pointer(2, PointerPhase::Up, {150, 120});  // an Up with no Down
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // Two touches at once each click their own button; moving off and back still clicks.
    EventSystem::Pointer(3, PointerPhase::Down, {150, 120});
    EventSystem::Pointer(4, PointerPhase::Down, {150, 320});
    // Pointer 3 leaves its button and comes back while pointer 4 finishes first. What counts is
    // the button under each pointer at its own Up.
    EventSystem::Pointer(3, PointerPhase::Move, {700, 700});
    EventSystem::Pointer(3, PointerPhase::Move, {150, 120});
    EventSystem::Pointer(4, PointerPhase::Up, {150, 320});
    EventSystem::Pointer(3, PointerPhase::Up, {150, 120});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ClickTest, ALabelOnTheButtonPassesTheClickUp) {
    GameObject* label = Widget(button->gameObject(), "Label", {0, 0}, {200, 80});
    label->AddComponent<Text>()->text = "Play";
    // The label is what the raycast finds, so the click can reach the button only by passing from
    // the label to its parent.
    ASSERT_EQ(EventSystem::RaycastTop({150, 120}), label);
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, HiddenDisabledAndBlockedButtonsDoNotClick) {
    struct Case {
        const char* name;
        void (*block)(Button& b);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.set_enabled(false); }},
        {"object hidden", [](Button& b) { b.gameObject().SetActive(false); }},
        {"group not interactable", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
        {"group blocks raycasts",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"group faded out", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->alpha = 0; }},
    };
    for (const Case& c : cases) {
        int count = 0;
        // Placed clear of Play and Quit, so the click at (650, 150) can meet no other button.
        Button* b = ButtonWidget(*canvas, c.name, {600, 100}, {100, 100}, &count);
        c.block(*b);
        Click({650, 150});
        // The direct press is refused for the same reasons as the pointer click, including the
        // group states that only affect raycasts or fading.
        EXPECT_FALSE(b->Press()) << c.name;
        EXPECT_FALSE(b->IsClickable()) << c.name;
        EXPECT_EQ(count, 0) << c.name;
        // The button was given the address of count, which ends with this round, so it is
        // destroyed before the next one begins.
        Destroy(&b->gameObject());
        runtime->Tick();
    }
    // Made interactable between the Down and the Up does not matter; made non-interactable does.
    EventSystem::Pointer(0, PointerPhase::Down, {150, 120});
    // The Down landed on a working button, but the state is looked at again on Up, and the click
    // is dropped.
    button->interactable = false;
    EventSystem::Pointer(0, PointerPhase::Up, {150, 120});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, ATinyButtonCoveredByAPanelIsNotClickedThrough) {
    // Made last, so it lies over the buttons. It is their sibling and no button itself, so passing
    // the click up from it never reaches Play.
    GameObject* modal = ImageWidget(*canvas, "Modal", {0, 0}, {1280, 720});
    Click({150, 120});
    EXPECT_EQ(clicks, 0);
    modal->SetActive(false);
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, AListenerThatThrowsIsLoggedNotPropagated) {
    // Runs beside the listener that counts. The press still reports success and is still counted,
    // and the exception text ends up in the log.
    button->AddListener([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(ClickTest, PressPathFindsButtonsByPathIncludingHiddenOnes) {
    GameObject* panel = Widget(*canvas, "Panel", {0, 0}, {100, 100});
    // Counts into the same variable as Quit, which this test never presses.
    Button* accept = ButtonWidget(*panel, "Accept", {0, 0}, {10, 10}, &otherClicks);
    Widget(*canvas, "Panel", {0, 0}, {1, 1});  // a same-named sibling without the button

    EXPECT_TRUE(EventSystem::PressPath("Canvas/Panel/Accept"));
    EXPECT_EQ(otherClicks, 1);
    EXPECT_TRUE(EventSystem::PressPath("Canvas/Play"));
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(EventSystem::PressPath("Canvas/Panel/Decline"));
    EXPECT_TRUE(Logged("no button at 'Canvas/Panel/Decline'"));
    EXPECT_FALSE(EventSystem::PressPath("Canvas/Panel"));  // there, but not a button
    EXPECT_FALSE(EventSystem::PressPath(""));

    panel->SetActive(false);
    // Finding and pressing differ: a hidden button is still found by its path, but pressing it
    // fails and the log says why.
    EXPECT_EQ(EventSystem::FindPath("Canvas/Panel/Accept"), &accept->gameObject());
    EXPECT_FALSE(EventSystem::PressPath("Canvas/Panel/Accept"));
    EXPECT_TRUE(Logged("hidden"));
    // Shown again first, so that the next refusal is due to the button not being interactable.
    panel->SetActive(true);
    accept->interactable = false;
    EXPECT_FALSE(EventSystem::PressPath("Canvas/Panel/Accept"));
    EXPECT_TRUE(Logged("not interactable"));
    // Still 1 from the first press, so none of the refused ones ran the listener.
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ClickTest, ButtonsShowHoverPressAndDisabledStates) {
    EXPECT_EQ(button->currentState(), Button::SelectionState::Normal);
    // A Move without a Down is a hover. No frame runs in this test, so the state follows each
    // event at once.
    EventSystem::Pointer(-1, PointerPhase::Move, {150, 120});
    EXPECT_EQ(button->currentState(), Button::SelectionState::Highlighted);
    EventSystem::Pointer(-1, PointerPhase::Down, {150, 120});
    EXPECT_EQ(button->currentState(), Button::SelectionState::Pressed);
    // Still held but no longer over the button: it shows Normal, not Pressed.
    EventSystem::Pointer(-1, PointerPhase::Move, {700, 700});
    EXPECT_EQ(button->currentState(), Button::SelectionState::Normal);
    // Ends the held press, so the Disabled state is checked with no pointer down.
    EventSystem::Pointer(-1, PointerPhase::Up, {700, 700});
    button->interactable = false;
    EXPECT_EQ(button->currentState(), Button::SelectionState::Disabled);
}

}  // namespace
}  // namespace engine::testing

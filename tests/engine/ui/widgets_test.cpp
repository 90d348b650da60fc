#include <cmath>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class SliderTest : public UiTest {
protected:
    SliderTest() {
        GameObject* canvas = MakeCanvas();
        GameObject* go = ImageWidget(*canvas, "Volume", {100, 100}, {200, 20});  // x 100..300
        slider = go->AddComponent<Slider>();
        GameObject* fill = Widget(*go, "Fill", {0, 0}, {0, 0});
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueStaysInRangeAndNotifiesOnlyOnChange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    const std::pair<float, float> cases[] = {{5, 5}, {-3, 0}, {42, 10}, {std::nanf(""), 0}, {2.5f, 2.5f}};
    for (auto [in, expected] : cases) {
        slider->set_value(in);
        EXPECT_FLOAT_EQ(slider->value(), expected) << in;
    }
    EXPECT_EQ(changes, (std::vector<float>{5, 0, 10, 0, 2.5f}));  // NaN reads as the minimum
    slider->wholeNumbers = true;
    EXPECT_FLOAT_EQ(slider->value(), 3);  // reads through the new rule at once
    slider->maxValue = 1;                 // so does a narrowed range
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->set_value(1);  // no change, no notice
    slider->SetValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(SliderTest, DraggingFollowsThePointerAlongTheTrack) {
    slider->minValue = 0;
    slider->maxValue = 100;
    EventSystem::Pointer(0, PointerPhase::Down, {150, 110});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EventSystem::Pointer(0, PointerPhase::Move, {900, 500});  // far off the end, still dragging
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EventSystem::Pointer(0, PointerPhase::Move, {0, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EventSystem::Pointer(0, PointerPhase::Up, {0, 0});
    EventSystem::Pointer(0, PointerPhase::Move, {250, 110});  // released: no longer follows
    EXPECT_FLOAT_EQ(slider->value(), 0);

    slider->interactable = false;
    EventSystem::Pointer(0, PointerPhase::Down, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EventSystem::Pointer(0, PointerPhase::Up, {250, 110});

    slider->interactable = true;
    slider->direction = Slider::Direction::RightToLeft;
    slider->wholeNumbers = true;
    EventSystem::Pointer(0, PointerPhase::Down, {152, 110});  // 26% from the left
    EXPECT_FLOAT_EQ(slider->value(), 74);
}

class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        GameObject* canvas = MakeCanvas();
        GameObject* view = ImageWidget(*canvas, "List", {100, 100}, {200, 300});  // y 100..400
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* content = Widget(*view, "Content", {0, 0}, {200, 1000});
        auto* rt = content->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};  // hangs from the top of the viewport
        scroll->content = rt;
        item = ButtonWidget(*content, "Item", {0, 950}, {200, 50}, &clicks);  // top row of the list
    }
    RectTransform& content() { return *scroll->content; }
    ScrollRect* scroll;
    Button* item;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinBounds) {
    EventSystem::Pointer(0, PointerPhase::Down, {200, 200});
    EventSystem::Pointer(0, PointerPhase::Move, {203, 204});  // under the threshold: nothing yet
    EXPECT_FLOAT_EQ(content().anchoredPosition.y, 0);
    EventSystem::Pointer(0, PointerPhase::Move, {260, 300});  // up by 100: the list scrolls down
    EXPECT_FLOAT_EQ(content().anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, 0);  // horizontal scrolling is off
    EventSystem::Pointer(0, PointerPhase::Move, {260, 5000});
    EXPECT_FLOAT_EQ(content().anchoredPosition.y, 700);  // the bottom of the list meets the bottom
    EventSystem::Pointer(0, PointerPhase::Move, {260, -5000});
    EXPECT_FLOAT_EQ(content().anchoredPosition.y, 0);  // the top never drops below the top
    EventSystem::Pointer(0, PointerPhase::Up, {260, -5000});

    // Content shorter than the viewport rests at the top.
    content().sizeDelta.y = 100;
    scroll->Drag({0, 50});
    EXPECT_FLOAT_EQ(content().ScreenRect().y + content().ScreenRect().height, 400);
}

TEST_F(ScrollTest, ADragIsNotAClickButATapIs) {
    Click({150, 380});
    EXPECT_EQ(clicks, 1);
    EventSystem::Pointer(0, PointerPhase::Down, {150, 380});
    EventSystem::Pointer(0, PointerPhase::Move, {150, 350});
    EventSystem::Pointer(0, PointerPhase::Move, {150, 380});
    EventSystem::Pointer(0, PointerPhase::Up, {150, 380});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ItemsScrolledOutOfTheViewportCannotBeHit) {
    ASSERT_EQ(EventSystem::RaycastTop({150, 380}), &item->gameObject());
    scroll->Drag({0, 100});  // the item now sits above the viewport's top edge
    EXPECT_GT(item->GetComponent<RectTransform>()->ScreenRect().y, 400);
    EXPECT_EQ(EventSystem::RaycastTop({150, 460}), nullptr);
}

}  // namespace
}  // namespace engine::testing

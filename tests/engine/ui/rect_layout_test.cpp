/*
 * Checks how rectangle transforms turn anchors, pivot, offset, size and scale into screen pixels,
 * and how a canvas derives its pixels per unit. The tests write layout fields on live objects, set
 * the static screen size and read the result back. The fixture sets the screen to 1280x720 before
 * a test and again after it, so a test may change the size freely. Results are read straight after
 * a change, with no refresh call in between.
 */
#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class RectLayoutTest : public UiTest {};

// Anchors are fractions of the parent and the pivot is a fraction of the widget. Position and size
// are in canvas units, while the expected rectangles are in pixels with y growing upwards from the
// bottom-left corner.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size, scale;
    UiRect at720p;   // 1280x720: one pixel per unit
    UiRect at1080p;  // 1920x1080: 1.5 pixels per unit
};

TEST_F(RectLayoutTest, AnchorsPivotStretchAndScaleAtTwoScreenSizes) {
    // The horizontal band at 1080p shows the arithmetic: its anchors span the parent, so a size x
    // of 0 leaves the full 1920 width, and the height is 30 * 1.5 = 45. Pivot y 0 puts the bottom
    // edge at 540 + 5 * 1.5 = 547.5.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {1, 1},
         {540, 310, 200, 100},
         {810, 465, 300, 150}},
        {"bottom-left offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {1, 1}, {10, 20, 50, 40}, {15, 30, 75, 60}},
        {"top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1, 1},
         {1170, 660, 100, 50},
         {1755, 990, 150, 75}},
        {"stretch with margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {1, 1},
         {20, 20, 1240, 680},
         {30, 30, 1860, 1020}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {1, 1},
         {0, 365, 1280, 30},
         {0, 547.5f, 1920, 45}},
        {"scaled about pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 100},
         {2, 0.5f},
         {640, 360, 200, 50},
         {960, 540, 300, 75}},
        {"mirrored",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {-1, 1},
         {590, 310, 100, 100},
         {885, 465, 150, 150}},
    };
    GameObject* canvas = MakeCanvas();
    // One transform serves all the cases, so the loop has to write all six fields or a value from
    // the previous case would leak into the next.
    auto* rt = GameObject::Create("W", &canvas->transform())->AddComponent<RectTransform>();
    for (const LayoutCase& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        rt->scale = c.scale;
        // Both sizes are 16:9, so the width and height ratios agree and the canvas's match setting
        // cannot affect the expected numbers.
        for (auto [w, h, expected] : {std::tuple{1280, 720, c.at720p}, std::tuple{1920, 1080, c.at1080p}}) {
            Screen::width = w;
            Screen::height = h;
            const UiRect r = rt->ScreenRect();
            EXPECT_NEAR(r.x, expected.x, 1e-3) << c.name << " at " << w;
            EXPECT_NEAR(r.y, expected.y, 1e-3) << c.name << " at " << w;
            EXPECT_NEAR(r.width, expected.width, 1e-3) << c.name << " at " << w;
            EXPECT_NEAR(r.height, expected.height, 1e-3) << c.name << " at " << w;
        }
    }
}

TEST_F(RectLayoutTest, ScaleFactorBlendsWidthAndHeightGeometrically) {
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    Screen::width = 2560;  // twice the reference width
    Screen::height = 720;  // the reference height
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    // Halfway between ratios 2 and 1 the geometric mean is sqrt(2 * 1) = 1.414; an arithmetic mean
    // would give 1.5 and fail.
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5);
    // Nonsense settings and an empty window fall back to one pixel per unit, not NaN.
    canvas->referenceResolution = {0, -5};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    // The reference is made valid again so that the zero screen width alone has to trigger the
    // fallback.
    canvas->referenceResolution = {1280, 720};
    Screen::width = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(RectLayoutTest, ChildrenLayOutInsideTheirScaledParentAndFollowChanges) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Widget(*canvas, "Panel", {100, 100}, {400, 200});
    auto* panelRect = panel->GetComponent<RectTransform>();
    // An object without a RectTransform in between passes its parent's rectangle on.
    GameObject* group = GameObject::Create("Group", &panel->transform());
    auto* child = GameObject::Create("Child", &group->transform())->AddComponent<RectTransform>();
    // A margin of 10 inside the panel, which spans x 100 to 500, starts the child at 110 and
    // leaves 400 - 20 = 380 of width.
    child->Stretch(10);

    UiRect r = child->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.width, 380);

    panelRect->scale = {2, 2};  // about the panel's bottom-left pivot
    // The margin scales with the panel: x is 100 + 10 * 2 = 120, and the size is 380 * 2 by 180 *
    // 2.
    r = child->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 120);
    EXPECT_FLOAT_EQ(r.y, 120);
    EXPECT_FLOAT_EQ(r.width, 760);
    EXPECT_FLOAT_EQ(r.height, 360);

    panelRect->anchoredPosition = {0, 0};  // nothing cached: the child moves at once
    EXPECT_FLOAT_EQ(child->ScreenRect().x, 20);
}

TEST_F(RectLayoutTest, WithoutACanvasTheScreenIsTheParent) {
    auto* rt = GameObject::Create("Loose")->AddComponent<RectTransform>();
    rt->Stretch();
    const UiRect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.width, 1280);
    EXPECT_FLOAT_EQ(r.height, 720);
}

}  // namespace
}  // namespace engine::testing

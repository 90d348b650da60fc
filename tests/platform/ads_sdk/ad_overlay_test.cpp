// The ads as drawn: the modal test ad and its close button (no reward before the countdown), and
// banners placed at their anchors but out of the way of other canvases' buttons and labels.
#include "platform/ads_sdk/overlay/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads_sdk/admob/banner_view.h"
#include "platform/ads_sdk/admob/rewarded_ad.h"
#include "sdk_test_support.h"

namespace platform::ads_sdk::testing {
namespace {

using engine::UiRect;

// Checks ad drawing at two levels. PlaceView is tested as plain geometry, with a view, a screen
// and rectangles to avoid going in and one rectangle coming out. The overlay tests then install
// the real overlay on a runtime, load simulated ads, run frames and inspect the objects that were
// drawn. Rectangles have their origin at the bottom left with y pointing up, so a 50 high banner
// at the top of this screen has y = 720 - 50 = 670.
const UiRect kScreen{0, 0, 1280, 720};

// Fills in just the anchor and the size; the default size is that of a standard banner, in points.
AdViewState ViewAt(ViewAnchor anchor, float w = 320, float h = 50) {
    AdViewState v;
    v.anchor = anchor;
    v.width = w;
    v.height = h;
    return v;
}

TEST(PlaceViewTest, AViewSitsAtItsAnchorUnlessThatCoversAWidgetThenSlidesAwayFromItsEdge) {
    struct Case {
        const char* name;
        AdViewState view;
        std::vector<UiRect> avoid;
        UiRect expected;
    };
    // A centred banner has x = (1280 - 320) / 2 = 480. Sliding leaves a gap of 4: under the pause
    // button, whose lower edge is at 650, the view lands at 650 - 4 - 50 = 596. Above the hint bar
    // and the button, which ends at 40 + 60 = 100, it lands at 104.
    const Case cases[] = {
        {"bottom centre, clear", ViewAt(ViewAnchor::Bottom), {}, {480, 0, 320, 50}},
        {"top right, clear", ViewAt(ViewAnchor::TopRight), {{0, 0, 100, 100}}, {960, 670, 320, 50}},
        {"bottom-left medium rectangle", ViewAt(ViewAnchor::BottomLeft, 300, 250), {}, {0, 0, 300, 250}},
        {"top banner under the pause button", ViewAt(ViewAnchor::Top), {{600, 650, 80, 70}}, {480, 596, 320, 50}},
        // Two stacked widgets: the view goes past both.
        {"bottom banner over a hint bar and a button above it",
         ViewAt(ViewAnchor::Bottom),
         {{0, 0, 1280, 40}, {500, 40, 60, 60}},
         {480, 104, 320, 50}},
        {"wider than the screen is cut to it", ViewAt(ViewAnchor::Bottom, 2000, 50), {}, {0, 0, 1280, 50}},
        {"nowhere clear: stays at its anchor", ViewAt(ViewAnchor::Top), {{0, 0, 1280, 720}}, {480, 670, 320, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At scale 1 points equal pixels, so the expected rectangles can be read directly against
        // the screen size.
        const UiRect r = PlaceView(c.view, kScreen, 1.0f, c.avoid);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
    // Points scale to pixels.
    const UiRect big = PlaceView(ViewAt(ViewAnchor::Bottom), {0, 0, 2560, 1440}, 2.0f, {});
    // Twice the scale turns 320 x 50 points into 640 x 100 pixels.
    EXPECT_FLOAT_EQ(big.width, 640);
    EXPECT_FLOAT_EQ(big.height, 100);
}

class AdOverlayTest : public SdkTest {
protected:
    // The runtime member is already constructed when this body runs, so the overlay can be
    // installed on it here. The screen gets the same size as kScreen.
    AdOverlayTest() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        InstallAdOverlay(runtime);
    }
    engine::Runtime runtime;
};

TEST_F(AdOverlayTest, TheCloseButtonOfARewardedTestAdEarnsNothingBeforeTheCountdown) {
    // In interactive mode the ad waits for a press on its close button and does not close by
    // itself.
    AdSimulation::SetInteractive(true);
    std::shared_ptr<admob::RewardedAd> ad;
    admob::RewardedAd::Load("ca-app-pub-1/reward", {}, [&](auto loaded, auto) { ad = loaded; });
    // The load completes during these frames; until then the pointer stays empty.
    runtime.RunFrames(60);
    ASSERT_TRUE(ad);
    bool rewarded = false, closed = false;
    ad->OnAdFullScreenContentClosed.Add([&] { closed = true; });
    ad->Show([&](admob::Reward) { rewarded = true; });
    runtime.RunFrames(2);
    engine::GameObject* root = DrawnAdOverlay();
    ASSERT_TRUE(root);
    EXPECT_GE(root->GetComponent<engine::Canvas>()->sortingOrder, kAdOverlaySortingOrder);
    auto* unit = root->transform().Find("TestAd/Card/Unit");
    ASSERT_TRUE(unit);
    // Searches for the unit id inside the label, so other words around it do not matter.
    EXPECT_NE(unit->gameObject().GetComponent<engine::Text>()->text.find("ca-app-pub-1/reward"), std::string::npos);
    EXPECT_EQ(root->transform().Find("TestAd/Card/Countdown")->gameObject().GetComponent<engine::Text>()->text,
              "Reward in 5 s");
    auto* close = root->transform().Find("TestAd/Close");
    ASSERT_TRUE(close);
    // Pressed a few frames into a countdown of 5 s, so the ad must close without the reward. The
    // frames that follow let the close event arrive and the overlay be taken down.
    EXPECT_TRUE(close->gameObject().GetComponent<engine::Button>()->Press());
    runtime.RunFrames(3);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(DrawnAdOverlay(), nullptr) << "nothing left to draw, no overlay object";
}

TEST_F(AdOverlayTest, AShownBannerIsDrawnClearOfAnotherCanvassButton) {
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    hud->AddComponent<engine::RectTransform>()->Stretch();
    hud->AddComponent<engine::Canvas>();
    engine::GameObject* pause = engine::GameObject::Create("Pause", &hud->transform());
    // Anchored at the middle of the top edge, exactly where the banner asks to go, so the two
    // would overlap if the banner did not give way.
    pause->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {80, 80});
    pause->AddComponent<engine::Button>();

    auto banner = admob::BannerView::Create("banner", admob::AdSize::Banner(), admob::AdPosition::Top);
    banner->LoadAd({});
    runtime.RunFrames(60);
    engine::GameObject* root = DrawnAdOverlay();
    ASSERT_TRUE(root);
    // The drawn object carries the view's id in its name, which is how it is found here.
    auto* drawn = root->transform().Find("AdView " + std::to_string(banner->viewId()));
    ASSERT_TRUE(drawn);
    const UiRect at = drawn->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const UiRect button = pause->GetComponent<engine::RectTransform>()->ScreenRect();
    // With y pointing up, the banner's upper edge must not reach beyond the button's lower edge.
    // The width check after it shows that the banner was moved and not shrunk.
    EXPECT_LE(at.y + at.height, button.y) << "the banner sits under the button, not over it";
    EXPECT_FLOAT_EQ(at.width, 320);
    banner->Hide();
    runtime.RunFrames(2);
    EXPECT_EQ(DrawnAdOverlay(), nullptr);
}

}  // namespace
}  // namespace platform::ads_sdk::testing

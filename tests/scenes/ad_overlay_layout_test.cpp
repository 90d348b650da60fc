// The simulated networks' ads over the play scene's HUD, audited as the screen layout test audits
// every screen: a top banner, a bottom banner and a bottom-left medium rectangle make way for the
// HUD's buttons and labels, and the full-screen test ad with the longest names it can carry lays
// out cleanly, at every window shape the game is played in.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "platform/ads_sdk/admob/banner_view.h"
#include "platform/ads_sdk/applovin_max/max_sdk.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/ads_sdk/overlay/ad_overlay.h"
#include "tests/scenes/game_scene_test.h"
#include "tests/scenes/ui_layout_audit.h"

namespace game::scenes {
namespace {

namespace sdk = platform::ads_sdk;

class AdOverlayLayoutTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        sdk::AdSimulation::Reset();
    }
    void TearDown() override {
        sdk::AdSimulation::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        GameSceneTest::TearDown();
    }
    // Audits the screen at each window shape, after a frame that lays the ads out for it.
    void ExpectClean(const std::string& where) {
        for (const auto& [w, h] : {std::pair{640, 360}, {1280, 720}, {1920, 1080}, {2560, 1080}}) {
            engine::Screen::width = w;
            engine::Screen::height = h;
            Frames(1);
            ASSERT_NE(sdk::DrawnAdOverlay(), nullptr) << where;
            for (const std::string& fault : testing::AuditScreenLayout())
                ADD_FAILURE() << where << " at " << w << "x" << h << ": " << fault;
        }
    }
};

TEST_F(AdOverlayLayoutTest, BannersAndTheTestAdOverThePlayHud) {
    engine::PlayerPrefs::SetInt("tut", 1);
    Load("GamePlay");
    Frames(2 * 60);
    // The desktop's HUD, as the screen layout test has it.
    if (engine::GameObject* touch = engine::GameObject::Find("PlayerHud"))
        if (auto* controls = touch->transform().Find("TouchControls")) controls->gameObject().SetActive(false);

    auto top = platform::admob::BannerView::Create("ca-app-pub-1/banner", platform::admob::AdSize::Banner(),
                                                   platform::admob::AdPosition::Top);
    top->LoadAd({});
    platform::applovin::MaxSdk::CreateMRec("mrec", platform::applovin::AdViewPosition::BottomLeft);
    platform::applovin::MaxSdk::ShowMRec("mrec");
    Frames(60);
    ExpectClean("top banner and bottom-left medium rectangle");

    top->Destroy();
    platform::applovin::MaxSdk::DestroyMRec("mrec");
    platform::applovin::MaxSdk::CreateBanner("banner", platform::applovin::BannerPosition::BottomCenter);
    platform::applovin::MaxSdk::SetBannerWidth("banner", 468);
    platform::applovin::MaxSdk::ShowBanner("banner");
    Frames(60);
    ExpectClean("bottom banner");
    platform::applovin::MaxSdk::DestroyBanner("banner");

    ASSERT_TRUE(sdk::AdSimulation::BeginFullScreen({sdk::SimNetwork::LevelPlay,
                                                    sdk::SimFormat::RewardedInterstitial,
                                                    "ca-app-pub-3940256099942544/5354046379",
                                                    {}}));
    ExpectClean("full-screen test ad");
    sdk::AdSimulation::ForceClose(false);
}

}  // namespace
}  // namespace game::scenes

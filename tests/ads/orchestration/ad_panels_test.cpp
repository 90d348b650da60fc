/*
 * Checks two panels that drive the ads from the scene. The native panel works through activation:
 * switching its object on or off flips the shared banner and native permissions and requests the
 * matching format. The test panel's handlers are called directly, as its buttons would, and are
 * checked through the object they toggle, the button colour and the removal flags.
 */
#include <gtest/gtest.h>

#include "ads/native/native_ads_controller.h"
#include "ads/test_ads_script.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "keys/save_keys.h"
#include "tests/ads/orchestration/ads_fixture.h"

namespace game::testing {
namespace {

class AdPanelsTest : public AdsFixture {};

// With network ads removed the house slots show which format each side asks for.
TEST_F(AdPanelsTest, ANativePanelTradesTheBannerForTheNativeAdAndBack) {
    Start("{}", false);
    // Writes the flag directly instead of calling RemoveAds, which would also bring up the house
    // banner a second later and blur the banner check at the end.
    engine::PlayerPrefs::SetInt(SaveKeys::RemoveAds, 1);
    auto* panel = engine::GameObject::Create("NativePanel");
    // Inactive before the component is added, so that the panel first takes effect at
    // SetActive(true), after the permissions have been fetched.
    panel->SetActive(false);
    panel->AddComponent<NativeAdsController>();
    NativeAdsManager* permissions = NativeAdsManager::Instance().Get();
    ASSERT_NE(permissions, nullptr);

    panel->SetActive(true);
    EXPECT_FALSE(permissions->CanShowBanner);
    EXPECT_TRUE(permissions->CanShowNative);
    EXPECT_TRUE(InHouseShowing(InHouseSlot::NativeInHouse));

    HideInHouse(InHouseSlot::NativeInHouse);
    panel->SetActive(false);
    EXPECT_TRUE(permissions->CanShowBanner);
    EXPECT_FALSE(permissions->CanShowNative);
    EXPECT_TRUE(InHouseShowing(InHouseSlot::BannerInHouse));
}

TEST_F(AdPanelsTest, TheTestPanelShowsThePermissionTogglesTheNativePanelAndRevertsOnlyTheFlags) {
    Start("{}", false);
    auto* root = engine::GameObject::Create("TestPanel");
    auto* script = root->AddComponent<TestAdsScript>();
    auto* native = engine::GameObject::Create("NativePanel");
    native->SetActive(false);
    script->NativeAdsController = native;
    script->NativeButton = engine::GameObject::Create("NativeButton")->AddComponent<engine::Image>();
    script->debugText = engine::GameObject::Create("Debug")->AddComponent<engine::Text>();
    // The debug text is filled in while a frame plays, so one must pass before it is read.
    runtime->Tick();
    EXPECT_EQ(script->debugText->text, "CanShowAppOpen: False") << "no AdMob adapter in this scene";

    script->NativeState();
    EXPECT_TRUE(native->activeSelf());
    // Green marks the native panel as on and red as off; the second call to NativeState undoes the
    // first.
    EXPECT_EQ(script->NativeButton->color, (engine::Color{0, 1, 0, 1}));
    script->NativeState();
    EXPECT_FALSE(native->activeSelf());
    EXPECT_EQ(script->NativeButton->color, (engine::Color{1, 0, 0, 1}));

    script->RemoveBoth();
    EXPECT_TRUE(ads->AdsRemoved() && ads->CrossPromoRemoved());
    // Lets the second after which removed ads bring up the house banner run out, so that none is
    // still due when the flags are cleared.
    Seconds(1.1f);
    script->RevertBoth();
    EXPECT_FALSE(ads->AdsRemoved() || ads->CrossPromoRemoved());
    EXPECT_FALSE(InHouseShowing(InHouseSlot::BannerInHouse)) << "a revert shows nothing again";

    script->ShowRewarded();
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Uh-Oh / Sorry, no ad is available at the moment."}));
}

}  // namespace
}  // namespace game::testing

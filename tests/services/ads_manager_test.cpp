/*
 * Checks the ads component in a game with no ad network: what the player sees, what is written to
 * the preferences and which component the shared instance names. The fixture puts it in a scene
 * beside a popup view, and the tests call it directly. Results are read back from the log, the
 * native dialog and the preferences.
 */
#include "ads/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "platform/dialogs/native_dialogs.h"
#include "services/popup_view.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using platform::dialogs::NativeDialogs;

class AdsManagerTest : public GameTest {
protected:
    AdsManagerTest() {
        NativeDialogs::Reset();
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        engine::GameObject::Create("PopupView")->AddComponent<PopupView>();
        runtime->Tick();
    }
    // The dialog state is static and outlives the fixture, so it is cleared at both ends.
    ~AdsManagerTest() override { NativeDialogs::Reset(); }

    static std::string Popup() {
        const auto* d = NativeDialogs::Current();
        return d ? d->title + " / " + d->message : "";
    }

    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, WithoutANetworkNothingShowsAndTheRewardNeverRuns) {
    ads->ShowAds();
    EXPECT_TRUE(Logged("No ads available."));
    int rewarded = 0;
    ads->ShowRewardedAds([&] { ++rewarded; });
    EXPECT_EQ(Popup(), "Uh-Oh / Sorry, no ad is available at the moment.");
    EXPECT_EQ(NativeDialogs::Current()->buttons, (std::vector<std::string>{"Ok"}));
    NativeDialogs::PressButton("Ok");
    // A reward that ran some frames after the button would be caught here, before the count is
    // checked.
    runtime->RunFrames(5);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AdsManagerTest, RemovalFlagsPersistAndInitMayRunTwice) {
    EXPECT_FALSE(ads->AdsRemoved());
    ads->RemoveAds();
    ads->RemoveCrossPromo();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoveAds"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoveCP"), 1);
    EXPECT_TRUE(ads->AdsRemoved() && ads->CrossPromoRemoved());
    ads->Init();
    ads->Init();
    EXPECT_EQ(ads->initCount(), 2);
    EXPECT_TRUE(Logged("kelmo => Ads Init"));
}

TEST_F(AdsManagerTest, InstanceKeepsTheFirstAndFindsAnotherOnceItIsGone) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<AdsManager>();
    runtime->Tick();
    EXPECT_EQ(AdsManager::Instance().Get(), ads);
    // The lookup is repeated only after a tick, when the destroyed component is gone and the
    // second one is left.
    engine::Destroy(&ads->gameObject());
    runtime->Tick();
    EXPECT_EQ(AdsManager::Instance().Get(), second);
}

}  // namespace
}  // namespace game::testing

#include "ads/ads_manager.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "platform/dialogs/native_dialogs.h"
#include "services/popup_view.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using platform::dialogs::NativeDialogs;

// A network that has whatever it is told to have, and records what it was asked to show.
class FakeNetwork final : public AdNetwork {
public:
    bool ready = true;
    bool throws = false;
    int shown = 0;
    std::function<void(bool)> lastReward;

    std::string_view name() const override { return "fake"; }
    void Start() override {}
    bool IsReady(AdFormat) const override { return ready; }
    void Show(AdFormat, std::function<void(bool)> onReward) override {
        if (throws) throw std::runtime_error("network fell over");
        ++shown;
        lastReward = std::move(onReward);
    }
    void HideAll() override {}
};

class AdsManagerTest : public GameTest {
protected:
    AdsManagerTest() {
        NativeDialogs::Reset();
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        engine::GameObject::Create("PopupView")->AddComponent<PopupView>();
        runtime->Tick();
    }
    ~AdsManagerTest() override { NativeDialogs::Reset(); }

    FakeNetwork& AddFake() {
        auto fake = std::make_unique<FakeNetwork>();
        FakeNetwork& ref = *fake;
        ads->AddNetwork(std::move(fake));
        return ref;
    }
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
    runtime->RunFrames(5);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AdsManagerTest, GuardsDecideWhetherANetworkIsAskedAtAll) {
    struct Case {
        const char* name;
        bool disable, rewardedOn, removeAds, removeCp;
        bool interstitialShown, rewardedShown;
    };
    const Case cases[] = {
        {"all allowed", false, true, false, false, true, true},
        {"service disabled", true, true, false, false, false, false},
        {"rewarded switched off", false, false, false, false, true, false},
        {"ads removed, promotion kept", false, true, true, false, false, true},
        {"promotion removed only", false, true, false, true, true, true},
        {"both removed", false, true, true, true, false, true},
    };
    FakeNetwork& fake = AddFake();
    for (const Case& c : cases) {
        ads->Disable = c.disable;
        ads->isRewardedON = c.rewardedOn;
        engine::PlayerPrefs::SetInt("RemoveAds", c.removeAds);
        engine::PlayerPrefs::SetInt("RemoveCP", c.removeCp);
        fake.shown = 0;
        ads->ShowAds();
        EXPECT_EQ(fake.shown, c.interstitialShown ? 1 : 0) << c.name;
        fake.shown = 0;
        ads->ShowRewardedAds([] {});
        EXPECT_EQ(fake.shown, c.rewardedShown ? 1 : 0) << c.name;
        EXPECT_EQ(NativeDialogs::Pending(), 0u) << c.name << ": a guard shows no message";
    }
}

TEST_F(AdsManagerTest, TheRewardRunsOnceOnlyWhenEarned) {
    FakeNetwork& fake = AddFake();
    int rewarded = 0;
    ads->ShowRewardedAds([&] { ++rewarded; });
    fake.lastReward(true);
    fake.lastReward(true);
    EXPECT_EQ(rewarded, 1) << "a repeated report grants nothing more";

    ads->ShowRewardedAds([&] { ++rewarded; });
    fake.lastReward(false);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Popup(), "Attention / Watch the full ad to receive your reward.");
    NativeDialogs::PressButton("Ok");

    ads->ShowRewardedAds();  // an empty callback is allowed
    fake.lastReward(true);
    EXPECT_EQ(NativeDialogs::Pending(), 0u);

    ads->ShowRewardedAds([&] { ++rewarded; });  // closed early: never called back
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(NativeDialogs::Pending(), 0u);
}

TEST_F(AdsManagerTest, ANetworkFailureIsLoggedAndNeverReachesTheCaller) {
    AddFake().throws = true;
    EXPECT_NO_THROW(ads->ShowAds());
    EXPECT_NO_THROW(ads->ShowRewardedAds([] {}));
    EXPECT_TRUE(Logged("AdsManager.ShowAds: network fell over"));
    EXPECT_TRUE(Logged("AdsManager.ShowRewardedAds: network fell over"));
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
    engine::Destroy(&ads->gameObject());
    runtime->Tick();
    EXPECT_EQ(AdsManager::Instance().Get(), second);
}

}  // namespace
}  // namespace game::testing

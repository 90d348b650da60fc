/*
 * Drives rewarded ads on three networks and tallies the outcomes in four counters. For two of them
 * Awake subscribes to network-wide events, and OnDestroy removes those handlers; for AdMob the
 * callbacks belong to a single ad, so they are attached when a load succeeds. Whatever the
 * network, a callback touches the probe only in work posted to the main thread dispatcher, so the
 * counters need no lock. A load or show call therefore returns before its result is counted.
 */
#include "scenes/qa_ads_sdk_probe.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "platform/ads_sdk/admob/rewarded_ad.h"
#include "platform/ads_sdk/applovin_max/max_sdk.h"
#include "platform/ads_sdk/levelplay/iron_source.h"

namespace game::scenes {
namespace {

constexpr const char* kAdmobUnit = "qa-admob-rewarded";
constexpr const char* kMaxUnit = "qa-max-rewarded";

}  // namespace

// CHANGE is a plain function pointer, so the lambdas passed in cannot capture anything and must
// reach the probe through their argument. The check on SELF sits inside the posted work because
// the probe may be destroyed between the post and its run.
void AdsSdkProbe::OnMain(const engine::Ref<AdsSdkProbe>& self, void (*change)(AdsSdkProbe&)) {
    engine::MainThreadDispatcher::Post([self, change] {
        if (self) change(*self.Get());
    });
}

void AdsSdkProbe::Awake() {
    // The handlers hold this reference instead of a bare this, so one that fires late finds an
    // empty reference, not a dead object.
    const engine::Ref<AdsSdkProbe> self(this);
    using platform::applovin::MaxSdkCallbacks;
    auto& max = MaxSdkCallbacks::Rewarded;
    // Ids are kept by position, and OnDestroy removes them by index. Moving or inserting a handler
    // here means changing the indexes there, or an id would be handed to the wrong event.
    maxHandlers_ = {
        max.OnAdLoadedEvent.Add([self](std::string, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.loaded; }); }),
        max.OnAdLoadFailedEvent.Add([self](std::string, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.failures; }); }),
        max.OnAdDisplayFailedEvent.Add(
            [self](std::string, auto, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.failures; }); }),
        max.OnAdReceivedRewardEvent.Add(
            [self](std::string, auto, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.rewards; }); }),
        max.OnAdHiddenEvent.Add([self](std::string, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.closes; }); }),
    };
    using V = platform::levelplay::IronSourceRewardedVideoEvents;
    // The same rule of position holds here: ready, load failed, show failed, rewarded, closed are
    // 0 to 4.
    levelPlayHandlers_ = {
        V::onAdReadyEvent.Add([self](auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.loaded; }); }),
        V::onAdLoadFailedEvent.Add([self](auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.failures; }); }),
        V::onAdShowFailedEvent.Add([self](auto, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.failures; }); }),
        V::onAdRewardedEvent.Add([self](auto, auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.rewards; }); }),
        V::onAdClosedEvent.Add([self](auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.closes; }); }),
    };
}

void AdsSdkProbe::OnDestroy() {
    using platform::applovin::MaxSdkCallbacks;
    auto& max = MaxSdkCallbacks::Rewarded;
    // Removed in the order added: loaded, load failed, display failed, reward, hidden.
    max.OnAdLoadedEvent.Remove(maxHandlers_.at(0));
    max.OnAdLoadFailedEvent.Remove(maxHandlers_.at(1));
    max.OnAdDisplayFailedEvent.Remove(maxHandlers_.at(2));
    max.OnAdReceivedRewardEvent.Remove(maxHandlers_.at(3));
    max.OnAdHiddenEvent.Remove(maxHandlers_.at(4));
    using V = platform::levelplay::IronSourceRewardedVideoEvents;
    V::onAdReadyEvent.Remove(levelPlayHandlers_.at(0));
    V::onAdLoadFailedEvent.Remove(levelPlayHandlers_.at(1));
    V::onAdShowFailedEvent.Remove(levelPlayHandlers_.at(2));
    V::onAdRewardedEvent.Remove(levelPlayHandlers_.at(3));
    V::onAdClosedEvent.Remove(levelPlayHandlers_.at(4));
    // Empty unless an AdMob load has succeeded.
    if (admobAd_) admobAd_->Destroy();
}

void AdsSdkProbe::LoadRewarded(const std::string& network) {
    if (network == "admob") {
        engine::Ref<AdsSdkProbe> self(this);
        platform::admob::RewardedAd::Load(kAdmobUnit, {}, [self](auto ad, auto error) {
            // The error is reduced to a flag before the hop to the main thread, as only its
            // presence matters to the count.
            engine::MainThreadDispatcher::Post([self, ad, failed = error.has_value()] {
                if (!self) return;
                AdsSdkProbe& p = *self.Get();
                if (failed) {
                    ++p.failures;
                    return;
                }
                // ShowRewarded needs this pointer, and it is set in the same piece of main thread
                // work that attaches the handlers below, so a show cannot come between and miss
                // its close or failure.
                p.admobAd_ = ad;
                ++p.loaded;
                ad->OnAdFullScreenContentClosed.Add([self] { OnMain(self, [](AdsSdkProbe& q) { ++q.closes; }); });
                ad->OnAdFullScreenContentFailed.Add(
                    [self](auto) { OnMain(self, [](AdsSdkProbe& q) { ++q.failures; }); });
            });
        });
    } else if (network == "max") {
        // Nothing is counted here: the outcome arrives through the handlers added in Awake.
        platform::applovin::MaxSdk::LoadRewardedAd(kMaxUnit);
    } else if (network == "levelplay") {
        // Initialised by the first load that needs it; later loads skip this.
        if (!platform::levelplay::IronSource::IsInitialized()) platform::levelplay::IronSource::Init("qa-app-key");
        platform::levelplay::IronSource::LoadRewardedVideo();
    } else {
        // An unknown name is only logged and leaves the failure count alone, so that count stays
        // one of network outcomes.
        engine::Debug::LogError("AdsSdkProbe: no network '" + network + "' (admob, max or levelplay)");
    }
}

void AdsSdkProbe::ShowRewarded(const std::string& network) {
    const engine::Ref<AdsSdkProbe> self(this);
    if (network == "admob") {
        // Showing with nothing loaded also counts as no failure, since the network was never
        // asked.
        if (!admobAd_) return engine::Debug::LogWarning("AdsSdkProbe: no AdMob rewarded ad loaded");
        // The reward comes through the callback given to this call, while closing and failing to
        // show come through the handlers attached at load.
        admobAd_->Show([self](auto) { OnMain(self, [](AdsSdkProbe& p) { ++p.rewards; }); });
    } else if (network == "max") {
        // No check for a loaded ad is made here, unlike the AdMob branch; reward, close and
        // display failure are counted by the handlers from Awake.
        platform::applovin::MaxSdk::ShowRewardedAd(kMaxUnit);
    } else if (network == "levelplay") {
        platform::levelplay::IronSource::ShowRewardedVideo();
    } else {
        engine::Debug::LogError("AdsSdkProbe: no network '" + network + "' (admob, max or levelplay)");
    }
}

void AdsSdkProbe::Reflect(engine::TypeBuilder<AdsSdkProbe>& t) {
    t.Base<engine::Behaviour>()
        .Field("loaded", &AdsSdkProbe::loaded)
        .Field("failures", &AdsSdkProbe::failures)
        .Field("rewards", &AdsSdkProbe::rewards)
        .Field("closes", &AdsSdkProbe::closes)
        .Operation("LoadRewarded", &AdsSdkProbe::LoadRewarded)
        .Operation("ShowRewarded", &AdsSdkProbe::ShowRewarded);
}

}  // namespace game::scenes

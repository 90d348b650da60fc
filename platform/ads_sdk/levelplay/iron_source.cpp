/*
 * Turns interstitial, rewarded video and banner calls into delayed callbacks on the shared ad
 * simulation, which raise the LevelPlay events as results. All state sits in one SdkState behind a
 * mutex, and each callback releases that lock before raising events, so a listener may call
 * straight back into IronSource. Full-screen ads go through a load, a ready check and a show that
 * empties the slot; banners are views registered with the simulation and tracked by id. The
 * application key is read when a load finishes, not when it starts, so Init has to store a usable
 * key before the load latency runs out.
 */
#include "platform/ads_sdk/levelplay/iron_source.h"

#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace platform::levelplay {
namespace {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::SimNetwork;

// Both flags false means empty. A load sets loading, its callback swaps that for ready or for
// empty under one lock, and a show clears ready, so the two are never true together.
struct Slot {
    bool loading = false;
    bool ready = false;
};

// Everything but the mutex is read and written with the mutex held. A banner of 0 means that no
// banner exists.
struct SdkState {
    std::mutex mutex;
    std::string appKey;
    // Set by Init and cleared only by a simulation reset; it tells the delayed start-up callback
    // whether the start it belongs to still counts.
    bool starting = false;
    bool initialized = false;
    bool pauseGame = false;
    std::map<std::string, std::string> metaData;
    Slot interstitial;
    Slot rewarded;
    ads_sdk::ViewId banner = 0;
};

// Hands out the single state without locking, so callers take the mutex themselves. The first call
// also registers the reset hook, exactly once, through the initialiser of a static.
SdkState& State() {
    static SdkState state;
    static const bool hooked = [] {
        AdSimulation::OnReset([] {
            {
                // The lock covers the fields only and is released before the events are cleared.
                // An event added to iron_source_events.h needs its own Clear below, or its
                // listeners outlive a reset.
                std::lock_guard lock(state.mutex);
                state.appKey.clear();
                state.starting = state.initialized = state.pauseGame = false;
                state.metaData.clear();
                state.interstitial = state.rewarded = Slot{};
                state.banner = 0;
            }
            IronSourceEvents::onSdkInitializationCompletedEvent.Clear();
            IronSourceEvents::onImpressionDataReadyEvent.Clear();
            IronSourceRewardedVideoEvents::onAdOpenedEvent.Clear();
            IronSourceRewardedVideoEvents::onAdClosedEvent.Clear();
            IronSourceRewardedVideoEvents::onAdAvailableEvent.Clear();
            IronSourceRewardedVideoEvents::onAdUnavailableEvent.Clear();
            IronSourceRewardedVideoEvents::onAdReadyEvent.Clear();
            IronSourceRewardedVideoEvents::onAdLoadFailedEvent.Clear();
            IronSourceRewardedVideoEvents::onAdShowFailedEvent.Clear();
            IronSourceRewardedVideoEvents::onAdRewardedEvent.Clear();
            IronSourceRewardedVideoEvents::onAdClickedEvent.Clear();
            IronSourceInterstitialEvents::onAdReadyEvent.Clear();
            IronSourceInterstitialEvents::onAdLoadFailedEvent.Clear();
            IronSourceInterstitialEvents::onAdOpenedEvent.Clear();
            IronSourceInterstitialEvents::onAdClosedEvent.Clear();
            IronSourceInterstitialEvents::onAdShowSucceededEvent.Clear();
            IronSourceInterstitialEvents::onAdShowFailedEvent.Clear();
            IronSourceInterstitialEvents::onAdClickedEvent.Clear();
            IronSourceBannerEvents::onAdLoadedEvent.Clear();
            IronSourceBannerEvents::onAdLoadFailedEvent.Clear();
            IronSourceBannerEvents::onAdClickedEvent.Clear();
            IronSourceBannerEvents::onAdScreenPresentedEvent.Clear();
            IronSourceBannerEvents::onAdScreenDismissedEvent.Clear();
            IronSourceBannerEvents::onAdLeftApplicationEvent.Clear();
        });
        return true;
    }();
    (void)hooked;
    return state;
}

// Every event of this file except those cleared on reset is raised from a callback queued here,
// never inside the caller's own call. The delay is in seconds; 0 still goes through the queue.
void Raise(float delay, std::function<void()> event) {
    AdSimulation::Post(SimNetwork::LevelPlay, delay, std::move(event));
}
ads_sdk::FormatBehaviour Behaviour(SimFormat format) { return AdSimulation::Behaviour(SimNetwork::LevelPlay, format); }

// Every format without a case of its own reports as "interstitial". Banner code passes
// SimFormat::Banner even for a view registered as Native, so a medium rectangle still reports
// "banner".
const char* AdUnitOf(SimFormat format) {
    switch (format) {
        case SimFormat::Rewarded: return "rewarded_video";
        case SimFormat::Banner: return "banner";
        default: return "interstitial";
    }
}

// Reads the revenue from the settings at the moment of the call. ShowFullScreen calls it once and
// captures the result, so the ad info of one show keeps the same revenue from opening to closing.
IronSourceAdInfo InfoFor(SimFormat format) {
    IronSourceAdInfo info;
    info.auctionId = "simulated-auction";
    info.adUnit = AdUnitOf(format);
    info.revenue = Behaviour(format).paidValue;
    return info;
}

// Shares its auction id and ad unit with InfoFor, so a listener can match an impression to the ad
// info.
IronSourceImpressionData ImpressionFor(SimFormat format) {
    IronSourceImpressionData data;
    data.auctionId = "simulated-auction";
    data.adUnit = AdUnitOf(format);
    data.placement = format == SimFormat::Rewarded ? "DefaultRewardedVideo"
                     : format == SimFormat::Banner ? "DefaultBanner"
                                                   : "DefaultInterstitial";
    data.revenue = Behaviour(format).paidValue;
    return data;
}

// Decides the outcome of a load when its latency is over. The key is tested before the fill, so
// with no usable key and an empty fill the error is InitFailed (508), not NoAdsToShow (509).
// Whether initialisation has completed is not consulted.
std::optional<IronSourceError> LoadErrorFor(SimFormat format) {
    std::string key;
    {
        // The key is copied out so that the mutex is free again before the settings are asked.
        std::lock_guard lock(State().mutex);
        key = State().appKey;
    }
    if (!ads_sdk::IsUsableUnit(key))
        return IronSourceError{static_cast<int>(IronSourceErrorCode::InitFailed), "Init failed: no application key"};
    if (Behaviour(format).fill == ads_sdk::AdFill::Empty)
        return IronSourceError{static_cast<int>(IronSourceErrorCode::NoAdsToShow), "No ads to show"};
    return std::nullopt;
}

// Returns a reference into the shared state, so the caller must hold the mutex for as long as it
// uses the slot.
Slot& SlotOf(SdkState& s, SimFormat format) { return format == SimFormat::Rewarded ? s.rewarded : s.interstitial; }

void LoadFullScreen(SimFormat format) {
    SdkState& s = State();
    {
        std::lock_guard lock(s.mutex);
        Slot& slot = SlotOf(s, format);
        // A repeated load is dropped without an event. With a latency of 0.5 s, a second
        // LoadRewardedVideo after 0.2 s adds nothing, and the first call's events are the only
        // ones raised.
        if (slot.loading || slot.ready) return;
        slot.loading = true;
    }
    Raise(Behaviour(format).loadLatencySeconds, [format] {
        // The slot is updated before any event goes out: a load-failed listener finds loading
        // already false and can start the next load at once, and a ready listener can show the ad.
        const auto error = LoadErrorFor(format);
        {
            SdkState& st = State();
            std::lock_guard lock(st.mutex);
            Slot& slot = SlotOf(st, format);
            slot.loading = false;
            slot.ready = !error;
        }
        const IronSourceAdInfo info = InfoFor(format);
        if (format == SimFormat::Rewarded) {
            if (error) {
                IronSourceRewardedVideoEvents::onAdUnavailableEvent.Raise();
                IronSourceRewardedVideoEvents::onAdLoadFailedEvent.Raise(*error);
            } else {
                IronSourceRewardedVideoEvents::onAdAvailableEvent.Raise(info);
                IronSourceRewardedVideoEvents::onAdReadyEvent.Raise(info);
            }
        } else if (error) {
            IronSourceInterstitialEvents::onAdLoadFailedEvent.Raise(*error);
        } else {
            IronSourceInterstitialEvents::onAdReadyEvent.Raise(info);
        }
    });
}

bool IsReady(SimFormat format) {
    // A network that stopped filling has nothing to show, not even what it loaded before.
    if (Behaviour(format).fill == ads_sdk::AdFill::Empty) return false;
    // The slot keeps its ready flag while the fill is empty, so the loaded ad is on offer again
    // once the setting changes back.
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    return SlotOf(s, format).ready;
}

// Runs the checks in a fixed order: not ready (520), configured show failure (509), another ad on
// screen (1036). The first that applies posts a single show-failed event and ends the call. The
// slot is emptied after the first check, so an ad refused by either later one has to be loaded
// again.
void ShowFullScreen(SimFormat format) {
    const bool rewarded = format == SimFormat::Rewarded;
    const IronSourceAdInfo info = InfoFor(format);
    auto failed = [rewarded, info](IronSourceErrorCode code, std::string text) {
        Raise(0, [rewarded, info, error = IronSourceError{static_cast<int>(code), std::move(text)}] {
            if (rewarded) {
                IronSourceRewardedVideoEvents::onAdShowFailedEvent.Raise(error, info);
            } else {
                IronSourceInterstitialEvents::onAdShowFailedEvent.Raise(error, info);
            }
        });
    };
    if (!IsReady(format)) return failed(IronSourceErrorCode::NotReady, "No ads to show");
    {
        SdkState& s = State();
        std::lock_guard lock(s.mutex);
        SlotOf(s, format).ready = false;  // a shown ad is spent
    }
    // A snapshot for the whole show: the reward reports at close follow the settings as they were
    // when the ad was shown.
    const ads_sdk::FormatBehaviour behaviour = Behaviour(format);
    if (behaviour.failShow) return failed(IronSourceErrorCode::NoAdsToShow, "Show failed");
    ads_sdk::FullScreenRequest request{SimNetwork::LevelPlay, format, AdUnitOf(format), {}};
    // Runs when the simulation closes the ad. An interstitial passes false as earned, whatever the
    // close reports.
    request.onClosed = [rewarded, info, behaviour](ads_sdk::FullScreenClose close) {
        const ads_sdk::RewardReports reports = ads_sdk::ReportsFor(behaviour, rewarded && close.rewardEarned);
        auto reward = [info] { IronSourceRewardedVideoEvents::onAdRewardedEvent.Raise(IronSourcePlacement{}, info); };
        // Rewards, closed and unavailable share one callback so that their order is fixed. With
        // beforeClose 2, a listener hears rewarded, rewarded, closed, unavailable.
        Raise(0, [rewarded, info, reward, before = reports.beforeClose] {
            if (rewarded) {
                for (int i = 0; i < before; ++i) reward();
                IronSourceRewardedVideoEvents::onAdClosedEvent.Raise(info);
                IronSourceRewardedVideoEvents::onAdUnavailableEvent.Raise();
            } else {
                IronSourceInterstitialEvents::onAdClosedEvent.Raise(info);
            }
        });
        // Late rewards are queued separately, with their delay counted from the close, so that a
        // game can meet a reward after it has handled the closed event.
        if (reports.afterClose > 0)
            Raise(ads_sdk::kLateRewardSeconds, [reward, after = reports.afterClose] {
                for (int i = 0; i < after; ++i) reward();
            });
    };
    if (!AdSimulation::BeginFullScreen(std::move(request)))
        return failed(IronSourceErrorCode::ShowWhileShowing, "Showing another ad already");
    // Queued only once the simulation has accepted the ad, so a refused show raises neither opened
    // nor impression data.
    Raise(0, [rewarded, info, format] {
        if (rewarded) {
            IronSourceRewardedVideoEvents::onAdOpenedEvent.Raise(info);
        } else {
            IronSourceInterstitialEvents::onAdOpenedEvent.Raise(info);
            IronSourceInterstitialEvents::onAdShowSucceededEvent.Raise(info);
        }
        IronSourceEvents::onImpressionDataReadyEvent.Raise(ImpressionFor(format));
    });
}

ads_sdk::ViewId BannerView() {
    std::lock_guard lock(State().mutex);
    return State().banner;
}

}  // namespace

void IronSource::SetMetaData(const std::string& key, const std::string& value) {
    std::lock_guard lock(State().mutex);
    State().metaData[key] = value;
}

// Looks the key up with find, because operator[] would insert an empty entry for every key merely
// asked about.
std::string IronSource::MetaData(const std::string& key) {
    std::lock_guard lock(State().mutex);
    const auto it = State().metaData.find(key);
    return it == State().metaData.end() ? std::string() : it->second;
}

void IronSource::ValidateIntegration() {
    engine::Debug::Log("LevelPlay integration: simulated network, interstitial, rewarded video and banner verified");
}

// Stores the key even when it is unusable, which makes later loads fail with InitFailed. In that
// case no completion event follows and the initialised flag is left as it was.
void IronSource::Init(const std::string& appKey) {
    {
        std::lock_guard lock(State().mutex);
        State().appKey = appKey;
        State().starting = true;
    }
    if (!ads_sdk::IsUsableUnit(appKey)) {
        // Never logged: the key is a credential of the publisher's account.
        engine::Debug::LogWarning("LevelPlay: Init without an application key; no ad will load");
        return;
    }
    Raise(AdSimulation::Settings()[SimNetwork::LevelPlay].initLatencySeconds, [] {
        {
            std::lock_guard lock(State().mutex);
            // A reset during the start-up latency clears starting, and a callback that still
            // arrives must then not mark the fresh state as initialised.
            if (!State().starting) return;
            State().initialized = true;
        }
        IronSourceEvents::onSdkInitializationCompletedEvent.Raise();
    });
}

bool IronSource::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void IronSource::SetPauseGame(bool pause) {
    std::lock_guard lock(State().mutex);
    State().pauseGame = pause;
}

bool IronSource::PauseGame() {
    std::lock_guard lock(State().mutex);
    return State().pauseGame;
}

void IronSource::LoadInterstitial() { LoadFullScreen(SimFormat::Interstitial); }
bool IronSource::IsInterstitialReady() { return IsReady(SimFormat::Interstitial); }
void IronSource::ShowInterstitial() { ShowFullScreen(SimFormat::Interstitial); }
void IronSource::LoadRewardedVideo() { LoadFullScreen(SimFormat::Rewarded); }
bool IronSource::IsRewardedVideoAvailable() { return IsReady(SimFormat::Rewarded); }
void IronSource::ShowRewardedVideo() { ShowFullScreen(SimFormat::Rewarded); }

// Registers the view at once but marks it loaded only after the latency. Since the id is stored
// first, HideBanner works during the load: the callback sets loaded alone, and the banner stays
// hidden until DisplayBanner.
void IronSource::LoadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) {
    DestroyBanner();
    ads_sdk::AdViewState view;
    view.network = SimNetwork::LevelPlay;
    // Height alone decides: RECTANGLE (300x250) becomes Native, while SMART (728x90) stays a
    // Banner. Latency, fill and revenue come from the Banner settings either way.
    view.format = size.Height() >= 250 ? SimFormat::Native : SimFormat::Banner;
    view.unitId = size.Description();
    view.width = static_cast<float>(size.Width());
    view.height = static_cast<float>(size.Height());
    view.anchor = position == IronSourceBannerPosition::TOP ? ads_sdk::ViewAnchor::Top : ads_sdk::ViewAnchor::Bottom;
    const ads_sdk::ViewId id = AdSimulation::AddView(std::move(view));
    {
        std::lock_guard lock(State().mutex);
        State().banner = id;
    }
    Raise(Behaviour(SimFormat::Banner).loadLatencySeconds, [id] {
        if (BannerView() != id) return;  // destroyed or replaced meanwhile
        if (const auto error = LoadErrorFor(SimFormat::Banner)) {
            IronSourceBannerEvents::onAdLoadFailedEvent.Raise(*error);
            return;
        }
        AdSimulation::UpdateView(id, [](ads_sdk::AdViewState& v) { v.loaded = true; });
        IronSourceBannerEvents::onAdLoadedEvent.Raise(InfoFor(SimFormat::Banner));
        IronSourceEvents::onImpressionDataReadyEvent.Raise(ImpressionFor(SimFormat::Banner));
    });
}

// Takes the id and zeroes it under one lock, so two calls cannot both remove the same view, and a
// load callback still waiting sees a different id and gives up.
void IronSource::DestroyBanner() {
    ads_sdk::ViewId id = 0;
    {
        std::lock_guard lock(State().mutex);
        id = State().banner;
        State().banner = 0;
    }
    if (id) AdSimulation::RemoveView(id);
}

// The view stays registered and keeps its loaded flag, so DisplayBanner brings it back without
// another load.
void IronSource::HideBanner() {
    AdSimulation::UpdateView(BannerView(), [](ads_sdk::AdViewState& v) { v.visible = false; });
}

void IronSource::DisplayBanner() {
    AdSimulation::UpdateView(BannerView(), [](ads_sdk::AdViewState& v) { v.visible = true; });
}

// Reads the fields directly because IsInitialized and IsReady would lock the same non-recursive
// mutex again. The ready flags are therefore the raw ones: with an empty fill this can log "ready"
// while IsInterstitialReady returns false.
void IronSource::LaunchTestSuite() {
    std::lock_guard lock(State().mutex);
    engine::Debug::Log(std::string("LevelPlay test suite: initialised ") + (State().initialized ? "yes" : "no") +
                       ", interstitial " + (State().interstitial.ready ? "ready" : "not ready") + ", rewarded video " +
                       (State().rewarded.ready ? "available" : "not available"));
}

}  // namespace platform::levelplay

/*
 * Simulates the AppLovin MAX SDK on top of AdSimulation, with state kept per format and unit in
 * one mutex-guarded record. Full-screen ads go from loading to ready to spent; banners and MRECs
 * are simulation views found through a stored view id. The public methods only pick a format and
 * call the shared helpers. Outcomes are posted to the simulation's clock and reach the game later
 * through MaxSdkCallbacks. Events are raised with the mutex released, because handlers commonly
 * call straight back into MaxSdk, for example to load the next ad.
 */
#include "platform/ads_sdk/applovin_max/max_sdk.h"

#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace platform::applovin {
namespace {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::SimNetwork;

// Both flags are false before a load, after a failed load and after a show. A load sets loading,
// and its result clears that and sets ready on success, so the two are not true together.
struct UnitState {
    bool loading = false;
    bool ready = false;
};

struct ViewRecord {
    ads_sdk::ViewId id = 0;
    bool autoRefresh = true;
};

struct SdkState {
    std::mutex mutex;
    bool starting = false;
    bool initialized = false;
    // Keyed by format and unit: one unit identifier may serve two formats in a test setup.
    std::map<std::pair<SimFormat, std::string>, UnitState> units;
    std::map<std::pair<SimFormat, std::string>, ViewRecord> views;
};

SdkState& State() {
    static SdkState state;
    // The static initializer registers the reset hook once, on the first use of the state.
    // Registering takes the simulation's mutex, so the first call must not come from code that
    // holds it.
    static const bool hooked = [] {
        AdSimulation::OnReset([] {
            {
                std::lock_guard lock(state.mutex);
                state.starting = state.initialized = false;
                state.units.clear();
                state.views.clear();
            }
            // The callback sets are cleared outside the state's lock, which guards the maps and
            // flags but not the events. Listeners have to subscribe again after a reset.
            MaxSdkCallbacks::OnSdkInitializedEvent.Clear();
            MaxSdkCallbacks::Interstitial.Clear();
            MaxSdkCallbacks::Rewarded.Clear();
            MaxSdkCallbacks::AppOpen.Clear();
            MaxSdkCallbacks::Banner.Clear();
            MaxSdkCallbacks::MRec.Clear();
        });
        return true;
    }();
    (void)hooked;
    return state;
}

void Raise(float delay, std::function<void()> event) { AdSimulation::Post(SimNetwork::Max, delay, std::move(event)); }
ads_sdk::FormatBehaviour Behaviour(SimFormat format) { return AdSimulation::Behaviour(SimNetwork::Max, format); }

const char* FormatLabel(SimFormat format) {
    switch (format) {
        case SimFormat::Interstitial: return "INTER";
        case SimFormat::Rewarded: return "REWARDED";
        case SimFormat::AppOpen: return "APPOPEN";
        case SimFormat::Banner: return "BANNER";
        // The simulation's Native format serves as the MREC throughout this SDK.
        case SimFormat::Native: return "MREC";
        case SimFormat::RewardedInterstitial: return "REWARDED_INTER";
    }
    return "";
}

// Reads the revenue from the settings at the moment of the call, so infos built before and after a
// settings change can differ.
MaxAdInfo InfoFor(const std::string& unit, SimFormat format) {
    MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = FormatLabel(format);
    info.NetworkName = "AppLovin";
    info.NetworkPlacement = unit;
    info.CreativeIdentifier = "simulated-creative";
    info.Revenue = Behaviour(format).paidValue;
    return info;
}

// The unit is checked before the fill, so a "default" unit on a network without fill reports
// InvalidAdUnitId (-5603) and not NoFill (204).
std::optional<MaxErrorInfo> LoadErrorFor(const std::string& unit, SimFormat format) {
    if (!ads_sdk::IsUsableUnit(unit))
        return MaxErrorInfo{static_cast<int>(MaxErrorCode::InvalidAdUnitId),
                            "Invalid ad unit identifier: \"" + unit + "\"", ""};
    if (Behaviour(format).fill == ads_sdk::AdFill::Empty)
        return MaxErrorInfo{static_cast<int>(MaxErrorCode::NoFill), "No Fill", ""};
    return std::nullopt;
}

// Returns the common base of the sets, which lacks the reward event; Show therefore raises that
// one on Rewarded directly.
MaxFullScreenEvents& EventsOf(SimFormat format) {
    if (format == SimFormat::Rewarded) return MaxSdkCallbacks::Rewarded;
    if (format == SimFormat::AppOpen) return MaxSdkCallbacks::AppOpen;
    return MaxSdkCallbacks::Interstitial;
}

MaxViewEvents& ViewEventsOf(SimFormat format) {
    return format == SimFormat::Native ? MaxSdkCallbacks::MRec : MaxSdkCallbacks::Banner;
}

void Load(SimFormat format, const std::string& unit) {
    SdkState& s = State();
    {
        std::lock_guard lock(s.mutex);
        UnitState& u = s.units[{format, unit}];
        // A repeated load returns without posting anything, so the caller gets no second event for
        // it.
        if (u.loading || u.ready) return;  // MAX keeps one ad per unit
        u.loading = true;
    }
    Raise(Behaviour(format).loadLatencySeconds, [format, unit] {
        SdkState& st = State();
        // The outcome is decided when the latency has passed, not when Load was called: fill
        // switched off in between makes this load fail.
        const auto error = LoadErrorFor(unit, format);
        {
            std::lock_guard lock(st.mutex);
            UnitState& u = st.units[{format, unit}];
            u.loading = false;
            // The state is settled before the event goes out, so a handler for a failed load can
            // start a new one at once, and a handler for a good load already finds the ad ready.
            u.ready = !error;
        }
        if (error) {
            EventsOf(format).OnAdLoadFailedEvent.Raise(unit, *error);
        } else {
            EventsOf(format).OnAdLoadedEvent.Raise(unit, InfoFor(unit, format));
        }
    });
}

bool IsReady(SimFormat format, const std::string& unit) {
    // A network that stopped filling has nothing to show, not even what it loaded before.
    if (Behaviour(format).fill == ads_sdk::AdFill::Empty) return false;
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    // Looks the unit up without adding it; an entry made here would show up in the mediation
    // debugger's list. A unit that was never loaded is simply not ready.
    const auto it = s.units.find({format, unit});
    return it != s.units.end() && it->second.ready;
}

void Show(SimFormat format, const std::string& unit) {
    // One info is built for the whole show, so its display, revenue, reward and hidden events
    // carry the same revenue even if the settings change meanwhile.
    const MaxAdInfo info = InfoFor(unit, format);
    // Posts the failure instead of raising it inside Show, so the caller has returned from its own
    // call or runs alongside it when the event arrives.
    auto failed = [format, unit, info](MaxErrorCode code, std::string message) {
        Raise(0, [format, unit, info, error = MaxErrorInfo{static_cast<int>(code), std::move(message), ""}] {
            EventsOf(format).OnAdDisplayFailedEvent.Raise(unit, error, info);
        });
    };
    if (!IsReady(format, unit)) return failed(MaxErrorCode::Unspecified, "Ad not ready");
    {
        SdkState& s = State();
        std::lock_guard lock(s.mutex);
        // Done before the display is tried, so a show that fails further down has used up the ad
        // too, and the unit needs a new load.
        s.units[{format, unit}].ready = false;  // a shown ad is spent
    }
    const ads_sdk::FormatBehaviour behaviour = Behaviour(format);
    if (behaviour.failShow) return failed(MaxErrorCode::Unspecified, "Ad failed to display");
    ads_sdk::FullScreenRequest request{SimNetwork::Max, format, unit, {}};
    // The handler must be in place before the request is moved into BeginFullScreen. It keeps the
    // behaviour as it was at the show, so the number of reward reports does not follow later
    // settings changes.
    request.onClosed = [format, unit, info, behaviour](ads_sdk::FullScreenClose close) {
        const ads_sdk::RewardReports reports = ads_sdk::ReportsFor(behaviour,
                                                                   format == SimFormat::Rewarded && close.rewardEarned);
        auto reward = [unit, info] {
            MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.Raise(unit, MaxReward{}, info);
        };
        // Events with no delay keep their posting order, which puts these rewards ahead of the
        // hidden event. With beforeClose 1 and afterClose 1 the game sees reward, hidden, and a
        // second reward kLateRewardSeconds later; with both at 0 it sees hidden alone.
        for (int i = 0; i < reports.beforeClose; ++i) Raise(0, reward);
        Raise(0, [format, unit, info] { EventsOf(format).OnAdHiddenEvent.Raise(unit, info); });
        for (int i = 0; i < reports.afterClose; ++i) Raise(ads_sdk::kLateRewardSeconds, reward);
    };
    // The screen is shared by all simulated networks, so an ad of another SDK also makes this
    // fail.
    if (!AdSimulation::BeginFullScreen(std::move(request)))
        return failed(MaxErrorCode::FullscreenAdAlreadyShowing, "Another fullscreen ad is already showing");
    // Both events go out from one posted call, so no other queued event of this network can come
    // between them.
    Raise(0, [format, unit, info] {
        EventsOf(format).OnAdDisplayedEvent.Raise(unit, info);
        EventsOf(format).OnAdRevenuePaidEvent.Raise(unit, info);
    });
}

ads_sdk::ViewAnchor AnchorOf(BannerPosition position) {
    using ads_sdk::ViewAnchor;
    switch (position) {
        case BannerPosition::TopLeft: return ViewAnchor::TopLeft;
        case BannerPosition::TopCenter: return ViewAnchor::Top;
        case BannerPosition::TopRight: return ViewAnchor::TopRight;
        case BannerPosition::CenterLeft: return ViewAnchor::Left;
        case BannerPosition::Centered: return ViewAnchor::Center;
        case BannerPosition::CenterRight: return ViewAnchor::Right;
        case BannerPosition::BottomLeft: return ViewAnchor::BottomLeft;
        case BannerPosition::BottomCenter: return ViewAnchor::Bottom;
        case BannerPosition::BottomRight: return ViewAnchor::BottomRight;
    }
    // Reached only by a value outside the enum's names, such as one cast from a number.
    return ads_sdk::ViewAnchor::Bottom;
}

void DestroyView(SimFormat format, const std::string& unit) {
    ads_sdk::ViewId id = 0;
    {
        SdkState& s = State();
        std::lock_guard lock(s.mutex);
        const auto it = s.views.find({format, unit});
        if (it == s.views.end()) return;
        id = it->second.id;
        // The record goes first; a load event still waiting for this view then finds no matching
        // id and stops.
        s.views.erase(it);
    }
    AdSimulation::RemoveView(id);
}

// Returns 0 when the unit has no view. The simulation numbers views from 1, so 0 matches none and
// updates made with it change nothing.
ads_sdk::ViewId ViewOf(SimFormat format, const std::string& unit) {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.views.find({format, unit});
    return it == s.views.end() ? 0 : it->second.id;
}

// Creating a view starts its load; it is drawn once loaded and shown.
void CreateView(SimFormat format, const std::string& unit, BannerPosition position, float width, float height) {
    // A unit holds one view per format, so creating it again replaces the old view, and the new
    // one starts hidden at its default size.
    DestroyView(format, unit);
    ads_sdk::AdViewState view;
    view.network = SimNetwork::Max;
    view.format = format;
    view.unitId = unit;
    view.width = width;
    view.height = height;
    view.anchor = AnchorOf(position);
    view.visible = false;
    const ads_sdk::ViewId id = AdSimulation::AddView(std::move(view));
    {
        SdkState& s = State();
        std::lock_guard lock(s.mutex);
        s.views[{format, unit}] = ViewRecord{id, true};
    }
    Raise(Behaviour(format).loadLatencySeconds, [format, unit, id] {
        // The id tells this view from a later one of the same unit. If view 3 was replaced by view
        // 4 during the latency, the event of 3 finds 4 here and ends, and the event of 4 reports
        // the load.
        if (ViewOf(format, unit) != id) return;  // destroyed or replaced meanwhile
        if (const auto error = LoadErrorFor(unit, format)) {
            ViewEventsOf(format).OnAdLoadFailedEvent.Raise(unit, *error);
            return;
        }
        // Loaded and visible are separate flags, so a show that came before the load still takes
        // effect at this point. After a failed load the view stays registered but is not marked
        // loaded.
        AdSimulation::UpdateView(id, [](ads_sdk::AdViewState& v) { v.loaded = true; });
        const MaxAdInfo info = InfoFor(unit, format);
        ViewEventsOf(format).OnAdLoadedEvent.Raise(unit, info);
        ViewEventsOf(format).OnAdRevenuePaidEvent.Raise(unit, info);
    });
}

void SetVisible(SimFormat format, const std::string& unit, bool visible) {
    AdSimulation::UpdateView(ViewOf(format, unit), [visible](ads_sdk::AdViewState& v) { v.visible = visible; });
}

void SetAutoRefresh(SimFormat format, const std::string& unit, bool on) {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    if (auto it = s.views.find({format, unit}); it != s.views.end()) it->second.autoRefresh = on;
}

}  // namespace

void MaxSdk::InitializeSdk() {
    SdkState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.starting = true;
    }
    Raise(AdSimulation::Settings()[SimNetwork::Max].initLatencySeconds, [] {
        {
            SdkState& st = State();
            std::lock_guard lock(st.mutex);
            // A reset clears the queue, but an event already taken from it can still get here;
            // starting is false then.
            if (!st.starting) return;
            st.initialized = true;
        }
        // Raised after the lock is released, since a handler that asks IsInitialized takes the
        // same mutex.
        MaxSdkCallbacks::OnSdkInitializedEvent.Raise(SdkConfiguration{});
    });
}

bool MaxSdk::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

// Each trio works on its own format's entries, so loading a unit as an interstitial does not make
// it ready as a rewarded ad.
void MaxSdk::LoadInterstitial(const std::string& u) { Load(SimFormat::Interstitial, u); }
bool MaxSdk::IsInterstitialReady(const std::string& u) { return IsReady(SimFormat::Interstitial, u); }
void MaxSdk::ShowInterstitial(const std::string& u) { Show(SimFormat::Interstitial, u); }
void MaxSdk::LoadRewardedAd(const std::string& u) { Load(SimFormat::Rewarded, u); }
bool MaxSdk::IsRewardedAdReady(const std::string& u) { return IsReady(SimFormat::Rewarded, u); }
void MaxSdk::ShowRewardedAd(const std::string& u) { Show(SimFormat::Rewarded, u); }
void MaxSdk::LoadAppOpenAd(const std::string& u) { Load(SimFormat::AppOpen, u); }
bool MaxSdk::IsAppOpenAdReady(const std::string& u) { return IsReady(SimFormat::AppOpen, u); }
void MaxSdk::ShowAppOpenAd(const std::string& u) { Show(SimFormat::AppOpen, u); }

void MaxSdk::CreateBanner(const std::string& u, BannerPosition p) { CreateView(SimFormat::Banner, u, p, 320, 50); }
void MaxSdk::SetBannerWidth(const std::string& u, float width) {
    // Written as a negated test so that it turns away NaN as well as zero and negative widths.
    if (!(width > 0)) return;
    // Applies to the current view alone: without a banner it does nothing, and a banner created
    // again is back at 320.
    AdSimulation::UpdateView(ViewOf(SimFormat::Banner, u), [width](ads_sdk::AdViewState& v) { v.width = width; });
}
void MaxSdk::ShowBanner(const std::string& u) { SetVisible(SimFormat::Banner, u, true); }
void MaxSdk::HideBanner(const std::string& u) { SetVisible(SimFormat::Banner, u, false); }
void MaxSdk::DestroyBanner(const std::string& u) { DestroyView(SimFormat::Banner, u); }
void MaxSdk::StartBannerAutoRefresh(const std::string& u) { SetAutoRefresh(SimFormat::Banner, u, true); }
void MaxSdk::StopBannerAutoRefresh(const std::string& u) { SetAutoRefresh(SimFormat::Banner, u, false); }

void MaxSdk::CreateMRec(const std::string& u, AdViewPosition p) { CreateView(SimFormat::Native, u, p, 300, 250); }
void MaxSdk::ShowMRec(const std::string& u) { SetVisible(SimFormat::Native, u, true); }
void MaxSdk::HideMRec(const std::string& u) { SetVisible(SimFormat::Native, u, false); }
void MaxSdk::DestroyMRec(const std::string& u) { DestroyView(SimFormat::Native, u); }
void MaxSdk::StartMRecAutoRefresh(const std::string& u) { SetAutoRefresh(SimFormat::Native, u, true); }
void MaxSdk::StopMRecAutoRefresh(const std::string& u) { SetAutoRefresh(SimFormat::Native, u, false); }

void MaxSdk::ShowMediationDebugger() {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    std::string line = "MAX mediation debugger: initialised " + std::string(s.initialized ? "yes" : "no") + ", units";
    // The map is ordered by format, then by unit. Units appear here once a load was asked for,
    // with "(ready)" after those holding an ad; banners and MRECs are kept in the other map and
    // are not listed.
    for (const auto& [key, unit] : s.units)
        line += " " + std::string(ads_sdk::NameOf(key.first)) + ":" + key.second + (unit.ready ? "(ready)" : "");
    engine::Debug::Log(line);
}

}  // namespace platform::applovin

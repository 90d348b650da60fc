/*
 * Runs the clock, event queues and screen that the simulated ad SDKs share. Post files an event
 * under its network with a due time; each frame Advance moves the clock, closes a full-screen ad
 * whose countdown is over, and runs what has come due on the main thread or the network's worker.
 * One mutex guards all of the state. Event, close and reset handlers run after it is released,
 * because they call back into these functions. One full-screen ad can be up at a time across all
 * networks, and the game's audio is paused meanwhile.
 */
#include "platform/ads_sdk/core/ad_simulation.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "platform/ads_sdk/core/event_worker.h"
#include "platform/ads_sdk/core/sim_settings_reader.h"

namespace platform::ads_sdk {
namespace {

struct PendingEvent {
    double due = 0;
    // Breaks ties between events due at the same moment, so they run in the order they were
    // posted.
    std::uint64_t order = 0;
    std::function<void()> event;
};

struct ShownAd {
    FullScreenRequest request;
    float countdownLeft = 0;
    // The listener's pause flag from before the ad, put back at close so that a game that had
    // already paused its audio stays paused.
    bool audioWasPaused = false;
};

struct State {
    std::mutex mutex;
    SimSettings settings;
    bool interactive = false;
    double now = 0;
    std::uint64_t nextOrder = 0;
    std::array<std::vector<PendingEvent>, kNetworkCount> pending;
    std::optional<ShownAd> shown;
    std::vector<AdViewState> views;
    ViewId nextView = 0;
    std::vector<std::function<void()>> resetHooks;
};

State& S() {
    static State state;
    return state;
}

std::array<EventWorker, kNetworkCount>& Workers() {
    static std::array<EventWorker, kNetworkCount> workers;
    return workers;
}

bool OnAnyWorker() {
    for (const EventWorker& w : Workers())
        if (w.IsWorkerThread()) return true;
    return false;
}

// The network clock follows the frames of whichever runtime is current; each runtime is hooked
// once, the first time an SDK is used under it. Only the main thread touches the runtime.
void EnsureHooked() {
    // Worker threads leave before touching the runtime; their events still queue and wait for the
    // hook set from the main thread.
    if (OnAnyWorker()) return;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    static const int kHookKey = 0;
    if (!runtime || !runtime->MarkInstalled(&kHookKey)) return;
    runtime->AddPhaseHook(engine::FramePhase::FrameStart,
                          [] { AdSimulation::Advance(engine::Time::unscaledDeltaTime); });
}

// A held ad stays up after its countdown until PressClose, ForceClose or Reset takes it down.
bool Held(const State& s) { return s.settings.holdOpen || s.interactive; }

// Takes the shown ad off the screen; the caller runs its close handler outside the lock.
std::function<void()> TakeDown(State& s, bool rewardEarned) {
    // Needs the lock held and an ad on screen, since the optional is read without a check.
    ShownAd ad = std::move(*s.shown);
    s.shown.reset();
    engine::AudioListener::pause = ad.audioWasPaused;
    if (!ad.request.onClosed) return {};
    return [onClosed = std::move(ad.request.onClosed), rewardEarned] { onClosed(FullScreenClose{rewardEarned}); };
}

}  // namespace

SimSettings AdSimulation::Settings() {
    std::lock_guard lock(S().mutex);
    return S().settings;
}

void AdSimulation::SetSettings(const SimSettings& settings) {
    std::lock_guard lock(S().mutex);
    S().settings = settings;
}

FormatBehaviour AdSimulation::Behaviour(SimNetwork network, SimFormat format) {
    std::lock_guard lock(S().mutex);
    return S().settings[network][format];
}

void AdSimulation::SetFill(SimNetwork network, SimFormat format, AdFill fill, bool failShow) {
    std::lock_guard lock(S().mutex);
    FormatBehaviour& b = S().settings[network][format];
    // Changes these two fields and leaves the format's latency, countdown and reward settings as
    // they are.
    b.fill = fill;
    b.failShow = failShow;
}

// Settings releases the lock before the loader runs, so reading the files does not hold up other
// callers.
void AdSimulation::LoadSettings(const std::string& dataDir) { SetSettings(LoadSimSettings(dataDir, Settings())); }

void AdSimulation::SetInteractive(bool interactive) {
    std::lock_guard lock(S().mutex);
    S().interactive = interactive;
}

void AdSimulation::Post(SimNetwork network, float delaySeconds, std::function<void()> event) {
    EnsureHooked();
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A negative delay counts as zero. With the clock at 2.0 and a delay of 0.5 the event is due
    // at 2.5; steps of 0.25 run it on the second one, as an event due exactly now goes out.
    s.pending[static_cast<std::size_t>(network)].push_back(
        {s.now + std::max(0.0f, delaySeconds), s.nextOrder++, std::move(event)});
}

double AdSimulation::Now() {
    std::lock_guard lock(S().mutex);
    return S().now;
}

bool AdSimulation::OnWorkerThread(SimNetwork network) {
    return Workers()[static_cast<std::size_t>(network)].IsWorkerThread();
}

// Everything that needs the lock is decided first and collected in local lists; the handlers run
// afterwards.
void AdSimulation::Advance(float seconds) {
    State& s = S();
    std::function<void()> closeAd;
    std::array<std::vector<std::function<void()>>, kNetworkCount> due;
    std::array<EventThread, kNetworkCount> threads{};
    {
        std::lock_guard lock(s.mutex);
        const float step = std::max(0.0f, seconds);
        s.now += step;
        if (s.shown) {
            s.shown->countdownLeft = std::max(0.0f, s.shown->countdownLeft - step);
            if (s.shown->countdownLeft <= 0 && !Held(s)) {
                // A close by countdown takes its reward from the settings as they are now, not as
                // they were when the ad opened.
                const FormatBehaviour& b = s.settings[s.shown->request.network][s.shown->request.format];
                closeAd = TakeDown(s, b.reward == RewardOutcome::Earned);
            }
        }
        for (std::size_t n = 0; n < kNetworkCount; ++n) {
            // The thread choice is copied under the lock, so this batch is not affected by a
            // settings change made from a handler.
            threads[n] = s.settings.networks[n].eventThread;
            auto& list = s.pending[n];
            // Stable by posting order among events due at the same moment.
            std::stable_sort(list.begin(), list.end(), [](const PendingEvent& a, const PendingEvent& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            // The list is sorted, so the first event that is not yet due ends the batch.
            auto split = std::find_if(list.begin(), list.end(), [&](const PendingEvent& e) { return e.due > s.now; });
            for (auto it = list.begin(); it != split; ++it) due[n].push_back(std::move(it->event));
            list.erase(list.begin(), split);
        }
    }
    // Events the close handler posts miss the batch collected above and run on a later Advance. A
    // displayed event in this batch is therefore delivered ahead of the hidden event, even with a
    // countdown of zero.
    if (closeAd) closeAd();
    for (std::size_t n = 0; n < kNetworkCount; ++n) {
        if (due[n].empty()) continue;
        if (threads[n] == EventThread::Worker) {
            Workers()[n].RunBatch(std::move(due[n]));
        } else {
            // Networks are served one after another, so due times order events within a network
            // but not between two of them.
            for (auto& event : due[n]) event();
        }
    }
}

bool AdSimulation::BeginFullScreen(FullScreenRequest request) {
    EnsureHooked();
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.shown) return false;
    // Read before the request is moved into the shown ad.
    const float countdown = std::max(0.0f, s.settings[request.network][request.format].countdownSeconds);
    s.shown = ShownAd{std::move(request), countdown, engine::AudioListener::pause};
    engine::AudioListener::pause = true;
    return true;
}

std::optional<FullScreenState> AdSimulation::OnScreen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.shown) return std::nullopt;
    return FullScreenState{s.shown->request.network, s.shown->request.format, s.shown->request.unitId,
                           s.shown->countdownLeft, Held(s)};
}

bool AdSimulation::PressClose() {
    State& s = S();
    std::function<void()> closeAd;
    {
        std::lock_guard lock(s.mutex);
        if (!s.shown) return false;
        // The player earns the reward by waiting: a press with 2 seconds left closes without it,
        // whatever reward outcome the settings name.
        closeAd = TakeDown(s, s.shown->countdownLeft <= 0);
    }
    if (closeAd) closeAd();
    return true;
}

bool AdSimulation::ForceClose(bool rewardEarned) {
    State& s = S();
    std::function<void()> closeAd;
    {
        std::lock_guard lock(s.mutex);
        if (!s.shown) return false;
        closeAd = TakeDown(s, rewardEarned);
    }
    if (closeAd) closeAd();
    return true;
}

ViewId AdSimulation::AddView(AdViewState view) {
    EnsureHooked();
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and keep counting through a reset, so an old id cannot match a newer view.
    view.id = ++s.nextView;
    s.views.push_back(std::move(view));
    return s.views.back().id;
}

// The change runs with the lock held, so it must not call back into AdSimulation. An unknown id, 0
// included, changes nothing.
void AdSimulation::UpdateView(ViewId id, const std::function<void(AdViewState&)>& change) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (AdViewState& v : s.views)
        if (v.id == id) change(v);
}

void AdSimulation::RemoveView(ViewId id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.views, [id](const AdViewState& v) { return v.id == id; });
}

std::optional<AdViewState> AdSimulation::View(ViewId id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (const AdViewState& v : s.views)
        if (v.id == id) return v;
    return std::nullopt;
}

std::vector<AdViewState> AdSimulation::Views() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.views;
}

void AdSimulation::Reset() {
    State& s = S();
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard lock(s.mutex);
        for (auto& list : s.pending) list.clear();
        // The ad is dropped without its close handler, so no reward or hidden event follows; only
        // the audio is put back.
        if (s.shown) {
            engine::AudioListener::pause = s.shown->audioWasPaused;
            s.shown.reset();
        }
        s.views.clear();
        s.settings = SimSettings{};
        s.interactive = false;
        // Copied, not moved, so the hooks serve later resets too. The clock and the counters also
        // run on.
        hooks = s.resetHooks;
    }
    for (auto& forget : hooks) forget();
}

// Hooks cannot be taken back, so register each one once and let it capture nothing that may die
// earlier.
void AdSimulation::OnReset(std::function<void()> forget) {
    std::lock_guard lock(S().mutex);
    S().resetHooks.push_back(std::move(forget));
}

bool IsUsableUnit(std::string_view unitId) { return !unitId.empty() && unitId != "default"; }

}  // namespace platform::ads_sdk

/*
 * Keeps the start-up state and request configuration of the simulated Google Mobile Ads SDK in one
 * mutex-guarded record, and turns window focus changes into app-state events. Initialize queues
 * completion handlers until the start-up latency has passed, then runs them together; later calls
 * get their answer without a new start. A reset of the ad simulation puts the record back to its
 * starting values. The app-state part stands apart from start-up and works whether or not
 * Initialize was called.
 */
#include "platform/ads_sdk/admob/mobile_ads.h"

#include <mutex>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/runtime.h"
#include "platform/ads_sdk/admob/admob_network.h"

namespace platform::admob {
namespace {

struct SdkState {
    std::mutex mutex;
    bool starting = false;
    bool initialized = false;
    std::vector<std::function<void(InitializationStatus)>> waiting;
    RequestConfiguration configuration;
    bool pauseOnBackground = false;
    bool resetHooked = false;
};

SdkState& State() {
    static SdkState state;
    return state;
}

void HookReset() {
    SdkState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.resetHooked) return;
        // Stays set through a reset, because the simulation keeps its reset hooks; clearing it
        // would register the hook a second time.
        s.resetHooked = true;
    }
    ads_sdk::AdSimulation::OnReset([] {
        SdkState& st = State();
        std::lock_guard lock(st.mutex);
        st.starting = st.initialized = false;
        st.waiting.clear();
        st.configuration = {};
        st.pauseOnBackground = false;
        AppStateEventNotifier::AppStateChanged().Clear();
    });
}

InitializationStatus ReadyStatus() {
    return InitializationStatus({{"GADMobileAds", AdapterStatus{AdapterState::Ready, "Simulated network", 0}}});
}

}  // namespace

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    HookReset();
    SdkState& s = State();
    bool start = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.initialized) {
            // Handed on through Raise because the mutex is held here: a handler called directly
            // that asked IsInitialized would lock the same mutex again and hang.
            detail::Raise(0, [onComplete = std::move(onComplete)] {
                if (onComplete) onComplete(ReadyStatus());
            });
            return;
        }
        s.waiting.push_back(std::move(onComplete));
        // The first caller alone starts the SDK. Three calls during the latency queue three
        // handlers but lead to one start.
        start = !s.starting;
        s.starting = true;
    }
    if (!start) return;
    const float latency = ads_sdk::AdSimulation::Settings()[ads_sdk::SimNetwork::AdMob].initLatencySeconds;
    detail::Raise(latency, [] {
        std::vector<std::function<void(InitializationStatus)>> handlers;
        {
            SdkState& st = State();
            std::lock_guard lock(st.mutex);
            if (!st.starting) return;  // reset in between
            st.initialized = true;
            // Takes the handlers out under the lock and runs them after it is released, so a
            // handler may call back into MobileAds.
            handlers.swap(st.waiting);
        }
        for (auto& handler : handlers)
            if (handler) handler(ReadyStatus());
    });
}

bool MobileAds::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(State().mutex);
    State().configuration = std::move(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(State().mutex);
    // Returns a copy made under the lock; changing it has no effect until it is passed to
    // SetRequestConfiguration.
    return State().configuration;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    std::lock_guard lock(State().mutex);
    State().pauseOnBackground = pause;
}

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    engine::MainThreadDispatcher::Post(std::move(action));
}

std::string_view NameOf(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

ads_sdk::SdkEvent<AppState>& AppStateEventNotifier::AppStateChanged() {
    static ads_sdk::SdkEvent<AppState> changed;
    // The game window's focus is the app's foreground: watched from each runtime's frame start
    // once anyone listens. Subscribing happens on the main thread, where the runtime lives.
    static const int kHookKey = 0;
    // The thread check comes before MarkInstalled, so a call from the worker leaves the runtime
    // unmarked and a later call on the main thread can still install the hook.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent();
        runtime && !ads_sdk::AdSimulation::OnWorkerThread(ads_sdk::SimNetwork::AdMob) &&
        runtime->MarkInstalled(&kHookKey)) {
        // The focus at hook time is the baseline, so listeners hear of changes and not of the
        // state they start in.
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [runtime, focused = runtime->focused()]() mutable {
            if (runtime->focused() == focused) return;
            focused = runtime->focused();
            const AppState state = focused ? AppState::Foreground : AppState::Background;
            detail::Raise(0, [state] { changed.Raise(state); });
        });
    }
    return changed;
}

}  // namespace platform::admob

#pragma once
// MobileAds: starting the simulated Google Mobile Ads SDK, its request configuration, the
// executor that runs an action on the game's main thread, and the app-state notifications
// (foreground / background, raised when the game window gains or loses focus).
//
// Like the real SDK, the completion handler and the app-state notification arrive on the SDK's
// event thread (a worker thread unless the settings say otherwise); code that touches the game
// moves itself to the main thread with MobileAdsEventExecutor::ExecuteInUpdate.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads_sdk/core/sdk_event.h"

namespace platform::admob {

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
    TagForChildDirectedTreatment TagForChildDirected = TagForChildDirectedTreatment::Unspecified;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::Ready;
    std::string Description;
    int Latency = 0;  // milliseconds
};

class InitializationStatus {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters = {})
        : adapters_(std::move(adapters)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters_; }

private:
    std::map<std::string, AdapterStatus> adapters_;
};

class MobileAds {
public:
    // Starts the SDK; ON_COMPLETE runs once, on the SDK's event thread, after the network's
    // start-up latency. A second call only adds its handler to the same start.
    static void Initialize(std::function<void(InitializationStatus)> onComplete);
    static bool IsInitialized();
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static RequestConfiguration GetRequestConfiguration();
    // iOS only on the real SDK; kept so the adapter's call has a place to go.
    static void SetiOSAppPauseOnBackground(bool pause);
};

class MobileAdsEventExecutor {
public:
    // Runs ACTION on the game's main thread at the next frame (the engine's dispatcher).
    static void ExecuteInUpdate(std::function<void()> action);
};

enum class AppState { Background, Foreground };

std::string_view NameOf(AppState state);  // "Background", "Foreground"

class AppStateEventNotifier {
public:
    // Raised on the SDK's event thread each time the game window loses or regains focus.
    static ads_sdk::SdkEvent<AppState>& AppStateChanged();
};

}  // namespace platform::admob

#pragma once
// AdSimulation: the machinery the three simulated networks share, one per process as a real
// SDK's state is. It owns
//   - the settings (what each network does per format, sim_settings.h);
//   - the network clock: real (unscaled) seconds, advanced once per frame from the engine's
//     frame start, so load latencies and countdowns run on in a paused game and, on the
//     simulated clock, take no wall time;
//   - event delivery: a network's events are raised on its event thread, the main thread (at
//     the next frame start) or the network's own worker thread. A frame waits for its worker
//     batch to finish, so a run stays deterministic while handlers really run elsewhere;
//   - the screen: the one full-screen ad shown (network, format, unit, countdown, reward) and
//     the banner and medium-rectangle views, which the overlay draws.
//
// Event order guarantee: events posted for one network are raised in posting order, each no
// earlier than the frame after it was posted. Everything here may be called from any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/core/sim_network.h"
#include "platform/ads_sdk/core/sim_settings.h"

namespace platform::ads_sdk {

// Where a banner or medium rectangle sits on the screen, in the SDKs' common nine-point grid.
enum class ViewAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

using ViewId = std::uint64_t;

struct AdViewState {
    ViewId id = 0;
    SimNetwork network = SimNetwork::AdMob;
    SimFormat format = SimFormat::Banner;  // Banner or Native
    std::string unitId;
    float width = 320.0f;  // in the SDKs' density-independent points
    float height = 50.0f;
    ViewAnchor anchor = ViewAnchor::Bottom;
    bool collapsible = false;
    bool loaded = false;  // only a loaded view has something to draw
    bool visible = true;
};

struct FullScreenState {
    SimNetwork network = SimNetwork::AdMob;
    SimFormat format = SimFormat::Interstitial;
    std::string unitId;
    float countdownLeft = 0.0f;  // seconds until the close button earns the reward
    bool held = false;           // stays up after its countdown (settings or interactive play)
};

// How a shown full-screen ad ended. Rewarded formats earn only when `rewardEarned`.
struct FullScreenClose {
    bool rewardEarned = false;
};

struct FullScreenRequest {
    SimNetwork network = SimNetwork::AdMob;
    SimFormat format = SimFormat::Interstitial;
    std::string unitId;
    // Called once, on the main thread, when the ad leaves the screen. The network posts its own
    // reward and closed events from here.
    std::function<void(FullScreenClose)> onClosed;
};

class AdSimulation {
public:
    // --- settings -------------------------------------------------------------------------
    static SimSettings Settings();
    static void SetSettings(const SimSettings& settings);
    static FormatBehaviour Behaviour(SimNetwork network, SimFormat format);
    // Whether NETWORK fills FORMAT and fails when showing it (the reward faults stay as set).
    static void SetFill(SimNetwork network, SimFormat format, AdFill fill, bool failShow);
    // Reads the "ads" section of DATA_DIR/services.json over the current settings.
    static void LoadSettings(const std::string& dataDir);
    // True while a person plays in the window: full-screen ads wait for the close button.
    // False (the default) for headless runs and tests, where they close after their countdown.
    static void SetInteractive(bool interactive);

    // --- the clock and event delivery (used by the SDKs) ----------------------------------
    // Raises EVENT on NETWORK's event thread after DELAY seconds of the network clock.
    static void Post(SimNetwork network, float delaySeconds, std::function<void()> event);
    // Advances the network clock by SECONDS and raises everything due. Main thread; the engine
    // calls it at each frame start once any SDK was used, tests may call it directly.
    static void Advance(float seconds);
    static double Now();
    // Whether this thread is NETWORK's worker thread (for tests of delivery).
    static bool OnWorkerThread(SimNetwork network);

    // --- the screen -----------------------------------------------------------------------
    // Puts a full-screen ad up; false when one is already shown (the caller reports its
    // network's show failure). Pauses the game's sound until it closes.
    static bool BeginFullScreen(FullScreenRequest request);
    static std::optional<FullScreenState> OnScreen();
    // The player's close button: earns the reward only once the countdown has run out.
    static bool PressClose();
    // `ad-close complete|skip`: closes the ad as if the reward was (or was not) earned.
    static bool ForceClose(bool rewardEarned);

    static ViewId AddView(AdViewState view);
    static void UpdateView(ViewId id, const std::function<void(AdViewState&)>& change);
    static void RemoveView(ViewId id);
    static std::optional<AdViewState> View(ViewId id);
    static std::vector<AdViewState> Views();

    // --- tests ----------------------------------------------------------------------------
    // Drops every pending event, view, shown ad and the per-network SDK state registered below,
    // and restores the default settings. Waits for the workers to go idle first.
    static void Reset();
    // Each SDK registers how to forget its own state (handlers, loaded ads) on Reset.
    static void OnReset(std::function<void()> forget);
};

// Unit identifiers are opaque; an empty one, or the placeholder "default", names no unit.
bool IsUsableUnit(std::string_view unitId);

}  // namespace platform::ads_sdk

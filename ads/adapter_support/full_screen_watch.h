#pragma once
// Which full-screen ads are on screen, across the three networks, and what happens when a network
// never says that its ad closed.
//
// Each adapter keeps one FullScreenWatch for its full-screen ads. Showing() marks an ad as on
// screen from the moment it is asked to show (an app-open request in the frame before the
// network's "opened" event must already see it) and arms a time-out in real seconds; Ended() is
// called from the network's close and show-failure handlers. When the time-out runs out first, its
// action gives the game back as a close would (time running, sound on, the next ads preloaded),
// and the network's late close is then dropped: Ended() answers false.
//
// App-open ads use the run-wide record: none is shown while any full-screen ad is on screen or
// within kAppOpenQuietSeconds of real time after the last one ended, so closing an interstitial
// never leads straight into an app-open ad.

#include <cstdint>
#include <functional>

#include "engine/core/behaviour.h"

namespace game {

inline constexpr double kAppOpenQuietSeconds = 5.0;

class FullScreenWatch {
public:
    FullScreenWatch() = default;
    ~FullScreenWatch();
    FullScreenWatch(const FullScreenWatch&) = delete;
    FullScreenWatch& operator=(const FullScreenWatch&) = delete;

    // An ad of OWNER's network is being shown. ON_TIMEOUT runs on OWNER after TIMEOUT_SECONDS of
    // real time unless Ended() comes first. A second Showing replaces the first.
    void Showing(engine::Behaviour& owner, float timeoutSeconds, std::function<void()> onTimeout);
    // The network reports the ad closed or failed to show. False when no ad of this watch was on
    // screen (the time-out already handled it, or the event is stray): the caller drops the event.
    bool Ended();
    bool showing() const { return showing_; }

    // Run-wide: some full-screen ad is on screen.
    static bool AnyShowing();
    // Run-wide: an app-open ad must wait (an ad on screen, or one ended too recently).
    static bool AppOpenMustWait();
    // Forgets the run-wide record (a fresh runtime in tests).
    static void ResetAll();

private:
    void Release();

    bool showing_ = false;
    std::uint64_t serial_ = 0;
    engine::Behaviour* owner_ = nullptr;
    engine::Coroutine timer_;
};

// Gives the game back after a full-screen ad: the time scale to 1 and the listener's pause off,
// whatever the ad or a frozen pause menu left them at.
void GiveGameBack();

}  // namespace game

/*
 * Empties each callback set event by event, so an event added to a set has to be added to its
 * Clear as well.
 */
#include "platform/ads_sdk/applovin_max/max_sdk_callbacks.h"

namespace platform::applovin {

void MaxFullScreenEvents::Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdHiddenEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
}

// Hides the base Clear, which is not virtual: called through a MaxFullScreenEvents reference, the
// reward event would keep its handlers.
void MaxRewardedEvents::Clear() {
    MaxFullScreenEvents::Clear();
    OnAdReceivedRewardEvent.Clear();
}

void MaxViewEvents::Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdExpandedEvent.Clear();
    OnAdCollapsedEvent.Clear();
}

}  // namespace platform::applovin

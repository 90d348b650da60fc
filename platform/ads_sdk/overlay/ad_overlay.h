#pragma once
// The simulated networks' ads drawn in the game window, on a canvas above every other:
//   - a full-screen ad is a modal test ad ("AdsOverlay/TestAd"): a backdrop over the whole screen
//     that takes every click, the words TEST AD, the network and format, the unit id, the
//     countdown and a close button ("AdsOverlay/TestAd/Close") that earns a rewarded format's
//     reward only once the countdown has run out;
//   - each loaded, shown banner or medium rectangle ("AdsOverlay/AdView <id>") at its anchor and
//     size, moved clear of the buttons and labels of the screen's other canvases.
// The tree exists only while there is something to draw, so scenes without ads see no extra
// object. Kept in step with the simulation at every frame start.

#include <vector>

#include "engine/render/ui_draw_list.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace platform::ads_sdk {

inline constexpr int kAdOverlaySortingOrder = 31000;  // above the native dialogs

// Where a view is drawn on a SCREEN of pixels (bottom-left origin) at SCALE pixels per point:
// at its anchor, or, when that covers one of AVOID, slid away from its edge to the first place
// that covers none. Where no such place exists it stays at its anchor.
engine::UiRect PlaceView(const AdViewState& view, engine::UiRect screen, float scale,
                         const std::vector<engine::UiRect>& avoid);

// Draws the simulation's ads in RUNTIME's frames from now on (once per runtime).
void InstallAdOverlay(engine::Runtime& runtime);

// The overlay's root object while it draws something, else null.
engine::GameObject* DrawnAdOverlay();

}  // namespace platform::ads_sdk

#pragma once
// AdOverlay: draws the simulated networks' ads in the game window. A full-screen ad is a modal
// test ad above everything (network, format, unit, countdown and a close button; it takes the
// input and frees the pointer while up). Banners and medium rectangles are drawn at their
// anchors and sizes, moved clear of the HUD's buttons.
//
// One overlay per run, on its own object that survives scene changes: InstallAdOverlay makes it
// (a second call does nothing). Headless runs install it too, so the close button can be pressed
// from a scenario.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace platform::ads_sdk {

// A rectangle in canvas units, from the top-left corner.
struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Where a view of that size at that anchor is drawn on a canvas of CANVAS units, kept clear of
// the rectangles in AVOID (the HUD's buttons) where the canvas leaves room.
OverlayRect PlaceView(const AdViewState& view, engine::Vector2 canvas, const std::vector<OverlayRect>& avoid);

class AdOverlay;
AdOverlay& InstallAdOverlay();

}  // namespace platform::ads_sdk

#include <algorithm>

#include "platform/ads_sdk/overlay/ad_overlay.h"

namespace platform::ads_sdk {
namespace {

bool Overlaps(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

const engine::UiRect* FirstCovered(const engine::UiRect& r, const std::vector<engine::UiRect>& avoid) {
    for (const engine::UiRect& a : avoid)
        if (a.width > 0 && a.height > 0 && Overlaps(r, a)) return &a;
    return nullptr;
}

bool IsTop(ViewAnchor a) { return a == ViewAnchor::TopLeft || a == ViewAnchor::Top || a == ViewAnchor::TopRight; }
bool IsBottom(ViewAnchor a) {
    return a == ViewAnchor::BottomLeft || a == ViewAnchor::Bottom || a == ViewAnchor::BottomRight;
}

// Slides R from its place by DIRECTION (+1 up, -1 down), each time to just past what it covers,
// until it covers nothing; false when it would leave SCREEN first.
bool Slide(engine::UiRect& r, int direction, const engine::UiRect& screen, const std::vector<engine::UiRect>& avoid) {
    constexpr float kGap = 4.0f;  // pixels between the view and what it makes way for
    for (std::size_t step = 0; step <= avoid.size(); ++step) {
        const engine::UiRect* hit = FirstCovered(r, avoid);
        if (!hit) return true;
        r.y = direction > 0 ? hit->y + hit->height + kGap : hit->y - r.height - kGap;
        if (r.y < screen.y || r.y + r.height > screen.y + screen.height) return false;
    }
    return !FirstCovered(r, avoid);
}

}  // namespace

engine::UiRect PlaceView(const AdViewState& view, engine::UiRect screen, float scale,
                         const std::vector<engine::UiRect>& avoid) {
    engine::UiRect r;
    r.width = std::min(std::max(view.width, 1.0f) * scale, screen.width);
    r.height = std::min(std::max(view.height, 1.0f) * scale, screen.height);
    switch (view.anchor) {
        case ViewAnchor::TopLeft:
        case ViewAnchor::Left:
        case ViewAnchor::BottomLeft: r.x = screen.x; break;
        case ViewAnchor::TopRight:
        case ViewAnchor::Right:
        case ViewAnchor::BottomRight: r.x = screen.x + screen.width - r.width; break;
        default: r.x = screen.x + (screen.width - r.width) / 2; break;
    }
    if (IsTop(view.anchor)) {
        r.y = screen.y + screen.height - r.height;
    } else if (IsBottom(view.anchor)) {
        r.y = screen.y;
    } else {
        r.y = screen.y + (screen.height - r.height) / 2;
    }
    // Top views make way downwards, bottom ones upwards, centred ones whichever works first.
    for (const int direction : IsTop(view.anchor)      ? std::vector{-1}
                               : IsBottom(view.anchor) ? std::vector{1}
                                                       : std::vector{-1, 1}) {
        engine::UiRect moved = r;
        if (Slide(moved, direction, screen, avoid)) return moved;
    }
    return r;
}

}  // namespace platform::ads_sdk

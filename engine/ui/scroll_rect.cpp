/*
 * Moves a content rectangle under a viewport and keeps it in bounds. Drag shifts the content's
 * anchoredPosition and then runs ClampContent, which compares both rectangles in pixels. Pixel
 * distances are divided by the scale of the content's parent before they reach anchoredPosition,
 * which is in that parent's units.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace engine {

namespace {
// Pixels per content unit along each axis: the content moves in its parent's units.
Vector2 ParentScale(const RectTransform& content) {
    // The content's own scale is left out on purpose: it scales about the pivot and does not
    // change how far a move of the pivot carries.
    const Transform* parent = content.transform().parent();
    const RectFrame f = parent ? ui_frame::Of(*parent) : ui_frame::Screen(1);
    return {f.scaleX, f.scaleY};
}
}  // namespace

UiRect ScrollRect::ViewportRect() const {
    if (const RectTransform* v = viewport.Get()) return v->ScreenRect();
    return ui_frame::Of(transform()).Pixels();
}

void ScrollRect::Drag(Vector2 pixelDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 s = ParentScale(*c);
    // With a parent scale of 2, a 10 pixel drag adds 5 units. A zero scale would divide by zero,
    // and a non-finite delta would spoil the position for good, so either leaves the axis alone.
    if (horizontal && s.x != 0 && std::isfinite(pixelDelta.x)) c->anchoredPosition.x += pixelDelta.x / s.x;
    if (vertical && s.y != 0 && std::isfinite(pixelDelta.y)) c->anchoredPosition.y += pixelDelta.y / s.y;
    ClampContent();
}

void ScrollRect::ClampContent() {
    RectTransform* c = content.Get();
    if (!c) return;
    const UiRect cr = c->ScreenRect(), vr = ViewportRect();
    const Vector2 s = ParentScale(*c);
    auto correction = [](float cMin, float cSize, float vMin, float vSize, bool pinHigh) {
        // For a viewport spanning 0 to 100 and content 300 long, a start at 20 gives -20, and a
        // start at -250 ends at 50 and gives +50.
        if (cSize >= vSize) {
            if (cMin > vMin) return vMin - cMin;
            if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
            return 0.0f;
        }
        // Pixel y grows upwards, so resting at the top means lining up the high ends.
        return pinHigh ? vMin + vSize - (cMin + cSize) : vMin - cMin;
    };
    if (horizontal && s.x != 0) c->anchoredPosition.x += correction(cr.x, cr.width, vr.x, vr.width, false) / s.x;
    if (vertical && s.y != 0) c->anchoredPosition.y += correction(cr.y, cr.height, vr.y, vr.height, true) / s.y;
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Base<Behaviour>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Operation("ClampContent", &ScrollRect::ClampContent);
}

}  // namespace engine

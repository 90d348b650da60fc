/*
 * Keeps a number inside a range and mirrors it in the anchors of the fill and handle rectangles. A
 * pointer position becomes a fraction of the track, then a value in the range, and passes through
 * Constrain before it is stored. Anchors are updated before listeners run, so a listener sees the
 * widget already in its new state.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Accepts range ends in either order, and NaN becomes the lower end. value() runs this on every
// read, so range fields edited later still take effect without a new set.
float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: in 0.5 to 3.6, 3.6 rounds to 4 and
    // comes back to 3. The inner max keeps the upper bound from dropping below the lower one,
    // which std::clamp does not allow.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void Slider::set_value(float v) {
    // Read through value(), not value_: if maxValue fell from 5 to 3 while 5 was stored, setting 5
    // again compares 3 with 3 and raises no event.
    const float before = value();
    SetValueWithoutNotify(v);
    if (value_ != before) Runtime::Guard(*this, "onValueChanged", [this] { onValueChanged.Invoke(value_); });
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero, and NaN from ends such as two equal infinities. A reversed range
    // still works: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    if (maxValue == minValue || std::isnan(maxValue - minValue)) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float n) {
    if (std::isnan(n)) return;
    set_value(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

// PointerAt and the setters do not check this themselves; a caller handling input has to ask
// first.
bool Slider::IsInteractable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    const CanvasGroup::Effect e = CanvasGroup::EffectOn(gameObject());
    return e.interactable && e.blocksRaycasts && e.alpha > 0;
}

void Slider::PointerAt(Vector2 pixel) {
    // The handle slides within its parent; without a handle the slider's own rectangle is the track.
    const RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get(); h && h->transform().parent())
        track = h->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const UiRect r = track->ScreenRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0)) return;
    // On a track at x 100 with width 200, pixel 150 gives 0.25, or 0.75 once reversed for
    // RightToLeft. Positions past the ends are clamped by set_normalizedValue.
    float n = horizontal ? (pixel.x - r.x) / length : (pixel.y - r.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    set_normalizedValue(n);
}

// Writes anchors only, so offsets and size deltas set on the rectangles survive; the cross axis is
// reset to the full 0 to 1 span.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the far end: at n = 0.75 it covers 0.25 to 1, and the handle sits at
        // 0.25.
        if (reversed) lo[axis] = 1 - n;
        else hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Behaviour>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("value", [](Slider& s) { return s.value(); })
        .Property("normalizedValue", [](Slider& s) { return s.normalizedValue(); })
        .Operation("set_value", &Slider::set_value)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Operation("set_normalizedValue", &Slider::set_normalizedValue)
        .Operation("IsInteractable", &Slider::IsInteractable);
}

}  // namespace engine

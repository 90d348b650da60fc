#pragma once
// Slider: a value between minValue and maxValue set by dragging along the widget. value() is
// always within the range (and whole when wholeNumbers), whatever the range fields were set to;
// setting it runs onValueChanged only when the value actually changes. The fill rectangle and the
// handle follow the value through their anchors, updated on every change and before each draw.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class RectTransform;

class Slider final : public Behaviour {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // anchored at the value
    Event<float> onValueChanged;

    float value() const { return Constrain(value_); }
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 along the range; 0 when the range is empty
    void set_normalizedValue(float n);

    // Interactable here and in every canvas group above, active and enabled.
    bool IsInteractable() const;
    // Sets the value from a pointer at PIXEL, as a drag does.
    void PointerAt(Vector2 pixel);
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    float value_ = 0;
};

}  // namespace engine

#pragma once
// ScrollRect: a viewport onto a larger content rectangle that the pointer drags. A drag moves the
// content by the pointer's movement (on the enabled axes only) and then clamps it: content larger
// than the viewport never shows a gap at an edge; content smaller than it rests at the viewport's
// top (vertical) and left (horizontal). Everything below the scroll rect is clipped to the
// viewport, for drawing and for hit-testing alike.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;

    // Moves the content by DELTA pixels (then clamps), as a drag does.
    void Drag(Vector2 pixelDelta);
    // Brings the content back within bounds on the enabled axes.
    void ClampContent();
    // The viewport in pixels.
    UiRect ViewportRect() const;

    static void Reflect(TypeBuilder<ScrollRect>& t);
};

}  // namespace engine

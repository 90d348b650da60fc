#pragma once
// RectTransform: where a UI widget sits inside its parent's rectangle, the usual way: anchors (a
// sub-rectangle of the parent, 0..1), a pivot (0..1 of the widget), the anchored position of the
// pivot relative to the anchors, and a size delta added to the anchored rectangle. With both
// anchors at one point, sizeDelta is simply the widget's size. Values are in canvas units; the
// canvas scales canvas units to pixels (reference-resolution scaling).

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class RectTransform final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 scale{1, 1};

    // Convenience for builders: anchors and pivot at one point, with a size and an offset.
    void Place(Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
        anchorMin = anchorMax = pivot = anchor;
        sizeDelta = size;
        anchoredPosition = offset;
    }
    // Stretch over the whole parent rectangle, inset by MARGIN canvas units on every side.
    void Stretch(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        anchoredPosition = {0, 0};
        sizeDelta = {-2 * margin, -2 * margin};
    }

    // The widget's rectangle on screen in pixels (bottom-left origin), from the canvas down.
    UiRect ScreenRect() const;

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace engine

#pragma once
// RectFrame: one UI object's rectangle in its own local units plus the affine map from those units
// to screen pixels (a per-axis scale and an offset; UI rectangles never rotate). A child's frame
// follows from its parent's in O(1), so a walk from the canvas down lays out a whole tree without
// caching anything that could go stale. The canvas frame is the screen, in canvas units.

#include "engine/render/ui_draw_list.h"

namespace engine {

class Canvas;
class RectTransform;
class Transform;

struct RectFrame {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // local rectangle, local units
    float offsetX = 0, offsetY = 0;                // pixel = offset + scale * local
    float scaleX = 1, scaleY = 1;

    // The rectangle in pixels; a negative scale mirrors it but the result is never inside out.
    UiRect Pixels() const;
};

namespace ui_frame {

// The whole screen in units of SCALE pixels (a canvas, or the screen itself when there is none).
RectFrame Screen(float scale);
RectFrame OfCanvas(const Canvas& canvas);
RectFrame Child(const RectFrame& parent, const RectTransform& rect);
// The frame of the object owning T, walking up to the nearest canvas. Objects without a
// RectTransform take their parent's frame unchanged; with no canvas above, the screen at scale 1.
RectFrame Of(const Transform& t);
// The overlap of two pixel rectangles, where width 0 means "no clip" (see UiQuad::clip).
UiRect IntersectClip(const UiRect& a, const UiRect& b);

}  // namespace ui_frame
}  // namespace engine

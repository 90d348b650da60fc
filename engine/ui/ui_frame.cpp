/*
 * Computes UI rectangles from the canvas down and maps them to pixels. Of climbs to the nearest
 * enabled canvas or the root, then applies Child at each RectTransform on the way back. Each frame
 * carries its accumulated scale and offset, so Pixels needs no ancestors.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiRect RectFrame::Pixels() const {
    const float x0 = offsetX + scaleX * minX, x1 = offsetX + scaleX * maxX;
    const float y0 = offsetY + scaleY * minY, y1 = offsetY + scaleY * maxY;
    // With a negative scale x1 falls below x0, so the lower corner and absolute size are taken.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

namespace ui_frame {

RectFrame Screen(float scale) {
    RectFrame f;
    const float w = static_cast<float>(std::max(0, engine::Screen::width));
    const float h = static_cast<float>(std::max(0, engine::Screen::height));
    // SCALE must not be zero. A 1920 pixel screen at scale 2 is 960 units wide.
    f.maxX = w / scale;
    f.maxY = h / scale;
    f.scaleX = f.scaleY = scale;
    return f;
}

RectFrame OfCanvas(const Canvas& canvas) { return Screen(canvas.scaleFactor()); }

RectFrame Child(const RectFrame& p, const RectTransform& rt) {
    const float pw = p.maxX - p.minX, ph = p.maxY - p.minY;
    const float aminX = p.minX + rt.anchorMin.x * pw, aminY = p.minY + rt.anchorMin.y * ph;
    const float amaxX = p.minX + rt.anchorMax.x * pw, amaxY = p.minY + rt.anchorMax.y * ph;
    const float w = amaxX - aminX + rt.sizeDelta.x, h = amaxY - aminY + rt.sizeDelta.y;
    // Pivot in parent units. In a parent spanning 0 to 200, Stretch(10) gives a width of 200 - 20
    // = 180 and a pivot at 100, so the widget spans 10 to 190.
    const float pivotX = aminX + (amaxX - aminX) * rt.pivot.x + rt.anchoredPosition.x;
    const float pivotY = aminY + (amaxY - aminY) * rt.pivot.y + rt.anchoredPosition.y;

    RectFrame f;
    f.minX = pivotX - w * rt.pivot.x;
    f.minY = pivotY - h * rt.pivot.y;
    f.maxX = f.minX + w;
    f.maxY = f.minY + h;
    // The widget's own space is its parent's scaled about the pivot.
    f.scaleX = p.scaleX * rt.scale.x;
    f.scaleY = p.scaleY * rt.scale.y;
    // Keeps the pivot's pixel fixed under scaling. With parent scale 1, pivot 100 and own scale
    // 0.5, the offset is 50, and a local 50 to 150 maps to 75 to 125.
    f.offsetX = p.offsetX + p.scaleX * pivotX * (1 - rt.scale.x);
    f.offsetY = p.offsetY + p.scaleY * pivotY * (1 - rt.scale.y);
    return f;
}

RectFrame Of(const Transform& t) {
    const GameObject& go = t.gameObject();
    // An enabled canvas restarts from the screen, even when nested, and its own RectTransform is
    // ignored. A disabled one is passed through like a plain object.
    if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) return OfCanvas(*canvas);
    const Transform* parent = t.parent();
    RectFrame pf = parent ? Of(*parent) : Screen(1.0f);
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) return Child(pf, *rt);
    return pf;
}

UiRect IntersectClip(const UiRect& a, const UiRect& b) {
    // An unclipped side leaves the other in force; when both are unclipped the result is too.
    if (a.width <= 0) return b;
    if (b.width <= 0) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // An empty overlap must still read as a clip: keep a tiny positive width, nothing inside.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 1e-6f, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ui_frame
}  // namespace engine

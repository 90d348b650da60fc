/*
 * Resolves a widget's screen rectangle through ui_frame and exposes the layout values, that
 * rectangle and Stretch to reflection.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_frame.h"

namespace engine {

// Walks the parents again on every call, so the result follows any change to an ancestor's
// anchors, scale or canvas at once, at a cost that grows with depth. On an object with an enabled
// Canvas the walk stops right there, and the result is the whole screen whatever these anchors
// say.
UiRect RectTransform::ScreenRect() const { return ui_frame::Of(transform()).Pixels(); }

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    // The screenRect and screenCenter getters compute the rectangle anew on each read. A rectangle
    // at x 100 with width 50 reports screenCenterX 125.
    t.Base<Behaviour>()
        .Property("anchorMin.x", [](RectTransform& r) { return r.anchorMin.x; })
        .Property("anchorMin.y", [](RectTransform& r) { return r.anchorMin.y; })
        .Property("anchorMax.x", [](RectTransform& r) { return r.anchorMax.x; })
        .Property("anchorMax.y", [](RectTransform& r) { return r.anchorMax.y; })
        .Property("pivot.x", [](RectTransform& r) { return r.pivot.x; })
        .Property("pivot.y", [](RectTransform& r) { return r.pivot.y; })
        .Property("anchoredPosition.x", [](RectTransform& r) { return r.anchoredPosition.x; })
        .Property("anchoredPosition.y", [](RectTransform& r) { return r.anchoredPosition.y; })
        .Property("sizeDelta.x", [](RectTransform& r) { return r.sizeDelta.x; })
        .Property("sizeDelta.y", [](RectTransform& r) { return r.sizeDelta.y; })
        .Property("scale.x", [](RectTransform& r) { return r.scale.x; })
        .Property("scale.y", [](RectTransform& r) { return r.scale.y; })
        .Property("screenRect.x", [](RectTransform& r) { return r.ScreenRect().x; })
        .Property("screenRect.y", [](RectTransform& r) { return r.ScreenRect().y; })
        .Property("screenRect.width", [](RectTransform& r) { return r.ScreenRect().width; })
        .Property("screenRect.height", [](RectTransform& r) { return r.ScreenRect().height; })
        .Property("screenCenterX", [](RectTransform& r) { return r.ScreenRect().x + r.ScreenRect().width / 2; })
        .Property("screenCenterY", [](RectTransform& r) { return r.ScreenRect().y + r.ScreenRect().height / 2; })
        .Operation("Stretch", &RectTransform::Stretch);
}

}  // namespace engine

#pragma once
// The walk shared by drawing and hit-testing: which canvases exist in which order, and what the UI
// parts of one object are. Draw order is canvases by sortingOrder (then scene order, then object
// order), each canvas's tree depth first, an object's graphics (in component order) before its
// children. A canvas nested inside another starts a fresh screen-sized frame at its place in the
// outer tree and draws in that tree's order. Hit-testing walks exactly the reverse.

#include <vector>

#include "engine/ui/ui_frame.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class ScrollRect;
class Slider;

namespace ui_tree {

// Enabled canvases with no enabled canvas above them, in draw order.
std::vector<Canvas*> RootCanvasesInDrawOrder();
// The same into ROOTS (cleared first), allocation-free once warm.
void RootCanvasesInDrawOrder(std::vector<Canvas*>& roots);

// The UI components of one object that the walk needs (the first of each kind, live only).
struct NodeParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;  // only when enabled
    ScrollRect* scroll = nullptr;  // only when active and enabled
    Slider* slider = nullptr;
    Button* button = nullptr;
    bool graphic = false;  // has at least one Image, RawImage or Text
};
NodeParts Scan(const GameObject& object);
// COMPONENT as a graphic (Image, RawImage, Text), or null.
Graphic* AsGraphic(Component* component);

// The frame of an object given its parent's frame and its parts.
RectFrame FrameFor(const RectFrame& parent, const NodeParts& parts);

}  // namespace ui_tree
}  // namespace engine

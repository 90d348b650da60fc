/*
 * Finds the topmost enabled canvases in drawing order and sorts out what a single object
 * contributes to a walk of the UI tree. The result of Scan feeds FrameFor, which derives the
 * object's frame from its parent's, and AsGraphic picks the drawable components out one at a time.
 * Scan and AsGraphic compare against one shared table of type pointers, while the root search
 * keeps its working lists per thread.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::ui_tree {

namespace {
// The widget classes are final, so their registered type identifies them exactly; comparing type
// pointers keeps the per-object cost of a walk to a few loads.
struct Types {
    const TypeInfo* rect = &TypeOf<RectTransform>();
    const TypeInfo* canvas = &TypeOf<Canvas>();
    const TypeInfo* group = &TypeOf<CanvasGroup>();
    const TypeInfo* scroll = &TypeOf<ScrollRect>();
    const TypeInfo* slider = &TypeOf<Slider>();
    const TypeInfo* button = &TypeOf<Button>();
    const TypeInfo* image = &TypeOf<Image>();
    const TypeInfo* rawImage = &TypeOf<RawImage>();
    const TypeInfo* text = &TypeOf<Text>();
};
// Filled on the first call and shared afterwards; initialization of a local static is thread-safe.
const Types& T() {
    static const Types types;
    return types;
}

// Starts at the parent, so a canvas never counts as its own ancestor. A disabled outer canvas is
// passed over, which makes an enabled one nested in it a root.
bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
    return false;
}

// (scene position, object position) for ties in sortingOrder.
std::pair<std::size_t, std::size_t> HierarchyKey(const Canvas& canvas, const std::vector<Scene*>& scenes) {
    // The third object of the second scene gets {1, 2}. Both searches are linear, so the key is
    // computed once per canvas and not inside the sort's comparison.
    const GameObject* go = &canvas.gameObject();
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        if (scenes[s] != go->scene()) continue;
        const auto& objects = scenes[s]->objects();
        return {s, static_cast<std::size_t>(std::find(objects.begin(), objects.end(), go) - objects.begin())};
    }
    // A canvas whose scene is not listed sorts behind those of listed scenes with the same
    // sortingOrder.
    return {scenes.size(), 0};
}
}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    struct Keyed {
        int order;
        std::pair<std::size_t, std::size_t> place;
        Canvas* canvas;
    };
    // Asked for every frame by the draw list and the event system; kept warm here.
    thread_local std::vector<Canvas*> enabled;
    thread_local std::vector<Scene*> scenes;
    thread_local std::vector<Keyed> keyed;
    roots.clear();
    Canvas::Enabled(enabled);
    for (Canvas* c : enabled)
        if (!HasCanvasAbove(*c)) roots.push_back(c);
    // With no root or a single one there is nothing to order, and the scene searches are skipped.
    if (roots.size() < 2) return;
    scenes.clear();
    if (Runtime* rt = Runtime::TryCurrent()) rt->ScenesInOrder(scenes);
    keyed.clear();
    for (Canvas* c : roots) keyed.push_back({c->sortingOrder, HierarchyKey(*c, scenes), c});
    // Orders 5, 0, 0 at places {0, 1}, {1, 4}, {0, 7} come out as {0, 7}, {1, 4}, {0, 1}: place
    // matters only between equal orders.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.order != b.order ? a.order < b.order : a.place < b.place;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].canvas;
}

NodeParts Scan(const GameObject& object) {
    const Types& types = T();
    NodeParts p;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        // A component awaiting destruction must not take the slot of a live one of the same kind.
        if (c->destroyPending()) continue;
        const TypeInfo* type = &c->type();
        if (type == types.rect) {
            if (!p.rect) p.rect = static_cast<RectTransform*>(c);
        } else if (type == types.canvas) {
            auto* canvas = static_cast<Canvas*>(c);
            // The enabled test is part of the choice, so a disabled canvas does not hide an
            // enabled one further along. Rect, slider and button are taken whatever their enabled
            // state.
            if (!p.canvas && canvas->enabled()) p.canvas = canvas;
        } else if (type == types.group) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!p.group && g->enabled()) p.group = g;
        } else if (type == types.scroll) {
            auto* s = static_cast<ScrollRect*>(c);
            if (!p.scroll && s->isActiveAndEnabled()) p.scroll = s;
        } else if (type == types.slider) {
            if (!p.slider) p.slider = static_cast<Slider*>(c);
        } else if (type == types.button) {
            if (!p.button) p.button = static_cast<Button*>(c);
        } else if (type == types.image || type == types.text || type == types.rawImage) {
            p.graphic = true;
        }
    }
    return p;
}

RectFrame FrameFor(const RectFrame& parent, const NodeParts& parts) {
    // A canvas wins over a rect on the same object and ignores the parent's frame. An object with
    // neither hands the parent's frame on unchanged.
    if (parts.canvas) return ui_frame::OfCanvas(*parts.canvas);
    if (parts.rect) return ui_frame::Child(parent, *parts.rect);
    return parent;
}

// COMPONENT must not be null. The cast goes to the concrete class first, and the return converts
// that to Graphic.
Graphic* AsGraphic(Component* c) {
    const Types& types = T();
    const TypeInfo* type = &c->type();
    if (type == types.image) return static_cast<Image*>(c);
    if (type == types.text) return static_cast<Text*>(c);
    if (type == types.rawImage) return static_cast<RawImage*>(c);
    return nullptr;
}

}  // namespace engine::ui_tree

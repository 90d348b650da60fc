/*
 * Turns pointer events into hover, press, click and drag on widgets. Pointer raycasts first, then
 * runs the phase against that pointer's stored state, and last brings the hover up to date.
 * RaycastTop walks the canvases and their trees from the top down, while FindPath and PressPath
 * reach objects by name with no raycast. The button counters are shared by all pointers, so a
 * count added by SetOver or a Down must be taken back exactly once, also on Reset.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tree.h"

namespace engine {

// EventSystem names this struct as a friend, so the helpers in the unnamed namespace can reach its
// private counters.
struct EventSystemAccess {
    static void CountOver(Button& b, int delta) { EventSystem::CountOver(b, delta); }
    static void CountDown(Button& b, int delta) { EventSystem::CountDown(b, delta); }
};

// A count rather than a flag, since several pointers can be on one button: when one of two leaves,
// 1 remains and the button still counts as hovered.
void EventSystem::CountOver(Button& b, int delta) { b.pointersOver_ = std::max(0, b.pointersOver_ + delta); }
void EventSystem::CountDown(Button& b, int delta) { b.pointersDown_ = std::max(0, b.pointersDown_ + delta); }

namespace {

// Widgets may be destroyed between two events, so they are held as handles and tested for null
// when used.
struct PointerState {
    bool down = false;
    Vector2 downAt, last;
    Ref<Button> pressed;  // the button the Down went to, while the click is still possible
    Ref<Button> over;     // the button the pointer hovers
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    bool scrolling = false;
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

bool InClip(const UiRect& clip, Vector2 p) { return clip.width <= 0 || clip.Contains(p.x, p.y); }

// Whether P lies inside FRAME's rectangle, without building the pixel rectangle.
bool FrameContains(const RectFrame& f, Vector2 p) {
    // A negative scale swaps the edges, hence the min and max: offset 100, scale -2 and a span of
    // 0 to 10 give 80 to 100. The far edge is excluded, so two rectangles that merely touch never
    // both contain a point.
    const float x0 = f.offsetX + f.scaleX * f.minX, x1 = f.offsetX + f.scaleX * f.maxX;
    const float y0 = f.offsetY + f.scaleY * f.minY, y1 = f.offsetY + f.scaleY * f.maxY;
    return p.x >= std::min(x0, x1) && p.x < std::max(x0, x1) && p.y >= std::min(y0, y1) && p.y < std::max(y0, y1);
}

// Children are tried before the object's own graphic and from last to first, the reverse of
// drawing, so the first hit is the topmost. Group alpha and viewport clips build up on the way
// down.
GameObject* HitNode(GameObject& go, const RectFrame& parentFrame, float alpha, const UiRect& clip, Vector2 p) {
    if (!go.activeSelf() || go.destroyPending()) return nullptr;
    const ui_tree::NodeParts parts = ui_tree::Scan(go);
    if (parts.group) {
        if (!parts.group->blocksRaycasts) return nullptr;
        alpha *= parts.group->alpha;
        // Written as a negation so that NaN also counts as invisible.
        if (!(alpha > 0)) return nullptr;
    }
    const RectFrame frame = ui_tree::FrameFor(parentFrame, parts);
    if (parts.scroll) {
        const UiRect childClip = ui_frame::IntersectClip(clip, parts.scroll->ViewportRect());
        // Nothing below a viewport the point is outside of can be hit.
        if (InClip(childClip, p)) {
            const auto& children = go.transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (GameObject* hit = HitNode((*it)->gameObject(), frame, alpha, childClip, p)) return hit;
        }
    } else {
        const auto& children = go.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = HitNode((*it)->gameObject(), frame, alpha, clip, p)) return hit;
    }

    // The object's own graphic is tested against the incoming clip, as its viewport cuts only the
    // children.
    if (!parts.graphic || !FrameContains(frame, p) || !InClip(clip, p)) return nullptr;
    const auto& components = go.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Graphic* g = ui_tree::AsGraphic(it->get());
        if (g && !g->destroyPending() && g->isActiveAndEnabled() && g->raycastTarget && g->color.a * alpha > 0)
            return &go;
    }
    // Null sends the caller on to whatever was drawn earlier, so the pointer passes through a
    // fully transparent graphic.
    return nullptr;
}

template <class T>
T* InParents(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// The nearest Slider or ScrollRect above HIT, whichever comes first.
void DragTarget(GameObject* hit, Ref<Slider>& slider, Ref<ScrollRect>& scroll) {
    // On one object the slider wins over the scroll rect. A slider ends the climb whatever its
    // state, while an inactive scroll rect is passed over.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (Slider* s = t->gameObject().GetComponent<Slider>()) {
            slider = s;
            return;
        }
        if (ScrollRect* r = t->gameObject().GetComponent<ScrollRect>(); r && r->isActiveAndEnabled()) {
            scroll = r;
            return;
        }
    }
}

void SetOver(PointerState& state, Button* now) {
    if (state.over.Get() == now) return;
    if (Button* before = state.over.Get()) EventSystemAccess::CountOver(*before, -1);
    state.over = now;
    if (now) EventSystemAccess::CountOver(*now, 1);
}

// Resetting the handle makes a second call harmless: the count drops once for each press.
void ReleasePress(PointerState& state) {
    if (Button* b = state.pressed.Get()) EventSystemAccess::CountDown(*b, -1);
    state.pressed.Reset();
}

// Whether a same-named sibling run can reach the rest of PATH, preferring a path to a Button.
GameObject* Descend(GameObject& from, std::string_view rest, bool wantButton) {
    if (rest.empty()) return !wantButton || from.GetComponent<Button>() ? &from : nullptr;
    // For "Panel/Ok" part is "Panel" and next is "Ok"; one level down next is empty, which ends
    // the recursion.
    const std::string_view part = rest.substr(0, rest.find('/'));
    const std::string_view next = part.size() < rest.size() ? rest.substr(part.size() + 1) : std::string_view{};
    for (Transform* child : from.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.destroyPending() || go.name() != part) continue;
        if (GameObject* found = Descend(go, next, wantButton)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::RaycastTop(Vector2 pixel) {
    const std::vector<Canvas*> canvases = ui_tree::RootCanvasesInDrawOrder();
    const RectFrame screen = ui_frame::Screen(1);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitNode((*it)->gameObject(), screen, 1.0f, UiRect{}, pixel)) return hit;
    return nullptr;
}

void EventSystem::Pointer(int pointerId, PointerPhase phase, Vector2 pixel) {
    PointerState& state = Pointers()[pointerId];
    GameObject* hit = RaycastTop(pixel);
    Button* under = InParents<Button>(hit);

    switch (phase) {
        case PointerPhase::Down: {
            // A second Down without an Up would otherwise leave the first button's held count
            // raised.
            ReleasePress(state);
            // The hover survives the reset because its count is still on the button; losing the
            // handle would leave that count raised.
            const Ref<Button> over = state.over;
            state = PointerState{};
            state.over = over;
            state.down = true;
            state.downAt = state.last = pixel;
            if (under) {
                state.pressed = under;
                EventSystemAccess::CountDown(*under, 1);
            }
            DragTarget(hit, state.slider, state.scroll);
            if (Slider* s = state.slider.Get()) {
                if (s->IsInteractable()) s->PointerAt(pixel);
                else state.slider.Reset();
            }
            break;
        }
        case PointerPhase::Move: {
            if (!state.down) break;
            if (Slider* s = state.slider.Get(); s && s->IsInteractable()) s->PointerAt(pixel);
            if (ScrollRect* r = state.scroll.Get()) {
                const Vector2 moved{pixel.x - state.downAt.x, pixel.y - state.downAt.y};
                // Comparing squares spares a root: with a threshold of 10, a move of (6, 8) gives
                // 100 and starts the scroll.
                if (!state.scrolling && moved.sqrMagnitude() >= dragThreshold * dragThreshold) {
                    state.scrolling = true;
                    ReleasePress(state);  // a drag is not a click
                    // The first drag hands over the whole way since the Down, later ones only the
                    // step since the last Move: along one axis, positions 4, 12 and 15 give
                    // nothing, 12, then 3.
                    r->Drag(moved);
                } else if (state.scrolling) {
                    r->Drag({pixel.x - state.last.x, pixel.y - state.last.y});
                }
            }
            state.last = pixel;
            break;
        }
        case PointerPhase::Up: {
            // Read before ReleasePress, which clears the handle.
            Button* pressed = state.pressed.Get();
            ReleasePress(state);
            if (state.down && pressed && pressed == under) pressed->Press();
            state.down = false;
            state.slider.Reset();
            state.scroll.Reset();
            state.scrolling = false;
            break;
        }
    }
    // A touch that lifts stops hovering; a mouse (negative ids) keeps hovering where it is.
    if (phase == PointerPhase::Up && pointerId >= 0) {
        // The hover count must be given back before the entry that remembers the button is erased.
        SetOver(state, nullptr);
        Pointers().erase(pointerId);
    } else {
        // Re-resolve: the click above may have hidden the button or changed the layout.
        SetOver(state, phase == PointerPhase::Up ? InParents<Button>(RaycastTop(pixel)) : under);
    }
}

// "/Hud/Panel/Ok" looks for a root "Hud", then for "Panel/Ok" below it. The first of two passes
// over the scenes accepts only an object with a Button, so one in a later scene beats a plain
// match in an earlier one.
GameObject* EventSystem::FindPath(std::string_view path) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || path.empty()) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::string_view rootName = path.substr(0, path.find('/'));
    const std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
    for (bool wantButton : {true, false})
        for (Scene* scene : rt->ScenesInOrder())
            for (GameObject* go : scene->objects()) {
                if (go->transform().parent() || go->destroyPending() || go->name() != rootName) continue;
                if (GameObject* found = Descend(*go, rest, wantButton)) return found;
            }
    return nullptr;
}

// Nothing is raycast here, so a button covered by another graphic can still be pressed.
bool EventSystem::PressPath(std::string_view path) {
    GameObject* go = FindPath(path);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    const std::string name(path);
    if (!button) {
        Debug::LogWarning("press: no button at '" + name + "'");
        return false;
    }
    if (!button->isActiveAndEnabled()) {
        Debug::LogWarning("press: the button at '" + name + "' is hidden or disabled");
        return false;
    }
    if (!button->IsClickable()) {
        Debug::LogWarning("press: the button at '" + name + "' is not interactable");
        return false;
    }
    return button->Press();
}

void EventSystem::Reset() {
    for (auto& [id, state] : Pointers()) {
        // Clearing the map alone would leave buttons counting pointers that are no longer tracked.
        ReleasePress(state);
        SetOver(state, nullptr);
    }
    Pointers().clear();
}

}  // namespace engine

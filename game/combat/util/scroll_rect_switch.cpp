/*
 * Locks and unlocks dragging by saving a scroll view's axis flags, clearing them and writing them
 * back later. Every change goes through Apply(), and applied_ remembers which state the view was
 * last put in.
 */
#include "game/combat/util/scroll_rect_switch.h"

#include "engine/core/game_object.h"

namespace game {

void krScrollRect::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

// The engine's pointer handling drags only on enabled axes; turning both off keeps clipping and
// hit-testing intact, which disabling the view would not.
void krScrollRect::Apply(bool allowDrag) {
    engine::ScrollRect* view = scrollRect.Get();
    // The applied_ test also protects the saved axes: a second lock in a row would save the
    // cleared flags, and unlocking would then restore false for both.
    if (!view || allowDrag == applied_) return;
    if (allowDrag) {
        view->horizontal = savedHorizontal_;
        view->vertical = savedVertical_;
    } else {
        savedHorizontal_ = view->horizontal;
        savedVertical_ = view->vertical;
        view->horizontal = view->vertical = false;
    }
    applied_ = allowDrag;
}

void krScrollRect::SetUseDrag(bool value) {
    useDrag = value;
    Apply(value);
}

void krScrollRect::OnDrag(engine::Vector2 pixelDelta) {
    if (!useDrag) return;
    // useDrag may have been set since the last Update(), so the axes are restored before the drag
    // is passed on.
    Apply(true);
    if (engine::ScrollRect* view = scrollRect.Get()) view->Drag(pixelDelta);
}

void krScrollRect::Update() { Apply(useDrag); }

// Gives the view its axes back, as Update() may no longer run to do so; useDrag itself is kept.
void krScrollRect::OnDisable() { Apply(true); }

void krScrollRect::Reflect(engine::TypeBuilder<krScrollRect>& t) {
    t.Base<engine::Behaviour>()
        .Field("useDrag", &krScrollRect::useDrag)
        .Field("scrollRect", &krScrollRect::scrollRect)
        .Operation("SetUseDrag", &krScrollRect::SetUseDrag);
}

}  // namespace game

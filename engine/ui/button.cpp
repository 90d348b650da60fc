/*
 * Decides whether a button can be pressed, runs its listeners and picks its tint. Press goes
 * through the strict IsClickable, while currentState uses the looser IsInteractable, which ignores
 * active state and visibility. The pointer counts are only read here, and they affect the tint but
 * not Press.
 */
#include "engine/ui/button.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::EffectOn(gameObject()).interactable; }

bool Button::IsClickable() const {
    if (!isActiveAndEnabled() || destroyPending() || gameObject().destroyPending() || !interactable) return false;
    // Fetched once and tested three ways, so a group that leaves the button interactable can still
    // stop the press through alpha or blocksRaycasts.
    const CanvasGroup::Effect e = CanvasGroup::EffectOn(gameObject());
    return e.interactable && e.blocksRaycasts && e.alpha > 0;
}

// The function-local static is built on first call, so subscribing works even during static
// initialisation.
Event<Button&>& Button::AnyPressed() {
    static Event<Button&> event;
    return event;
}

bool Button::Press() {
    if (!IsClickable()) return false;
    // IsClickable is not asked again between the two events, so a listener that clears
    // interactable does not hold back AnyPressed.
    Runtime::Guard(*this, "onClick", [this] { onClick.Invoke(); });
    // Objects are destroyed at the end of the frame, so the button is still whole here even when
    // a listener unloaded its scene.
    Runtime::Guard(*this, "AnyPressed", [this] { AnyPressed().Invoke(*this); });
    return true;
}

Button::SelectionState Button::currentState() const {
    // Tested first, so Disabled wins whatever the pointers are doing.
    if (!IsInteractable()) return SelectionState::Disabled;
    // Both counts are needed: one pointer held down but dragged off (down 1, over 0) gives Normal,
    // and dragging it back gives Pressed again.
    if (pointersDown_ > 0 && pointersOver_ > 0) return SelectionState::Pressed;
    if (pointersOver_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Button::StateColor() const {
    switch (currentState()) {
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

Image* Button::TintTarget() const {
    if (Image* target = targetGraphic.Get()) return target;
    return gameObject().GetComponent<Image>();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Behaviour>()
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Operation("Press", &Button::Press)
        .Operation("IsClickable", &Button::IsClickable)
        .Operation("IsInteractable", &Button::IsInteractable)
        .Property("currentState", [](Button& b) { return b.currentState(); })
        .Property("listenerCount", [](Button& b) { return static_cast<int>(b.onClick.Count()); });
}

}  // namespace engine

#pragma once
// Button: a clickable widget. A click is a pointer going down and up on the same button while it
// is enabled, active, visible (not hidden by a canvas group with alpha 0 or blocksRaycasts off)
// and interactable; then every listener of onClick runs, in the order added. The button tints its
// target image by state (normal, highlighted, pressed, disabled): the image's own colour times the
// state's colour, applied when the UI is drawn, so the image's colour field keeps its own value.

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {

class Image;

class Button final : public Behaviour {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Image> targetGraphic;  // tinted by state; the image on the same object by default
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> onClick;
    // Raised after any button's listeners ran, with the button: what the interface's click sound
    // listens to, so no screen has to remember to play it.
    static Event<Button&>& AnyPressed();
    SubscriptionId AddListener(std::function<void()> listener) { return onClick.Add(std::move(listener)); }

    // What a person's click does, without the pointer: runs the listeners when the button is
    // enabled, active, visible and interactable. Returns whether it did.
    bool Press();
    // Whether a click would reach this button now (the conditions of Press).
    bool IsClickable() const;
    // Interactable here and in every canvas group above (what the disabled tint shows).
    bool IsInteractable() const;

    SelectionState currentState() const;
    Color StateColor() const;
    // The image the state tints: targetGraphic, else the Image on the same object (may be null).
    Image* TintTarget() const;

    static void Reflect(TypeBuilder<Button>& t);

private:
    friend class EventSystem;
    int pointersOver_ = 0;  // pointers hovering it
    int pointersDown_ = 0;  // pointers that went down on it and are still down
};

}  // namespace engine

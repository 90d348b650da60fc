/*
 * Turns a finger on a widget into the down and up of a named virtual button. Each Update feeds the
 * phase from TouchFinger into SetHeld, which writes to VirtualInput and dims the image only when
 * the state changes. Disabling releases through the same path.
 */
#include "platform/character/touch_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/character/virtual_input.h"

namespace platform::character {

void TouchButton::Update() {
    engine::RectTransform* area = GetComponent<engine::RectTransform>();
    if (!area || controlName.empty()) {
        if (!warned_)
            engine::Debug::LogWarning("TouchButton on '" + gameObject().name() +
                                      (area ? "' has no control name" : "' has no RectTransform"));
        warned_ = true;
        return;
    }
    switch (finger_.Track(gameObject(), *area)) {
        case TouchFinger::Phase::Pressed: SetHeld(true); break;
        case TouchFinger::Phase::Released: SetHeld(false); break;
        case TouchFinger::Phase::Held:
        case TouchFinger::Phase::None: break;
    }
}

void TouchButton::OnDisable() {
    // Once disabled, no Update sees the finger lift, so the release is sent here; SetHeld ignores
    // it if the button is already up.
    finger_.Reset();
    SetHeld(false);
}

void TouchButton::SetHeld(bool held) {
    // Repeats must stop here: a second press would store the dimmed alpha as the resting one, 0.35
    // * 0.6 = 0.21 in place of 0.35.
    if (held == held_) return;
    held_ = held;
    if (!controlName.empty()) VirtualInput::SetButton(controlName, held);
    if (engine::Image* image = GetComponent<engine::Image>()) {
        if (held) {
            restAlpha_ = image->color.a;
            image->color.a = restAlpha_ * pressedAlpha;
        } else if (restAlpha_ >= 0.0f) {
            image->color.a = restAlpha_;
        }
    }
}

void TouchButton::Reflect(engine::TypeBuilder<TouchButton>& t) {
    t.Base<engine::Behaviour>()
        .Field("controlName", &TouchButton::controlName)
        .Field("pressedAlpha", &TouchButton::pressedAlpha)
        .Property("pressed", [](TouchButton& b) { return b.pressed(); });
}

}  // namespace platform::character

#pragma once
// TouchButton: an on-screen button that holds a VirtualInput button (named by controlName:
// "Jump", "Aim", ...) pressed for as long as a finger stays on it, wherever that finger drifts.
// Readers then see the usual down / held / up. Its image dims while held.

#include <string>

#include "engine/core/behaviour.h"
#include "platform/character/touch_controls.h"

namespace platform::character {

class TouchButton : public engine::Behaviour {
public:
    std::string controlName;
    float pressedAlpha = 0.6f;  // image alpha multiplier while held

    bool pressed() const { return finger_.active(); }

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TouchButton>& t);

private:
    void SetHeld(bool held);

    TouchFinger finger_;
    bool held_ = false;
    float restAlpha_ = -1.0f;  // the image's own alpha, remembered at the first press
    bool warned_ = false;
};

}  // namespace platform::character

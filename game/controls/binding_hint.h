#pragma once
// Button hints that name the player's own bindings on the device in use: a text written as
// "{Holster} Holster" reads "H Holster" at the keyboard and "D-pad Left Holster" once the game pad
// is used, and follows a rebinding on the Controls page. An action unbound on that device drops
// out of the hint with the blank after it ("{Weapon1} Pistol" reads "Pistol" on a pad); a part in
// square brackets drops out whole when an action in it is unbound there, so a sentence that names
// a key the device lacks goes with it ("[Press {Weapon1} for the pistol. ]Hold {Aim} to aim." reads
// "Hold LT to aim." on a pad). "{Move}" names the four move keys at once ("WASD") or the left
// stick.
//
// FormatHint is the call for HUD code that builds its own texts; BindingHint keeps one Text up
// to date, rewriting it only when the device, the bindings or its format change.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/controls/control_bindings.h"

namespace game::controls {

// FORMAT with every "{ActionId}" replaced by that action's label on DEVICE and its bracketed parts
// kept or dropped; an unknown id is left as written, so a typo shows on screen, and so is a
// bracket that is never closed.
std::string FormatHint(std::string_view format, BindingDevice device);
std::string FormatHint(std::string_view format);  // on the device in use

class BindingHint : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    std::string format;

    void Update() override;

    static void Reflect(engine::TypeBuilder<BindingHint>& t);

private:
    unsigned version_ = ~0u;
    BindingDevice device_ = BindingDevice::Keyboard;
    std::string formatShown_;  // what the text was last written from; a new format rewrites it
};

}  // namespace game::controls

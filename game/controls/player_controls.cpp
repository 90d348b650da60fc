/*
 * Keeps the player's inputs in step with two things that change during play: the version of the
 * bindings, and whether the play has the input. A new version makes Apply rewrite the button names
 * in the character's components and the keys and look speeds of the engine's axes. A change of
 * hold makes ForEachInput flip useInput on the inputs and leaves their names alone. The two are
 * independent, so a key bound during a pause is applied at once without waking the input.
 * Components are looked up on each pass, and a character that lacks one is simply passed over.
 */
#include "game/controls/player_controls.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/axis_def.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "game/combat/player/player_chains.h"
#include "game/controls/control_bindings.h"
#include "game/controls/control_prefs.h"
#include "platform/character/generic_input.h"
#include "platform/character/parachute.h"
#include "platform/character/touch_look_pad.h"

namespace game::controls {
namespace {

using platform::character::GenericInput;

// Turns the word "none" into an empty name, so that an input is not handed the word itself as the
// name of a button.
std::string Usable(const std::string& name) { return name == "none" ? std::string() : name; }

// Replaces both device names and leaves useInput as it is, so binding an input during a hold does
// not release it.
void Bind(GenericInput& input, std::string_view action) {
    const ControlBindings& b = ControlBindings::Current();
    input.keyboard = Usable(b.Get(action, BindingDevice::Keyboard));
    input.joystick = Usable(b.Get(action, BindingDevice::Gamepad));
}

// A name that is not a known key gives KeyCode::None instead of an error.
engine::KeyCode KeyOf(std::string_view action) {
    return engine::KeyCodeFromName(ControlBindings::Current().Get(action, BindingDevice::Keyboard))
        .value_or(engine::KeyCode::None);
}

}  // namespace

void ApplyLookSettings(const ControlSettings& settings) {
    // Worked out from the default each time, not from the speed now in force, so applying the
    // settings twice does not compound them. A setting of 1 gives the default speed, 2 twice that.
    const float mouse = engine::kDefaultMouseSensitivity * settings.mouseSensitivity;
    engine::InputSystem::SetAxisTuning("Mouse X", mouse, false);
    engine::InputSystem::SetAxisTuning("Mouse Y", mouse, settings.invertY);
    // The stick axes belong to the character package and exist once a player was built.
    if (engine::InputSystem::HasAxis("RightStickX"))
        engine::InputSystem::SetAxisTuning("RightStickX", settings.stickSensitivity, false);
    if (engine::InputSystem::HasAxis("RightStickY"))
        engine::InputSystem::SetAxisTuning("RightStickY", settings.stickSensitivity, settings.invertY);
    // The touch pads share the stick's sensitivity setting, here as a factor on their own default.
    for (platform::character::TouchLookPad* pad : engine::FindObjectsOfType<platform::character::TouchLookPad>(true))
        pad->sensitivity = platform::character::kDefaultTouchLookSensitivity * settings.stickSensitivity;
}

void PlayerControls::Awake() { LoadCurrentControls(); }

void PlayerControls::Update() {
    // applied_ starts at ~0u, so the first Update normally applies the controls that Awake loaded;
    // after that Apply runs when the version has moved.
    if (applied_ != ControlBindings::Version()) Apply();
    const bool held = hold_.Update();
    // The flags are written when the hold begins or ends, not on every frame in between.
    if (held == inputsHeld_) return;
    inputsHeld_ = held;
    ForEachInput([held](GenericInput& input) { input.useInput = !held; });
}

// Visits more inputs than Apply binds: movement, camera, zoom and ladder climbing keep their own
// names but must still fall silent in a menu. An input added to the character has to be listed
// here as well, or it goes on reading keys while a panel is open.
template <class Visit>
void PlayerControls::ForEachInput(Visit visit) {
    if (auto* input = GetComponent<game::krThirdPersonInput>())
        for (GenericInput* i : {&input->horizontalInput, &input->verticalInput, &input->sprintInput,
                                &input->crouchInput, &input->strafeInput, &input->jumpInput, &input->rollInput,
                                &input->rotateCameraXInput, &input->rotateCameraYInput, &input->cameraZoomInput})
            visit(*i);
    if (auto* melee = GetComponent<game::krMeleeCombatInput>())
        for (GenericInput* i : {&melee->weakAttackInput, &melee->strongAttackInput, &melee->blockInput}) visit(*i);
    if (auto* shooter = GetComponent<game::krShooterMeleeInput>())
        for (GenericInput* i : {&shooter->aimInput, &shooter->shotInput, &shooter->reloadInput,
                                &shooter->switchCameraSideInput, &shooter->scopeViewInput})
            visit(*i);
    if (auto* actions = GetComponent<game::krGenericAction>()) visit(actions->actionInput);
    if (auto* ladders = GetComponent<game::krLadderAction>())
        for (GenericInput* i : {&ladders->enterInput, &ladders->exitInput, &ladders->verticalInput}) visit(*i);
    if (auto* holster = GetComponent<game::krDrawHideShooterWeapons>()) visit(holster->toggleInput);
    if (auto* parachute = GetComponent<platform::character::Parachute>()) visit(parachute->openInput);
}

void PlayerControls::Apply() {
    applied_ = ControlBindings::Version();
    // The keys beside the arrows: the arrows themselves keep moving her.
    engine::InputSystem::SetAxisKeys("Vertical", KeyOf("MoveBack"), KeyOf("MoveForward"), true);
    engine::InputSystem::SetAxisKeys("Horizontal", KeyOf("MoveLeft"), KeyOf("MoveRight"), true);
    ApplyLookSettings(CurrentSettings());

    // The movement inputs of this component get no Bind, as their keys were set on the axes above.
    if (auto* input = GetComponent<game::krThirdPersonInput>()) {
        Bind(input->sprintInput, "Sprint");
        Bind(input->crouchInput, "Crouch");
        Bind(input->strafeInput, "Strafe");
        Bind(input->jumpInput, "Jump");
        Bind(input->rollInput, "Roll");
    }
    if (auto* melee = GetComponent<game::krMeleeCombatInput>()) {
        Bind(melee->weakAttackInput, "Punch");
        Bind(melee->strongAttackInput, "StrongAttack");
        Bind(melee->blockInput, "Block");
    }
    if (auto* shooter = GetComponent<game::krShooterMeleeInput>()) {
        Bind(shooter->aimInput, "Aim");
        Bind(shooter->shotInput, "Shoot");
        Bind(shooter->reloadInput, "Reload");
        Bind(shooter->switchCameraSideInput, "CameraSide");
        Bind(shooter->scopeViewInput, "Scope");
    }
    if (auto* actions = GetComponent<game::krGenericAction>()) Bind(actions->actionInput, "Action");
    if (auto* ladders = GetComponent<game::krLadderAction>()) {
        // Shares its binding with the general action input, so changing "Action" moves both
        // together.
        Bind(ladders->enterInput, "Action");
        Bind(ladders->exitInput, "Roll");  // letting go of a ladder is the roll key, as it always was
    }
    if (auto* holster = GetComponent<game::krDrawHideShooterWeapons>()) Bind(holster->toggleInput, "Holster");
    // Sets the keyboard name alone; the parachute keeps whatever joystick name it already has.
    if (auto* parachute = GetComponent<platform::character::Parachute>())
        parachute->openInput.keyboard = Usable(ControlBindings::Current().Get("Jump", BindingDevice::Keyboard));
}

void PlayerControls::Reflect(engine::TypeBuilder<PlayerControls>& t) {
    t.Base<engine::Behaviour>()
        .Operation("Apply", &PlayerControls::Apply)
        .Property("inputsHeld", [](PlayerControls& c) { return c.inputsHeld_; });
}

}  // namespace game::controls

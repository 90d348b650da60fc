/*
 * Decides once a frame whether the mouse belongs to the camera or to the UI. Observe gathers the
 * facts, ShouldCapture reduces them to one answer without touching the engine, and Update writes
 * that answer to the cursor lock, the mouse movement and the finger simulation together, so the
 * three agree. The hit test set in OnEnable reads the lock that Update wrote.
 */
#include "game/controls/pointer_capture.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "game/controls/binding_reader.h"
#include "game/controls/modal_panel.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/character/controller_interface.h"
#include "platform/dialogs/native_dialogs.h"

namespace game::controls {

// One objection is enough to free the pointer. A default CaptureConditions gives false, since
// playing and focused both start out false.
bool ShouldCapture(const CaptureConditions& c) {
    return c.playing && c.focused && !c.panelOpen && !c.dialogOpen && !c.frozen && !c.touchInUse && !c.freeHeld;
}

CaptureConditions PointerCapture::Observe() {
    CaptureConditions c;
    // The search by tag is repeated only while no player is held. Without a player, or without a
    // controller on it, playing stays false.
    if (!player_) player_ = engine::GameObject::FindWithTag("Player");
    if (engine::GameObject* player = player_.Get())
        if (auto* cc = player->GetComponent<platform::character::IThirdPersonController>()) c.playing = !cc->IsDead();
    c.focused = engine::Application::isFocused();
    c.panelOpen = ModalPanel::AnyOpen();
    c.dialogOpen = platform::dialogs::NativeDialogs::Current() != nullptr ||
                   platform::ads_sdk::AdSimulation::OnScreen().has_value();
    c.frozen = engine::Time::timeScale == 0.0f;
    c.touchInUse = engine::Input::lastDevice() == engine::InputDevice::Touch;
    c.freeHeld = BindingHeld("FreePointer");
    return c;
}

void PointerCapture::OnEnable() {
    engine::InputSystem::SetUiHitTest([](engine::Vector2 pixel) {
        // Tested first, because a locked pointer still has a position, and a widget under it must
        // not claim the click.
        if (engine::Cursor::locked()) return false;
        return ModalPanel::AnyOpen() || engine::EventSystem::RaycastTop(pixel) != nullptr;
    });
}

void PointerCapture::OnDisable() {
    // The hit test was handed to the engine and would go on claiming clicks after this component
    // is disabled.
    engine::InputSystem::SetUiHitTest(nullptr);
    engine::Cursor::lockState = engine::CursorLockMode::None;
    // Movement is switched on here, unlike in Update's free state, where it is off.
    engine::Input::mouseMovementEnabled = true;
    engine::Input::simulateMouseWithTouches = true;
    captured = false;
}

void PointerCapture::Update() {
    captured = ShouldCapture(Observe());
    engine::Cursor::lockState = captured ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
    engine::Input::mouseMovementEnabled = captured;
    // The held pointer rests somewhere on the screen: as a finger it would press the touch control
    // under it (shown when the setting keeps them up) with every punch.
    engine::Input::simulateMouseWithTouches = !captured;
}

void PointerCapture::Reflect(engine::TypeBuilder<PointerCapture>& t) {
    t.Base<engine::Behaviour>().Field("captured", &PointerCapture::captured);
}

}  // namespace game::controls

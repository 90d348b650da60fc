/*
 * Once a frame, Update finds the open menu, gathers its pressable buttons in reading order and
 * moves one selection among them. menu_ and selected_ carry that selection between frames, and a
 * mismatch in either starts it again at the first button. Select and ParkFocus look after the
 * marker, which hangs under the selected button and is taken home before that button is pressed.
 * The button list is built afresh whenever it is needed, so its raw pointers are not kept past the
 * call.
 */
#include "game/controls/pad_menu_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/rect_transform.h"
#include "platform/dialogs/dialog_canvas.h"

namespace game::controls {
namespace {

using engine::KeyCode;

// The menu's pressable buttons in reading order.
std::vector<engine::Button*> ButtonsOf(const engine::GameObject& menu) {
    std::vector<engine::Button*> buttons;
    // The sort below reads each button's RectTransform unchecked, so a button without one has to
    // be dropped here.
    for (engine::Button* b : menu.GetComponentsInChildren<engine::Button>())
        if (b->IsClickable() && b->GetComponent<engine::RectTransform>()) buttons.push_back(b);
    std::stable_sort(buttons.begin(), buttons.end(), [](engine::Button* a, engine::Button* b) {
        const engine::UiRect ra = a->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::UiRect rb = b->GetComponent<engine::RectTransform>()->ScreenRect();
        const float ya = ra.y + ra.height / 2, yb = rb.y + rb.height / 2;
        // Centres at most 4 pixels apart count as one row: 300 and 297 are ordered by their left
        // edges, while 300 and 290 put the one at 300 first.
        if (std::fabs(ya - yb) > 4.0f) return ya > yb;  // pixels from the bottom: higher first
        return ra.x < rb.x;
    });
    return buttons;
}

}  // namespace

engine::GameObject* PadMenuNavigation::OpenMenu() const {
    if (engine::GameObject* dialog = platform::dialogs::DrawnDialog(); dialog && dialog->activeInHierarchy())
        return dialog;
    for (const auto& m : menus)
        if (engine::GameObject* menu = m.Get(); menu && menu->activeInHierarchy()) return menu;
    return nullptr;
}

// Writes only what differs, so Update can call it every frame. With no home recorded yet the
// marker is just hidden where it is.
void PadMenuNavigation::ParkFocus() {
    engine::GameObject* marker = focus.Get();
    if (!marker) return;
    if (marker->activeSelf()) marker->SetActive(false);
    engine::Transform* home = focusHome_.Get();
    if (home && marker->transform().parent() != home) marker->transform().SetParent(home, false);
}

void PadMenuNavigation::Select(engine::Button* button) {
    selected_ = button;
    // The name is settled before the marker is looked at, so it is right even on a screen that has
    // no marker.
    selectedName.clear();
    if (button) {
        // With its parent's name: the Controls page's rows all hold a "Key" and a "Pad".
        if (engine::Transform* parent = button->transform().parent()) selectedName = parent->gameObject().name() + "/";
        selectedName += button->gameObject().name();
    }
    engine::GameObject* marker = focus.Get();
    if (!marker) return;
    if (!button) return ParkFocus();
    marker->transform().SetParent(&button->transform(), false);
    marker->transform().SetAsLastSibling();  // over the caption
    marker->SetActive(true);
}

void PadMenuNavigation::Back(engine::GameObject& menu) {
    if (PauseKey* key = pauseKey.Get()) return key->Press();
    if (backButton.empty()) return;
    for (engine::Button* b : ButtonsOf(menu))
        if (b->gameObject().name() == backButton) {
            ParkFocus();
            b->Press();
            return;
        }
}

void PadMenuNavigation::Update() {
    // The home is noted before any Select can move the marker; taken later, it would be a button
    // instead.
    if (engine::GameObject* marker = focus.Get(); marker && !focusHome_.Get())
        focusHome_ = marker->transform().parent();
    engine::GameObject* menu = OpenMenu();
    if (!menu) {
        if (selected_ || !selectedName.empty()) Select(nullptr);
        ParkFocus();
        // Forgetting the menu makes the same one count as new when it opens again, so it starts at
        // its first button.
        menu_ = nullptr;
        return;
    }
    if (engine::Input::lastDevice() != engine::InputDevice::Gamepad) {
        // Hidden, not forgotten: back on the pad the player goes on from the same button.
        ParkFocus();
        return;
    }
    const ControlsPage* waiting = page.Get();
    if (waiting && (waiting->listening || waiting->boundThisFrame())) return;

    const std::vector<engine::Button*> buttons = ButtonsOf(*menu);
    auto at = std::find(buttons.begin(), buttons.end(), selected_.Get());
    // This also catches a selected button that has gone or can no longer be pressed, and an empty
    // menu. Past this block the list has at least one button, so the modulo below never divides by
    // zero.
    if (menu != menu_.Get() || at == buttons.end()) {
        menu_ = menu;
        Select(buttons.empty() ? nullptr : buttons.front());
        // A stick already pushed when the menu opens has to come back to the middle before it
        // steps.
        stickHeld_ = std::fabs(engine::Input::GetAxisRaw("Vertical")) > 0.5f;
        return;
    }
    if (engine::GameObject* marker = focus.Get(); marker && !marker->activeSelf()) Select(selected_.Get());

    const float stick = engine::Input::GetAxisRaw("Vertical");
    // One push is one step: readings of 0.2, 0.8, 0.9 and 0.3 step at 0.8 alone. The old
    // stickHeld_ must be read before the next line replaces it.
    const bool stickPushed = std::fabs(stick) > 0.5f && !stickHeld_;
    stickHeld_ = std::fabs(stick) > 0.5f;
    const bool back = engine::Input::GetKeyDown(KeyCode::JoystickButton11) ||
                      engine::Input::GetKeyDown(KeyCode::JoystickButton13) || (stickPushed && stick > 0);
    const bool forward = engine::Input::GetKeyDown(KeyCode::JoystickButton12) ||
                         engine::Input::GetKeyDown(KeyCode::JoystickButton14) || (stickPushed && stick < 0);
    const std::size_t i = static_cast<std::size_t>(at - buttons.begin());
    if (forward) Select(buttons[(i + 1) % buttons.size()]);
    else if (back) Select(buttons[(i + buttons.size() - 1) % buttons.size()]);

    if (engine::Input::GetKeyDown(KeyCode::JoystickButton0)) {
        // Read again from selected_, so a step and a press in the same frame press the button just
        // stepped to.
        if (engine::Button* b = selected_.Get()) {
            // The press may close the menu the marker sits in (a dialog that is answered).
            ParkFocus();
            b->Press();
        }
    } else if (engine::Input::GetKeyDown(KeyCode::JoystickButton1)) {
        Back(*menu);
    }
}

void PadMenuNavigation::Reflect(engine::TypeBuilder<PadMenuNavigation>& t) {
    t.Base<engine::Behaviour>()
        .Field("focus", &PadMenuNavigation::focus)
        .Field("page", &PadMenuNavigation::page)
        .Field("backButton", &PadMenuNavigation::backButton)
        .Field("selectedName", &PadMenuNavigation::selectedName);
}

}  // namespace game::controls

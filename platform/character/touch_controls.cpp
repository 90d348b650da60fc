/*
 * Follows single fingers for on-screen widgets and builds the standard set of those widgets. Track
 * is a small state machine run once per frame per widget: with no finger it looks for a new touch
 * that lands on the widget, and with one it follows that id until it ends or disappears. Hit
 * testing goes through the UI raycast, so drawing order decides which of two overlapping widgets
 * gets a finger. BuildTouchControls therefore depends on the order in which it creates its
 * children.
 */
#include "platform/character/touch_controls.h"

#include <cmath>
#include <string>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/character/touch_button.h"
#include "platform/character/touch_joystick.h"
#include "platform/character/touch_look_pad.h"

namespace platform::character {
namespace {

// A cancelled touch counts as lifted, so a touch the system interrupts still releases its widget.
bool Lifted(engine::TouchPhase p) { return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled; }

// Whether a finger landing at PIXEL belongs to WIDGET rather than to UI drawn over it.
bool Reaches(const engine::GameObject& widget, engine::Vector2 pixel) {
    const engine::GameObject* top = engine::EventSystem::RaycastTop(pixel);
    return !top || top == &widget || top->transform().IsChildOf(widget.transform());
}

}  // namespace

TouchFinger::Phase TouchFinger::Track(const engine::GameObject& widget, const engine::RectTransform& area) {
    const int count = engine::Input::touchCount();
    // While a finger is owned, other touches are ignored and neither the rectangle nor the raycast
    // is consulted, which lets the finger drift off the widget. Both release paths return at once,
    // so a new finger can be taken at the next Track at the earliest.
    if (fingerId_ >= 0) {
        for (int i = 0; i < count; ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            if (t.fingerId != fingerId_) continue;
            // Must come before position_ is overwritten. From (100, 50) to (108, 47) gives (8,
            // -3); the frame of the lift still reports its last movement.
            delta_ = t.position - position_;
            position_ = t.position;
            if (Lifted(t.phase)) {
                fingerId_ = -1;
                return Phase::Released;
            }
            return Phase::Held;
        }
        // The finger went without an end (the input was reset): as good as lifted.
        fingerId_ = -1;
        delta_ = {};
        return Phase::Released;
    }
    const engine::UiRect rect = area.ScreenRect();
    for (int i = 0; i < count; ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        // Only a touch in its Began phase qualifies, so a finger that slides in from outside is
        // never picked up. The cheap rectangle test also spares a raycast for touches elsewhere.
        if (t.phase != engine::TouchPhase::Began || !rect.Contains(t.position.x, t.position.y)) continue;
        if (!Reaches(widget, t.position)) continue;
        fingerId_ = t.fingerId;
        start_ = position_ = t.position;
        delta_ = {};
        return Phase::Pressed;
    }
    return Phase::None;
}

float CanvasScaleOf(const engine::GameObject& widget) {
    const engine::Canvas* canvas = widget.GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Zero, negative, infinite or NaN scales become 1, so callers can divide by the result.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

namespace {

engine::RectTransform* Rect(engine::GameObject& go) {
    engine::RectTransform* r = go.GetComponent<engine::RectTransform>();
    return r ? r : go.AddComponent<engine::RectTransform>();
}

engine::Image* Disc(engine::GameObject& go, float alpha) {
    engine::Image* image = go.AddComponent<engine::Image>();
    image->color = engine::Color{1, 1, 1, alpha};
    return image;
}

void Label(engine::GameObject& parent, const std::string& text) {
    engine::GameObject* go = engine::GameObject::Create("Label", &parent.transform());
    Rect(*go)->Stretch(4);
    engine::Text* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = 16;
    label->color = engine::Color{0, 0, 0, 0.85f};
    label->raycastTarget = false;  // presses belong to the button, not its caption
}

}  // namespace

engine::GameObject* BuildTouchControls(engine::Transform& canvasParent) {
    NS_ASSERT(canvasParent.gameObject().GetComponentInParent<engine::Canvas>(),
              "BuildTouchControls: '" + canvasParent.gameObject().name() +
                  "' is under no Canvas; the controls will not line up with the screen");

    engine::GameObject* root = engine::GameObject::Create("TouchControls", &canvasParent);
    Rect(*root)->Stretch();

    // First, so every button is drawn over it and takes its own presses.
    engine::GameObject* look = engine::GameObject::Create("LookPad", &root->transform());
    engine::RectTransform* lookRect = Rect(*look);
    // The anchors span the right half of the parent and a zero sizeDelta adds nothing to it, so
    // the pad follows any screen size: on a root 1920 units wide it covers x from 960 to 1920.
    lookRect->anchorMin = {0.5f, 0.0f};
    lookRect->anchorMax = {1.0f, 1.0f};
    lookRect->pivot = {0.5f, 0.5f};
    lookRect->anchoredPosition = {0, 0};
    lookRect->sizeDelta = {0, 0};
    look->AddComponent<TouchLookPad>();

    engine::GameObject* stick = engine::GameObject::Create("Joystick", &root->transform());
    Rect(*stick)->Place({0, 0}, {260, 260}, {40, 40});
    Disc(*stick, 0.25f);
    engine::GameObject* knob = engine::GameObject::Create("Knob", &stick->transform());
    engine::RectTransform* knobRect = Rect(*knob);
    knobRect->Place({0.5f, 0.5f}, {110, 110});
    Disc(*knob, 0.6f)->raycastTarget = false;
    TouchJoystick* joystick = stick->AddComponent<TouchJoystick>();
    joystick->knob = knobRect;

    // Bottom-right grid, the most used nearest the thumb's corner.
    const char* const rows[][4] = {{"Jump", "Roll", "Crouch", "Sprint"},
                                   {"Shoot", "Aim", "WeakAttack", "Reload"},
                                   {"Action", "Scope", "CameraSide", nullptr}};
    // Steps run from one button to the next, so 125 - 110 leaves a gap of 15 units between
    // neighbours.
    constexpr float kSize = 110.0f, kStep = 125.0f, kMargin = 40.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const char* name = rows[r][c];
            // The empty last cell of the top row makes eleven buttons out of twelve cells.
            if (!name) continue;
            engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
            // Columns run leftwards from the right edge and rows upwards from the bottom. Jump (r
            // 0, c 0) gets (-40, 40), and Aim (r 1, c 1) gets (-165, 165).
            Rect(*go)->Place({1, 0}, {kSize, kSize}, {-(kMargin + c * kStep), kMargin + r * kStep});
            Disc(*go, 0.35f);
            // TouchButton does nothing but warn while its control name is empty, so the name is
            // set as soon as the component exists.
            go->AddComponent<TouchButton>()->controlName = name;
            Label(*go, name);
        }
    return root;
}

}  // namespace platform::character

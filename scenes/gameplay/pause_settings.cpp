/*
 * Adds three graphics quality buttons and a sound button to a panel, binding each to a GameManager
 * method by name. The check marks are stored straight into the manager's own fields as the buttons
 * are made.
 */
#include "scenes/gameplay/pause_settings.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/flow/session/game_manager.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;

// A settings button with its check mark in the top right corner.
engine::Button* CheckedButton(GameObject& panel, const char* name, const char* text, engine::Vector2 size,
                              engine::Vector2 offset, engine::Ref<GameObject>& check) {
    engine::Button* button = MakeButton(panel, name, text, {0.5f, 0.5f}, size, offset, palette::kViolet);
    GameObject* mark = Widget(button->gameObject(), "Check", {1.0f, 1.0f}, {24, 24}, {-6, -6});
    // The mark lies over the button's corner, so it must not catch the pointer itself.
    Panel(*mark, palette::kCyan)->raycastTarget = false;
    check = mark;
    return button;
}

}  // namespace

void BuildPauseSettings(GameObject& pausePanel, GameManager& manager) {
    Label(pausePanel, "GraphicsLabel", "Graphics", {500, 36}, {0, -130}, 24);
    struct Quality {
        const char* name;
        const char* text;
        float x;
        // A reference, so that CheckedButton fills the manager's field and not a copy.
        engine::Ref<GameObject>& check;
    };
    const Quality qualities[] = {{"LowButton", "Low", -190, manager.lowGraphicCheck},
                                 {"MediumButton", "Medium", 0, manager.medGraphicCheck},
                                 {"HighButton", "High", 190, manager.highGraphicCheck}};
    // Counts along with the rows, so their order sets the value each button sends: Low 0, Medium
    // 1, High 2.
    int level = 0;
    for (const Quality& q : qualities) {
        // This call also sets q.check, so it has to come before the mark is switched below.
        Bind(*CheckedButton(pausePanel, q.name, q.text, {170, 52}, {q.x, -175}, q.check), manager,
             "GraphicQualitySelection", level);
        // The quality in force (the menu applied the saved one) is the one marked.
        q.check->SetActive(engine::QualitySettings::qualityLevel == level);
        ++level;
    }
    Bind(*CheckedButton(pausePanel, "SoundButton", "Sound", {220, 52}, {0, -235}, manager.soundCheckImage), manager,
         "SoundOnOff");
}

}  // namespace game::scenes

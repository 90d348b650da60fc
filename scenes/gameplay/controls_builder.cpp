#include "scenes/gameplay/controls_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/controls/control_bindings.h"
#include "game/controls/controls_page.h"
#include "game/controls/modal_panel.h"
#include "game/controls/opening_click_guard.h"
#include "game/controls/pad_menu_navigation.h"
#include "game/controls/pause_key.h"
#include "game/flow/hud/ui_manager.h"
#include "scenes/pad_menus_builder.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using game::controls::ControlsPage;

// The page holds in the shortest canvas the game is played in, 2560x1080's 623 units: title,
// status line and column headers hang from the top, the rows under them, the two look speeds and
// a row of buttons (invert, touch, reset, back) stand on the bottom edge, and 14 rows end clear of
// the look speeds (116 + 14 x 26 - 4 = 476 from the top, 147 from the bottom; the speeds reach 136).
constexpr float kRowHeight = 26.0f;
constexpr float kRowsTop = 116.0f;  // below the top edge, where the first row starts
constexpr int kRowsPerColumn = 14;
constexpr float kSettingsY = 92.0f, kButtonsY = 30.0f;  // above the bottom edge

// A label hanging TOP units below its parent's top edge.
engine::Text* TopLabel(GameObject& parent, const std::string& name, const std::string& text, engine::Vector2 size,
                       float x, float top, int fontSize, engine::Color color = palette::kText, bool bold = false) {
    engine::Text* label = Label(parent, name, text, size, {}, fontSize, color, bold);
    label->GetComponent<engine::RectTransform>()->Place({0.5f, 1}, size, {x, -top});
    return label;
}

void MarkModal(GameObject* panel) {
    if (panel && !panel->GetComponent<game::controls::ModalPanel>()) panel->AddComponent<game::controls::ModalPanel>();
}

GameObject* Child(GameObject& parent, const char* name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::Text* CaptionOf(engine::Button& button, int fontSize = 0) {
    engine::Transform* label = button.transform().Find("Label");
    engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (text && fontSize > 0) text->fontSize = fontSize;
    return text;
}

// One list of rows in two columns, under its column headers; VEHICLES picks the actions used only
// at the wheel (or the helicopter's controls) or those on foot.
GameObject* BuildRows(GameObject& page, ControlsPage& logic, const char* name, bool vehicles) {
    GameObject* rows = Fill(page, name);
    int index = 0;
    for (const game::controls::ActionInfo& action : game::controls::Actions()) {
        if (ControlsPage::IsVehicleAction(action) != vehicles) continue;
        const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
        ++index;
        const float x = column == 0 ? -310.0f : 310.0f;
        GameObject* line = Widget(*rows, std::string(action.id), {0.5f, 1}, {600, kRowHeight - 4},
                                  {x, -kRowsTop - kRowHeight * static_cast<float>(row)});
        Label(*line, "Label", std::string(action.label), {250, kRowHeight - 4}, {-170, 0}, 17);
        engine::Button* key = MakeButton(*line, "Key", "", {0.5f, 0.5f}, {160, kRowHeight - 6}, {50, 0},
                                         palette::kViolet);
        engine::Button* pad = MakeButton(*line, "Pad", "", {0.5f, 0.5f}, {160, kRowHeight - 6}, {220, 0},
                                         palette::kPanel);
        const std::string id(action.id);
        engine::Ref<ControlsPage> handle(&logic);
        key->AddListener([handle, id] {
            if (ControlsPage* p = handle.Get()) p->Listen(id, false);
        });
        if (action.padFixed) pad->interactable = false;
        else
            pad->AddListener([handle, id] {
                if (ControlsPage* p = handle.Get()) p->Listen(id, true);
            });
        logic.rows.push_back({id, CaptionOf(*key, 15), CaptionOf(*pad, 15)});
    }
    NS_ASSERT(index <= 2 * kRowsPerColumn, std::string("Controls page: too many actions for '") + name + "'");
    for (float x : {-310.0f, 310.0f}) {
        TopLabel(*rows, "KeyboardHeader", "Keyboard / mouse", {220, 26}, x + 50, 88, 16, palette::kCyan, true);
        TopLabel(*rows, "PadHeader", "Game pad", {170, 26}, x + 220, 88, 16, palette::kCyan, true);
    }
    return rows;
}

void BuildRows(GameObject& page, ControlsPage& logic) {
    logic.footRows = BuildRows(page, logic, "Rows", false);
    logic.vehicleRows = BuildRows(page, logic, "VehicleRows", true);
    logic.vehicleRows->SetActive(false);
    // At the end of the bottom row, after Back: last in reading order, so a pad still opens the
    // page on the first action.
    engine::Button* tab = MakeButton(page, "VehiclesTab", "Vehicles", {0.5f, 0}, {140, 48}, {560, kButtonsY},
                                     palette::kPanel);
    Bind(*tab, logic, "ToggleVehicleControls");
    logic.tabText = CaptionOf(*tab);
}

// A look speed: its title, "-", the value and "+"; returns the value's text.
engine::Text* SensitivityRow(GameObject& page, ControlsPage& logic, const char* name, const char* title, float x,
                             const std::string& operation) {
    GameObject* row = Widget(page, name, {0.5f, 0}, {420, 44}, {x, kSettingsY});
    Label(*row, "Title", title, {200, 40}, {-100, 0}, 18);
    Bind(*MakeButton(*row, "Down", "-", {0.5f, 0.5f}, {44, 40}, {40, 0}, palette::kPanel), logic, operation + "Down");
    engine::Text* value = Label(*row, "Value", "1.0", {70, 40}, {100, 0}, 20, palette::kText, true);
    Bind(*MakeButton(*row, "Up", "+", {0.5f, 0.5f}, {44, 40}, {160, 0}, palette::kPanel), logic, operation + "Up");
    return value;
}

void BuildSettings(GameObject& page, ControlsPage& logic) {
    logic.sensitivityText = SensitivityRow(page, logic, "Sensitivity", "Mouse sensitivity", -330, "Sensitivity");
    logic.stickSensitivityText = SensitivityRow(page, logic, "StickSensitivity", "Stick sensitivity", 170,
                                                "StickSensitivity");

    engine::Button* invert = MakeButton(page, "InvertButton", "", {0.5f, 0}, {240, 44}, {-460, kButtonsY},
                                        palette::kPanel);
    Bind(*invert, logic, "ToggleInvertY");
    logic.invertText = CaptionOf(*invert);
    engine::Button* touch = MakeButton(page, "TouchButton", "", {0.5f, 0}, {280, 44}, {-180, kButtonsY},
                                       palette::kPanel);
    Bind(*touch, logic, "ToggleTouchControls");
    logic.touchText = CaptionOf(*touch);

    Bind(*MakeButton(page, "ResetButton", "Reset to defaults", {0.5f, 0}, {260, 48}, {125, kButtonsY}), logic,
         "ResetToDefaults");
    Bind(*MakeButton(page, "BackButton", "Back", {0.5f, 0}, {200, 48}, {380, kButtonsY}, palette::kViolet), logic,
         "Close");
    logic.statusText = TopLabel(page, "Status", "", {600, 28}, 0, 58, 16);
}

}  // namespace

void BuildGameplayControls(GameObject& hud) {
    auto* pauseKey = hud.AddComponent<game::controls::PauseKey>();
    if (UIManager* ui = hud.GetComponent<UIManager>()) {
        MarkModal(ui->mobilePanel.Get());
        MarkModal(ui->weaponPanel.Get());
    }
    for (const char* name : {"PausePanel", "WastedPanel", "FailPanel", "MissionCompletePanel", "LoadingPanel"})
        MarkModal(Child(hud, name));
    // The two that open by themselves while she may still be clicking.
    for (const char* name : {"FailPanel", "MissionCompletePanel"})
        if (GameObject* panel = Child(hud, name)) panel->AddComponent<game::controls::OpeningClickGuard>();

    GameObject* pause = Child(hud, "PausePanel");
    if (!pause) return;
    // In the pause panel's column, between Restart and Home; the page comes after it, so it is
    // drawn over them all.
    engine::Button* open = MakeButton(*pause, "ControlsButton", "Controls", {0.5f, 0.5f}, {260, 52}, {0, -20},
                                      palette::kViolet);
    GameObject* page = Fill(*pause, "ControlsPage");
    Panel(*page, palette::kNight);
    TopLabel(*page, "Title", "CONTROLS", {500, 52}, 0, 6, 40, palette::kText, true);
    auto* logic = page->AddComponent<ControlsPage>();
    BuildRows(*page, *logic);
    BuildSettings(*page, *logic);
    pauseKey->page = logic;
    page->SetActive(false);
    Bind(*open, *logic, "Open");

    std::vector<engine::Ref<GameObject>> menus{page};
    for (const char* name : {"PausePanel", "FailPanel", "MissionCompletePanel"}) menus.emplace_back(Child(hud, name));
    if (UIManager* ui = hud.GetComponent<UIManager>()) {
        menus.push_back(ui->mobilePanel);
        menus.push_back(ui->weaponPanel);
    }
    auto* pad = AddPadMenus(hud, std::move(menus));
    pad->page = logic;
    pad->pauseKey = pauseKey;
}

}  // namespace game::scenes

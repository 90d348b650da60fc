#pragma once
// ControlsPage: the pause panel's Controls page. It lists every action with its keyboard-and-mouse
// binding and its game-pad binding; pressing one of them waits for the next key, mouse button or
// pad button (a trigger too), binds it (swapping with an action that clashes), saves and applies it
// at once. Escape while waiting cancels; Escape otherwise closes the page. Beside the list: mouse and
// stick (right stick and touch look pad) sensitivity down and up, inverted look, touch controls always shown, and "Reset to defaults".
// The actions on foot and those at the wheel or the helicopter's controls are two lists, one shown
// at a time; the tab at the top right swaps them ("Vehicles" / "On foot").
// Everything is saved as it changes (control_prefs.h).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/controls/control_bindings.h"

namespace game::controls {

class ControlsPage : public engine::Behaviour {
public:
    struct Row {
        std::string action;
        engine::Ref<engine::Text> keyboard;
        engine::Ref<engine::Text> gamepad;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Text> sensitivityText;
    engine::Ref<engine::Text> stickSensitivityText;
    engine::Ref<engine::Text> invertText;
    engine::Ref<engine::Text> touchText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::GameObject> footRows;
    engine::Ref<engine::GameObject> vehicleRows;
    engine::Ref<engine::Text> tabText;
    bool showingVehicles = false;

    bool listening = false;
    std::string listeningAction;
    bool listeningPad = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Open();
    void Close();
    // Escape: stops waiting for a key, else closes the page. False when the page is not open.
    bool Back();
    void Listen(std::string action, bool pad);
    void ResetToDefaults();
    void SensitivityDown();
    void SensitivityUp();
    void StickSensitivityDown();
    void StickSensitivityUp();
    void ToggleInvertY();
    void ToggleTouchControls();
    // Shows the other list of actions.
    void ToggleVehicleControls();

    // Whether ACTION is used only in a vehicle (it is listed on the vehicle page).
    static bool IsVehicleAction(const ActionInfo& action);

    // Whether a key was bound this frame: that press is the page's, not the pause key's.
    bool boundThisFrame() const;

    static void Reflect(engine::TypeBuilder<ControlsPage>& t);

private:
    void Refresh();
    void Bind(const std::string& name);
    void ChangeSettings();
    int listenFrame_ = -1;
    int boundFrame_ = -1;
};

}  // namespace game::controls

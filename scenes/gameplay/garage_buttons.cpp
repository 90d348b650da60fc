/*
 * Lays out the phone's vehicle buttons from the code table and routes their presses. The
 * garage-list index ties it together: it names the button, is captured by its listener and is its
 * position in the returned list. That list goes into GarageButtonsHandOver, whose Awake passes it
 * to the scene's unlock managers. A press looks up its manager only when it happens, so the
 * buttons can be built before any manager exists.
 */
#include "scenes/gameplay/garage_buttons.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/customization_manager.h"
#include "game/flow/session/game_manager.h"
#include "scenes/gameplay/lock_overlay.h"
#include "scenes/ui_builder.h"

namespace game::scenes {

namespace {

// Three across and up to six down fit between the panel's title and the phone's bottom buttons.
constexpr int kColumns = 3;
constexpr int kRows = 6;
constexpr engine::Vector2 kButtonSize{116, 42};
constexpr float kStepX = 120, kStepY = 48;
constexpr float kGarageFirstRowY = 102;
constexpr int kCaptionSize = 14;

// The first manager found takes the press and ends the search; the code after the loop runs only
// when there is none.
void PressGarageButton(int k, const engine::Ref<engine::GameObject>& self) {
    for (CustomizationManager* unlocks : engine::FindObjectsOfType<CustomizationManager>()) {
        unlocks->CarButton(k);
        return;
    }
    // The lock state is read from the overlay at press time, so a button whose overlay has since
    // been hidden counts as unlocked.
    const bool locked = self && self->transform().childCount() > 1 &&
                        self->transform().GetChild(1)->gameObject().activeSelf();
    if (locked) {
        engine::Debug::LogWarning("Garage: no CustomizationManager to unlock vehicle " + std::to_string(k));
        return;
    }
    if (GameManager* manager = GameManager::instance.Get()) manager->SelectCar(k);
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> BuildGarageButtons(UIManager& ui, const VehicleCodeTable& table) {
    // Indexed by the numeric value of an entry's panel, so the order here must match that
    // enumeration.
    const std::array<engine::GameObject*, 6> panels{ui.carsPanel.Get(),       ui.bikesPanel.Get(),
                                                    ui.jeepsPanel.Get(),      ui.tractorPanel.Get(),
                                                    ui.helicopterPanel.Get(), ui.othersPanel.Get()};
    std::array<int, 6> used{};
    std::vector<engine::Ref<engine::GameObject>> buttons;
    for (std::size_t k = 0; k < table.garage.size(); ++k) {
        const GarageEntry& entry = table.garage[k];
        const auto p = static_cast<std::size_t>(entry.panel);
        engine::GameObject* panel = panels[p];
        const int slot = used[p];
        // A panel holds 3 * 6 = 18 buttons, slots 0 to 17; a nineteenth entry is skipped with a
        // warning.
        if (!panel || slot >= kColumns * kRows) {
            engine::Debug::LogWarning("Garage: no room for button " + std::to_string(k) + " (code " + entry.code +
                                      ") in the " + std::string(kGaragePanelNames[p]) + " panel");
            // The empty entry keeps later buttons at their garage-list index.
            buttons.emplace_back(nullptr);
            continue;
        }
        ++used[p];
        const VehicleCode* code = table.Find(entry.code);
        // Slot 4 is column 1, row 1: x = 120 * (1 - 1) = 0, y = 102 - 48 = 54.
        const engine::Vector2 at{kStepX * static_cast<float>(slot % kColumns - 1),
                                 kGarageFirstRowY - kStepY * static_cast<float>(slot / kColumns)};
        engine::Button* button = MakeButton(*panel, "Vehicle" + std::to_string(k), code ? code->name : entry.code,
                                            {0.5f, 0.5f}, kButtonSize, at, palette::kViolet);
        if (engine::Transform* caption = button->transform().Find("Label"))
            caption->gameObject().GetComponent<engine::Text>()->fontSize = kCaptionSize;
        AddLockOverlay(button->gameObject(), entry.locked);
        engine::Ref<engine::GameObject> self = &button->gameObject();
        const int index = static_cast<int>(k);
        button->AddListener([index, self] { PressGarageButton(index, self); });
        buttons.push_back(self);
    }
    return buttons;
}

// Runs once, so `buttons` must be filled before the scene wakes.
void GarageButtonsHandOver::Awake() {
    for (CustomizationManager* unlocks : engine::FindObjectsOfType<CustomizationManager>(true))
        unlocks->carButton = buttons;
}

void GarageButtonsHandOver::Reflect(engine::TypeBuilder<GarageButtonsHandOver>& t) {
    t.Base<engine::Behaviour>().Field("buttons", &GarageButtonsHandOver::buttons);
}

}  // namespace game::scenes

/*
 * Creates the CustomizationManager, gives it and the session the same wardrobe lists from the
 * player's model, and binds the phone's and weapon panel's buttons to the manager. Two tables of
 * pointers to members drive the loops: a wardrobe row or weapon row names the array to fill and
 * the operation its buttons call, and the button's position becomes the operation's argument.
 * Buttons are looked up by path in the HUD, so the phone and weapon panel must be built before
 * BuildCustomization runs. A button that is not found leaves a null entry, which keeps later
 * positions equal to their indices.
 */
#include "scenes/gameplay/customization_wiring.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/economy/customization_manager.h"
#include "game/flow/session/game_manager.h"
#include "scenes/gameplay/hud_builder.h"
#include "scenes/gameplay/weapon_panel_builder.h"
#include "scenes/player/female_model_component.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using Objects = CustomizationManager::Objects;

// The phone's slot panels (in hud::kWardrobePanels order) with the model's slot, the manager's
// button array and the operation button k presses.
struct WardrobeWiring {
    WardrobeSlot slot;
    Objects CustomizationManager::*items;
    // The session's list for the same slot, filled beside the manager's so both dress from the
    // same garments.
    Objects GameManager::*worn;
    Objects CustomizationManager::*buttons;
    // Passed to Bind as text, so a misspelling here is not caught by the compiler.
    const char* operation;
};
// Rows pair with hud::kWardrobePanels by position alone: swapping two of them would bind one
// panel's buttons to another slot's operation. The names keep the classes' own irregular
// spellings, such as pents beside pants.
const WardrobeWiring kWardrobeWiring[] = {
    {WardrobeSlot::Shirt, &CustomizationManager::shirts, &GameManager::shirts, &CustomizationManager::shirtButton,
     "ShirtButton"},
    {WardrobeSlot::Pants, &CustomizationManager::pants, &GameManager::pents, &CustomizationManager::pantButton,
     "PantButton"},
    {WardrobeSlot::Cap, &CustomizationManager::caps, &GameManager::caps, &CustomizationManager::capButton, "CapButton"},
    {WardrobeSlot::Hair, &CustomizationManager::hairs, &GameManager::hairs, &CustomizationManager::hairButton,
     "HairButtons"},
    {WardrobeSlot::Shoes, &CustomizationManager::shoes, &GameManager::shoes, &CustomizationManager::shoeButton,
     "ShoesButtons"},
    {WardrobeSlot::Watch, &CustomizationManager::watches, &GameManager::watches, &CustomizationManager::watcheButton,
     "WatchesButtons"},
    {WardrobeSlot::Mask, &CustomizationManager::masks, &GameManager::masks, &CustomizationManager::maskButton,
     "MasksButtons"},
    {WardrobeSlot::Glasses, &CustomizationManager::glasses, &GameManager::glasses, &CustomizationManager::glassesButton,
     "GlassesButton"},
    {WardrobeSlot::Gloves, &CustomizationManager::gloves, &GameManager::gloves, &CustomizationManager::gloveButton,
     "GlovesButtons"},
    {WardrobeSlot::Helmet, &CustomizationManager::helmets, &GameManager::helmets, &CustomizationManager::helmetButton,
     "HelmetButtons"},
    {WardrobeSlot::Bag, &CustomizationManager::bags, &GameManager::bags, &CustomizationManager::bagButton,
     "BagButtons"},
};
// Compares the counts only; a wrong order still compiles.
static_assert(std::size(kWardrobeWiring) == hud::kWardrobePanels.size());

// The weapon panel's rows, in WeaponRow order, with the manager's array and operation.
struct WeaponWiring {
    Objects CustomizationManager::*buttons;
    const char* operation;
};
// Indexed by the WeaponRow value. With fewer entries than kWeaponRowCount this would still compile
// and leave null member pointers at the end, so a new weapon row needs its entry here too.
const WeaponWiring kWeaponWiring[kWeaponRowCount] = {
    {&CustomizationManager::pistolButton, "PistolAdButton"},
    {&CustomizationManager::rifelButton, "RifelAdButton"},
    {&CustomizationManager::sniperGunButton, "SniperGunAdButton"},
    {&CustomizationManager::rpgButton, "RPG_AdButton"},
    {&CustomizationManager::meleeButton, "MeleeWeaponAdButton"},
};

// PATH is child names joined by slashes, starting below ROOT. A miss is logged and returned as
// null, so the caller can go on with the remaining buttons.
GameObject* FindIn(GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform().Find(path);
    if (!found) engine::Debug::LogWarning("Customization: no '" + path + "' under " + root.name());
    return found ? &found->gameObject() : nullptr;
}

// Depth-first search that tests ROOT itself before its children and stops at the first match, for
// an object whose depth in the hierarchy is not fixed. It stays silent on a miss, unlike FindIn.
GameObject* FindByName(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root.gameObject();
    for (engine::Transform* child : root.children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

// An object without a Button stays in the manager's array but gets no listener.
void BindButton(GameObject& button, CustomizationManager& unlocks, const char* operation, int index) {
    if (auto* b = button.GetComponent<engine::Button>()) Bind(*b, unlocks, operation, index);
}

}  // namespace

// Returns a manager even when the player has no FemaleModel: the buttons are still bound, while
// the garment lists are left unfilled.
CustomizationManager* BuildCustomization(GameObject& hud, GameObject& player, GameManager& session) {
    auto* unlocks = GameObject::Create("CustomizationManager")->AddComponent<CustomizationManager>();
    auto* model = player.GetComponent<FemaleModel>();
    if (!model) engine::Debug::LogWarning("Customization: the player has no wardrobe; the phone dresses nothing");
    // Null when the model has no such mesh; manager and session then both hold null.
    GameObject* legs = FindByName(player.transform(), "LegsMesh");
    unlocks->legsMesh = legs;
    session.femaleLegsMesh = legs;
    if (model) session.capHairs = model->capHairs;

    // The index s selects both the wiring row and the phone panel, which is why the two arrays
    // must agree in order.
    for (std::size_t s = 0; s < std::size(kWardrobeWiring); ++s) {
        const WardrobeWiring& w = kWardrobeWiring[s];
        if (model) {
            unlocks->*w.items = model->Slot(w.slot);
            session.*w.worn = model->Slot(w.slot);
        }
        const std::string panel = "Phone/" + std::string(hud::kWardrobePanels[s].panel);
        for (int k = 0; k < hud::kWardrobeItemCount; ++k) {
            // Pushed even when null, so entry k is always Item k. For the shirt row, k = 2 looks
            // up Item2 under that row's panel, stores it as shirtButton[2] and binds ShirtButton
            // with index 2.
            GameObject* button = FindIn(hud, panel + "/Item" + std::to_string(k));
            (unlocks->*w.buttons).push_back(button);
            if (button) BindButton(*button, *unlocks, w.operation, k);
        }
    }
    // Gloves, masks and watches are put on at start without the others of the slot taken off:
    // the scene starts with none of them worn, so the saved one is worn alone.
    if (model)
        for (WardrobeSlot bare : {WardrobeSlot::Gloves, WardrobeSlot::Mask, WardrobeSlot::Watch})
            for (const engine::Ref<GameObject>& item : model->Slot(bare))
                if (item) item->SetActive(false);

    // There is one jet-pack button, so its operation is bound without an index.
    if (GameObject* jet = FindIn(hud, "Phone/HomePanel/JetPackButton")) {
        unlocks->jetButton = jet;
        if (auto* b = jet->GetComponent<engine::Button>()) Bind(*b, *unlocks, "JetButton");
    }

    for (int r = 0; r < kWeaponRowCount; ++r) {
        const WeaponWiring& w = kWeaponWiring[r];
        for (int i = 0; i < kVariantsPerRow; ++i) {
            // The button's name comes from WeaponButtonName, so row and variant alone decide which
            // one is found. With r = 1, variant 2 lands in rifelButton[2] and calls RifelAdButton
            // with 2.
            GameObject* button = FindIn(hud, "WeaponPanel/" + WeaponButtonName(static_cast<WeaponRow>(r), i));
            (unlocks->*w.buttons).push_back(button);
            if (button) BindButton(*button, *unlocks, w.operation, i);
        }
    }
    return unlocks;
}

}  // namespace game::scenes

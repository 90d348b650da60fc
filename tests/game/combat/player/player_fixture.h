#pragma once
// The shared character scene (tests/support/character_scene.h) with its 40 m ground, and the
// game's player as the scenes build it: the 1.8 m capsule on a dynamic body, a humanoid rig with
// the package's animator controller, the game's controller, input and ladder chains, the melee
// and shooter managers and an inventory that builds the game's guns. A HUD object carries the
// equip area with three empty slots.
//
// Touch controls are the input used here: a touch button's name is the binding's "mobile" name
// ("Aim", "Shoot", "WeakAttack", "Action" ...), which keeps a test's presses apart even where the
// keyboard shares a key between two bindings.

#include <cstdlib>
#include <string>
#include <type_traits>

#include "game/combat/player/player_chains.h"
#include "platform/character/character_animator_controller.h"
#include "platform/character/equip_area.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/weapon_prefabs.h"
#include "tests/support/character_scene.h"

namespace game::testing {

namespace pc = platform::character;

class PlayerScene : public pc::testing::CharacterSceneTest {
protected:
    PlayerScene() { Ground(); }

    // The player standing at FEET, started and settled on the ground. EXTRA components are added
    // in the same construction batch, after the chains (so the motor finds them when it starts).
    template <class Input = krShooterMeleeInput, class... Extra>
    krThirdPersonController* MakePlayer(const engine::Vector3& feet = {0, 0, 0}) {
        runtime->BeginBatch();
        hud = engine::GameObject::Create("HUD");
        area = hud->AddComponent<pc::EquipArea>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i), &hud->transform());
            area->equipSlots.push_back(slot->AddComponent<pc::ItemSlot>());
        }

        playerObject = CapsuleObject("Player", "Player", pc::kPlayerLayer, feet, true);
        AddHumanoidAnimator(*playerObject, pc::BuildCharacterAnimatorController());
        krThirdPersonController* c = playerObject->AddComponent<krThirdPersonController>();
        Input* made = playerObject->AddComponent<Input>();
        meleeInput = made;
        if constexpr (std::is_same_v<Input, krShooterMeleeInput>) input = made;
        ladder = playerObject->AddComponent<krLadderAction>();
        melee = playerObject->AddComponent<pc::MeleeManager>();
        shooter = playerObject->AddComponent<pc::ShooterManager>();
        inventory = playerObject->AddComponent<pc::Inventory>();
        inventory->gunFactory = pc::BuildGun<krShooterWeapon>;
        (playerObject->AddComponent<Extra>(), ...);
        runtime->EndBatch();
        Steps(20);  // settle on the ground
        EXPECT_TRUE(c->isGrounded);
        return c;
    }

    // The gun of KIND (a name the inventory knows: "Pistol", "Rifle", "Sniper" ...) picked into
    // slot 0, as the weapon wheel does; drawn at once when DRAWN, holstered otherwise.
    krShooterWeapon* GiveGun(const std::string& kind, bool drawn = true) {
        const float equipTime = shooter->equipTime;
        if (drawn) shooter->equipTime = 0;
        const bool ok = area->AddItemToEquipSlot(0, pc::Item{1, kind, pc::ItemType::Shooter, kind});
        shooter->equipTime = equipTime;
        EXPECT_TRUE(ok) << kind;
        if (!drawn) shooter->HolsterWeapon(true);
        return dynamic_cast<krShooterWeapon*>(shooter->CurrentWeapon());
    }

    engine::GameObject* hud = nullptr;
    pc::EquipArea* area = nullptr;
    engine::GameObject* playerObject = nullptr;
    krShooterMeleeInput* input = nullptr;  // null for a player built with the melee-only input
    krMeleeCombatInput* meleeInput = nullptr;
    krLadderAction* ladder = nullptr;
    pc::MeleeManager* melee = nullptr;
    pc::ShooterManager* shooter = nullptr;
    pc::Inventory* inventory = nullptr;
};

// Runs BODY in a child process and expects it to finish normally: for the faults that end in a
// crash (a freed object used), so one of them fails its own test and not the rest of the run.
#define EXPECT_SURVIVES(body)                       \
    GTEST_FLAG_SET(death_test_style, "threadsafe"); \
    EXPECT_EXIT(                                    \
        {                                           \
            body;                                   \
            std::exit(0);                           \
        },                                          \
        ::testing::ExitedWithCode(0), "")

}  // namespace game::testing

#pragma once
// A fresh runtime per test (50 Hz frames, so one frame is one physics step) with a 40 m box of
// ground whose top is y = 0, and the game's player as the scenes build it: a 1.8 m capsule on a
// dynamic body, a humanoid rig with the package's animator controller, the game's controller,
// input and ladder chains, the melee and shooter managers and an inventory that builds the game's
// guns. A HUD object carries the equip area with three empty slots.
//
// Touch controls are the input used here: a touch button's name is the binding's "mobile" name
// ("Aim", "Shoot", "WeakAttack", "Action" ...), which keeps a test's presses apart even where the
// keyboard shares a key between two bindings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/character_animator_controller.h"
#include "platform/character/character_layers.h"
#include "platform/character/equip_area.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/virtual_input.h"
#include "platform/character/weapon_prefabs.h"

namespace game::testing {

namespace pc = platform::character;

class PlayerScene : public ::testing::Test {
protected:
    PlayerScene() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::InputSystem::Reset();
        pc::VirtualInput::ReleaseAll();
        pc::RegisterCharacterLayers();
        // The window feeds input each frame in play; here the fixture does.
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [] { engine::InputSystem::BeginFrame(); });
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }
    ~PlayerScene() override {
        pc::VirtualInput::ReleaseAll();
        engine::InputSystem::Reset();
        engine::Physics::ResetSettings();
        runtime.reset();
        engine::Time::Reset();
    }

    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }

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

        playerObject = engine::GameObject::Create("Player");
        playerObject->set_layer(pc::kPlayerLayer);
        playerObject->set_tag("Player");
        playerObject->transform().set_position(feet);
        playerObject->AddComponent<engine::Rigidbody>();
        auto* capsule = playerObject->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        engine::HumanoidRig rig = engine::HumanoidRig::Build(playerObject->transform(), 1.8f);
        auto* animator = playerObject->AddComponent<engine::Animator>();
        animator->SetRig(rig);
        animator->set_runtimeAnimatorController(pc::BuildCharacterAnimatorController());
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

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    // A touch control held for one frame, then let go over the next.
    void Tap(const char* control) {
        pc::VirtualInput::SetButton(control, true);
        runtime->Tick();
        pc::VirtualInput::SetButton(control, false);
        runtime->Tick();
    }
    static void Hold(const char* control, bool down) { pc::VirtualInput::SetButton(control, down); }

    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    engine::GameObject* hud = nullptr;
    pc::EquipArea* area = nullptr;
    engine::GameObject* playerObject = nullptr;
    krShooterMeleeInput* input = nullptr;     // null for a player built with the melee-only input
    krMeleeCombatInput* meleeInput = nullptr;
    krLadderAction* ladder = nullptr;
    pc::MeleeManager* melee = nullptr;
    pc::ShooterManager* shooter = nullptr;
    pc::Inventory* inventory = nullptr;
};

// Runs BODY in a child process and expects it to finish normally: for the faults that end in a
// crash (a freed object used), so one of them fails its own test and not the rest of the run.
#define EXPECT_SURVIVES(body)                                                         \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                                   \
    EXPECT_EXIT(                                                                      \
        {                                                                             \
            body;                                                                     \
            std::exit(0);                                                             \
        },                                                                            \
        ::testing::ExitedWithCode(0), "")

}  // namespace game::testing

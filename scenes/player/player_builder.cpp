/*
 * Assembles the player object and defines the weapon items she can carry. BuildPlayer works inside
 * one runtime batch: body and rig first, then wardrobe and animator, then the combat managers, the
 * inventory with its equip area, the input, and last the holster, which follows the shooter's
 * events. Guns get their numbers in two passes, first those of their kind and then those of a
 * named variant. The item functions serve the HUD and weapon panel from the same gun table, so a
 * gun has one identity throughout.
 */
#include "scenes/player/player_builder.h"

#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_body.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player/kr_equip_area_control.h"
#include "game/combat/player/player_chains.h"
#include "game/sound/action_sound_emitter.h"
#include "game/controls/player_controls.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/character_animator_controller.h"
#include "platform/character/character_layers.h"
#include "platform/character/equip_area.h"
#include "platform/character/generic_input.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"
#include "platform/character/melee_manager.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/parachute.h"
#include "platform/character/ragdoll.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/weapon_prefabs.h"
#include "scenes/player/bare_legs.h"
#include "scenes/player/female_model.h"
#include "scenes/player/female_model_component.h"
#include "scenes/player/jet_pack_model.h"
#include "scenes/player/player_probe.h"
#include "scenes/weapon_data.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using platform::character::GunKind;
using platform::character::Item;
using platform::character::ItemType;

// The position is the slot number and also the gun row's number in WeaponPanelItem, so the order
// cannot change alone. The last field is the prefab, from which the gun's kind is read; the second
// is the name used to look up a variant.
const std::array<Item, kPlayerGunCount> kGuns = {{
    {1, "Pistol", ItemType::Shooter, "Pistol"},
    {2, "Rifle", ItemType::Shooter, "Rifle"},
    {3, "Sniper", ItemType::Shooter, "Sniper"},
    {4, "Rocket Launcher", ItemType::Shooter, "RocketLauncher"},
}};

std::shared_ptr<engine::Material> Lit(engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor("_Color", c);
    return m;
}

// The holster on the right hip: an empty strap shown while the gun is out, the gun's grip in it
// while holstered; nothing while no gun is equipped.
game::krSimpleHolder* BuildHolster(GameObject& player, const engine::HumanoidRig& rig) {
    // A rig without a hips bone still gets a holster, hung on the player's own transform.
    engine::Transform* hips = rig.bone(engine::HumanBodyBones::Hips);
    GameObject* holster = GameObject::Create("Holster", hips ? hips : &player.transform());
    holster->transform().localPosition = {0.17f, -0.05f, 0.0f};
    // The parts are siblings under the unscaled holster. Hanging the gun on the strap would squash
    // it by the strap's scale.
    auto part = [&](const char* name, Vector3 at, Vector3 size, engine::Color color) {
        GameObject* go = GameObject::Create(name, &holster->transform());
        go->transform().localPosition = at;
        go->transform().localScale = size;
        go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box();
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Lit(color));
        return go;
    };
    GameObject* strap = part("Strap", {0, 0, 0}, {0.05f, 0.16f, 0.1f}, {0.15f, 0.1f, 0.08f, 1});
    GameObject* grip = part("HolsteredGun", {0, 0.06f, 0}, {0.045f, 0.16f, 0.09f}, {0.12f, 0.12f, 0.14f, 1});
    auto* holder = holster->AddComponent<game::krSimpleHolder>();
    holder->equipOnStart = false;
    holder->holderObject = strap;
    holder->weaponObject = grip;
    // Both start hidden, since no gun is equipped yet; the shooter events wired in BuildPlayer
    // decide what shows from then on.
    strap->SetActive(false);
    grip->SetActive(false);
    return holder;
}

}  // namespace

// Out-of-range slots are clamped, not refused: -1 gives the pistol and 9 the rocket launcher. The
// reference is to the constant table, so it stays valid.
const Item& PlayerGunItem(int slot) {
    return kGuns[static_cast<std::size_t>(std::clamp(slot, 0, kPlayerGunCount - 1))];
}

// Builds the item from its row and index. The id is 100 + 10 * row + index, so row 1, index 2
// gives 112; ids stay distinct while a row has at most ten variants. Index 0 of a gun row returns
// the hotkey item with its own low id, so the panel and the hotkeys mean the same gun.
Item WeaponPanelItem(WeaponRow row, int index) {
    index = std::clamp(index, 0, kVariantsPerRow - 1);
    const int r = static_cast<int>(row);
    if (row != WeaponRow::Melee && index == 0) return PlayerGunItem(r);
    const WeaponVariant& variant = GameWeaponData().Variant(row, index);
    // Clear of the hotkey guns' ids (1 to 4).
    const int id = 100 + 10 * r + index;
    if (row == WeaponRow::Melee) return {id, variant.name, ItemType::Melee, ""};
    // The cast needs the gun rows and GunKind to be numbered alike; onGunBuilt in BuildPlayer
    // relies on the same match in the other direction.
    return {id, variant.name, ItemType::Shooter, platform::character::GunKindName(static_cast<GunKind>(r))};
}

// Matches the whole name exactly, so "RocketLauncher" is translated while "Rocket Launcher", with
// a space, comes back unchanged.
std::string WeaponDisplayName(std::string_view internalName) {
    struct Shown {
        std::string_view internal, shown;
    };
    static constexpr Shown kNames[] = {
        {"Pistol", "Pistol"}, {"Rifle", "Rifle"}, {"Sniper", "Sniper rifle"}, {"RocketLauncher", "Rocket launcher"}};
    for (const Shown& n : kNames)
        if (n.internal == internalName) return std::string(n.shown);
    return std::string(internalName);
}

GameObject* BuildPlayer(const Vector3& feet, float yawDegrees) {
    platform::character::RegisterCharacterLayers();
    platform::character::DefineCharacterAxes();
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.BeginBatch();  // every field below is in place before the components wake

    GameObject* go = GameObject::Create("Player");
    go->set_tag("Player");
    go->set_layer(platform::character::kPlayerLayer);
    go->transform().set_position(feet);
    go->transform().set_eulerAngles({0, yawDegrees, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_mass(65);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // The object's origin is at her feet, so the capsule's centre is raised by half her height: at
    // 0.875 it spans 0 to 1.75. The rig is built to the same height.
    capsule->set_radius(0.3f);
    capsule->set_height(player::kHeight);
    capsule->set_center({0, player::kHeight / 2, 0});

    engine::HumanoidRig rig = engine::HumanoidRig::Build(go->transform(), player::kHeight);
    constexpr engine::Color kSkin{0.78f, 0.58f, 0.48f, 1};
    engine::HumanoidBody::Build(rig, kSkin);
    FemaleWardrobe wardrobe = BuildFemaleWardrobe(rig);
    BuildBareLegs(rig, wardrobe, kSkin);
    go->AddComponent<FemaleModel>()->Assign(wardrobe);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetRig(rig);
    // Her own two flags beside the package's: the phone in her hand and a call on it.
    std::shared_ptr<engine::AnimatorController> moves = platform::character::BuildCharacterAnimatorController();
    // Added before the controller is handed to the animator; moves is given away there and must
    // not be used afterwards.
    moves->AddBool("PickPhone");
    moves->AddBool("PhoneCall");
    animator->set_runtimeAnimatorController(std::move(moves));

    auto* controller = go->AddComponent<game::krThirdPersonController>();
    controller->fallDamage = player::kFallDamage;
    // Fall damage is the game's check, run by the motor's landing event.
    controller->onLanded.Add(
        [controller] { controller->HOXCheckFallDamage(player::kFallMinHeight, player::kFallMinVerticalVelocity); });

    auto* melee = go->AddComponent<platform::character::MeleeManager>();
    // All layers except the player's own, so her blows do not count her own body as a target.
    melee->hitLayers = ~(1 << platform::character::kPlayerLayer);
    auto* shooter = go->AddComponent<platform::character::ShooterManager>();
    const WeaponData& weapons = GameWeaponData();
    // Ammo is stocked by the weapon's category, not by item. A prefab name that matches no kind is
    // passed over without any ammo.
    for (const Item& gun : kGuns)
        if (auto kind = platform::character::GunKindFromName(gun.prefab))
            shooter->AddAmmo(weapons.Of(*kind).player.category, weapons.Of(*kind).startingAmmo);

    auto* inventory = go->AddComponent<platform::character::Inventory>();
    // Set before the guns are added below. It gives a new gun the numbers of its kind, and reads
    // the weapon data at the time of the call instead of capturing the local reference, which
    // would be gone once BuildPlayer returns.
    inventory->gunFactory = [](engine::Transform& hand, GunKind kind) -> platform::character::IShooterWeapon* {
        auto* gun = platform::character::BuildGun<game::krShooterWeapon>(hand, kind);
        ApplyPlayerWeapon(*gun, GameWeaponData().Of(kind));
        return gun;
    };
    for (const Item& gun : kGuns) inventory->AddItem(gun);
    // A variant fights with its own numbers; a name the data does not know keeps its kind's.
    inventory->onGunBuilt = [](platform::character::IShooterWeapon& built, const Item& item) {
        const auto kind = platform::character::GunKindFromName(item.prefab);
        auto* gun = dynamic_cast<game::krShooterWeapon*>(&built);
        // Without a known kind, or with a gun of another class, the factory's numbers stand.
        if (!kind || !gun) return;
        if (const WeaponVariant* variant = GameWeaponData().FindVariant(static_cast<WeaponRow>(*kind), item.name))
            ApplyPlayerWeapon(*gun, variant->gun);
    };
    // Melee items have an empty prefab, so the name alone finds the variant. Just these three
    // fields are replaced; an unknown name leaves the weapon as built.
    inventory->onMeleeBuilt = [](platform::character::MeleeWeapon& weapon, const Item& item) {
        const WeaponVariant* variant = GameWeaponData().FindVariant(WeaponRow::Melee, item.name);
        if (!variant) return;
        weapon.damage = variant->melee.damage;
        weapon.defenseRate = variant->melee.defenseRate;
        weapon.staminaCost = variant->melee.staminaCost;
    };

    // Area and inventory are linked both ways, and the slots are added in gun order, so slot i of
    // the area lines up with PlayerGunItem(i).
    GameObject* areaObject = GameObject::Create("EquipArea", &go->transform());
    auto* area = areaObject->AddComponent<platform::character::EquipArea>();
    area->inventory = inventory;
    inventory->equipAreas.push_back(area);
    for (int i = 0; i < kPlayerGunCount; ++i) {
        GameObject* slotObject = GameObject::Create("EquipSlot" + std::to_string(i), &areaObject->transform());
        area->equipSlots.push_back(slotObject->AddComponent<platform::character::ItemSlot>());
    }
    areaObject->AddComponent<game::krEquipAreaControl>()->area = area;

    auto* input = go->AddComponent<game::krShooterMeleeInput>();
    input->shooterManager = shooter;
    input->meleeManager = melee;
    go->AddComponent<game::krDrawHideShooterWeapons>();
    auto* ladders = go->AddComponent<game::krLadderAction>();
    ladders->useOnlyOnGrounded = true;
    go->AddComponent<platform::character::Parachute>();
    // The player's own bindings from the Controls page, on all of the above.
    go->AddComponent<game::controls::PlayerControls>();
    go->AddComponent<platform::character::Ragdoll>();
    go->AddComponent<PlayerProbe>();
    // The city hears her shots and fights: walkers flee, the hostile come.
    go->AddComponent<platform::character::AINoiseSource>();
    go->AddComponent<game::ActionSoundEmitter>();  // her steps, shots and blows, heard where they happen

    // The jet pack she puts on from the phone: its flight (off), sound and model (hidden).
    BuildJetPack(*go, rig);

    game::krSimpleHolder* holder = BuildHolster(*go, rig);
    // The holder's sense is the reverse of the usual: its "equip" is the gun going to her hand,
    // which leaves the empty strap, and its "unequip" puts the grip back.
    shooter->onDrawWeapon.Add([holder](platform::character::IShooterWeapon&) { holder->EquipWeaponImmediatly(); });
    shooter->onHolsterWeapon.Add([holder](platform::character::IShooterWeapon&) { holder->UnequipWeaponImmediatly(); });
    // Equipping need not draw the gun. One that stays out of her hand must appear in the holster
    // at once; for one in hand the draw event does the work.
    shooter->onEquipWeapon.Add([holder, shooter](platform::character::IShooterWeapon&) {
        if (!shooter->IsWeaponInHand()) holder->UnequipWeaponImmediatly();
    });
    // With no gun left, strap and grip are both hidden, the same state BuildHolster starts from.
    shooter->onRemoveWeapon.Add([holder] {
        holder->SetActiveHolder(false);
        holder->SetActiveWeapon(false);
    });

    // Closes the batch after the last field and listener are set. A return added anywhere above
    // would leave it open.
    runtime.EndBatch();
    return go;
}

}  // namespace game::scenes

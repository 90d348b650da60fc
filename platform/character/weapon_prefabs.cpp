/*
 * Builds guns and a melee weapon out of coloured boxes and supplies the names and stats that go
 * with each gun kind. BuildGunBody makes the object tree; the BuildGun template then adds the
 * weapon component, copies in DefaultGunStats and looks up the muzzle. WeaponHand finds or makes
 * the transform such a weapon hangs from. DefaultGunFactory wraps the whole chain for callers that
 * only know IShooterWeapon.
 */
#include "platform/character/weapon_prefabs.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/shooter_weapon.h"

namespace platform::character {
namespace {

engine::GameObject* Part(engine::Transform& parent, const char* name, const engine::Vector3& size,
                         const engine::Vector3& at, const engine::Color& color) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().localPosition = at;
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box(size);
    go->AddComponent<engine::MeshRenderer>()->material()->set_color(color);
    return go;
}

struct Shape {
    float length, thickness, gripDrop;
};

Shape ShapeOf(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol: return {0.22f, 0.04f, 0.08f};
        case GunKind::Rifle: return {0.75f, 0.06f, 0.12f};
        case GunKind::Sniper: return {1.05f, 0.05f, 0.12f};
        case GunKind::RocketLauncher: return {1.1f, 0.14f, 0.14f};
    }
    // Reached only by a value outside the four enumerators. With no default label in the switch,
    // compilers can warn when a new kind is left out.
    return {0.3f, 0.05f, 0.1f};
}

}  // namespace

// The text serves as the gun's object name, as its stats category and as the spelling
// GunKindFromName accepts, so changing one string changes all three.
const char* GunKindName(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol: return "Pistol";
        case GunKind::Rifle: return "Rifle";
        case GunKind::Sniper: return "Sniper";
        case GunKind::RocketLauncher: return "RocketLauncher";
    }
    return "Pistol";
}

std::optional<GunKind> GunKindFromName(std::string_view name) {
    // Matching against GunKindName keeps the spellings in one place, but a new kind must also be
    // added to this list or its name will not parse.
    for (GunKind k : {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper, GunKind::RocketLauncher})
        if (name == GunKindName(k)) return k;
    return std::nullopt;
}

// Fields a case does not set keep the GunStats defaults, so automatic, useScope and useProjectile
// stay false unless switched on here.
GunStats DefaultGunStats(GunKind kind) {
    GunStats s;
    s.category = GunKindName(kind);
    switch (kind) {
        case GunKind::Pistol:
            s.damage = 20, s.clipSize = 12, s.fireRate = 4.0f, s.reloadTime = 1.2f, s.range = 60.0f;
            break;
        case GunKind::Rifle:
            s.damage = 15, s.clipSize = 30, s.fireRate = 10.0f, s.reloadTime = 2.0f, s.range = 100.0f;
            s.automatic = true;
            break;
        case GunKind::Sniper:
            s.damage = 90, s.clipSize = 5, s.fireRate = 0.8f, s.reloadTime = 2.5f, s.range = 300.0f;
            s.useScope = true, s.scopeCameraState = "Scope";
            break;
        case GunKind::RocketLauncher:
            // The direct damage is 0 because the harm is carried by the explosion settings: 120
            // within a radius of 5.
            s.damage = 0, s.clipSize = 1, s.fireRate = 0.5f, s.reloadTime = 3.0f, s.range = 150.0f;
            s.useProjectile = true;
            s.explosion.radius = 5.0f, s.explosion.damage = 120;
            break;
    }
    return s;
}

engine::GameObject& BuildGunBody(engine::Transform& hand, GunKind kind) {
    const Shape shape = ShapeOf(kind);
    engine::GameObject* gun = engine::GameObject::Create(GunKindName(kind), &hand);
    gun->transform().localPosition = engine::Vector3::zero();
    const engine::Color metal{0.15f, 0.15f, 0.18f, 1.0f};
    // The offset of half the length lets a box centred on its origin start at the hand and end at
    // z = length. For a pistol that is a centre at 0.11 and a tip at 0.22, where the muzzle goes.
    Part(gun->transform(), "Barrel", {shape.thickness, shape.thickness, shape.length}, {0, 0, shape.length * 0.5f},
         metal);
    Part(gun->transform(), "Grip", {shape.thickness, shape.gripDrop, shape.thickness * 1.5f},
         {0, -shape.gripDrop * 0.5f, 0.02f}, {0.1f, 0.1f, 0.1f, 1.0f});
    if (kind == GunKind::Sniper)
        Part(gun->transform(), "Scope", {0.04f, 0.04f, 0.25f}, {0, shape.thickness, shape.length * 0.4f}, metal);
    // BuildGun finds this child by the name "Muzzle", so the two strings must stay the same.
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", &gun->transform());
    muzzle->transform().localPosition = {0, 0, shape.length};
    return *gun;
}

// An animator without a right-hand bone falls through to the named child. Looking for that child
// before creating it means repeated calls for a character share one hand instead of adding more.
engine::Transform& WeaponHand(engine::GameObject& character) {
    if (auto* animator = character.GetComponentInChildren<engine::Animator>(true))
        if (engine::Transform* hand = animator->GetBoneTransform(engine::HumanBodyBones::RightHand)) return *hand;
    if (engine::Transform* hand = character.transform().Find("WeaponHand")) return *hand;
    engine::GameObject* hand = engine::GameObject::Create("WeaponHand", &character.transform());
    hand->transform().localPosition = {0.25f, 1.2f, 0.3f};
    return hand->transform();
}

MeleeWeapon* BuildMeleeWeapon(engine::Transform& hand, std::string_view name) {
    engine::Runtime& runtime = engine::Runtime::Current();
    // The batch spans creation and setup so that weaponName is set before the component wakes, as
    // in BuildGun.
    runtime.BeginBatch();
    engine::GameObject* go = engine::GameObject::Create(std::string(name), &hand);
    Part(go->transform(), "Body", {0.06f, 0.06f, 0.8f}, {0, 0, 0.4f}, {0.45f, 0.3f, 0.15f, 1.0f});
    auto* weapon = go->AddComponent<MeleeWeapon>();
    weapon->weaponName = std::string(name);
    runtime.EndBatch();
    return weapon;
}

GunFactory DefaultGunFactory() {
    return [](engine::Transform& hand, GunKind kind) -> IShooterWeapon* {
        // Converting to IShooterWeapon* needs the full weapon class, which the header only
        // forward-declares; that is why the factory is defined here.
        return BuildGun<ShooterWeapon<engine::Behaviour>>(hand, kind);
    };
}

}  // namespace platform::character

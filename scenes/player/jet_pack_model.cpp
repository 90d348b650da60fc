/*
 * Assembles the player's jet pack in code: a disabled flight component and a hum on the player,
 * and a hidden model with nozzles, flames and a dash burst on the chest bone. BuildJetPack makes
 * it all and links the animator and the dash flame into the flight component. FindJetPack recovers
 * the flight, model and flames from the player by following that link and the flames' names, so
 * both functions must agree on them.
 */
#include "scenes/player/jet_pack_model.h"

#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "game/vehicles/jetpack/exhaust_flicker.h"
#include "scenes/lit_material.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kModelName = "JetPack";

GameObject* Part(GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh, Vector3 at,
                 Vector3 scale, std::shared_ptr<engine::Material> material) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->transform().localPosition = at;
    go->transform().localScale = scale;
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return go;
}

// The flight's animation parameters, and "Nojet", the state the pack goes to as it comes off.
std::shared_ptr<engine::AnimatorController> JetPackAnimatorController() {
    // Neither state gets a transition here, so setting a flag does not by itself move the pack to
    // Nojet.
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* flag : {"idle", "back", "twirl_left", "twirl_right", "left_passage", "right_passage"})
        controller->AddBool(flag, false);
    engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    layer.stateMachine->AddState("Jet");
    layer.stateMachine->AddState("Nojet");
    return controller;
}

}  // namespace

JetPackParts BuildJetPack(GameObject& player, const engine::HumanoidRig& rig) {
    JetPackParts parts;
    auto* flight = player.AddComponent<DroneMovement>();
    flight->set_enabled(false);  // on when the jet pack goes on
    parts.flight = flight;

    // A child of the player and not of the model, so hiding the model leaves the sound object
    // active.
    GameObject* sound = GameObject::Create("drone_sound", &player.transform());
    auto* hum = sound->AddComponent<engine::AudioSource>();
    hum->clip = engine::ClipSynth::EngineHum("jetpack_hum", 82.0f, 1.0f);
    hum->loop = true;
    hum->volume = 0.45f;
    hum->spatialBlend = 1;

    engine::Transform* chest = rig.bone(engine::HumanBodyBones::Chest);
    GameObject* model = GameObject::Create(kModelName, chest ? chest : &player.transform());
    // With no chest bone the pack hangs from the player's own transform, so the offset has to
    // include the height: 1.25 instead of 0.02.
    model->transform().localPosition = chest ? Vector3{0, 0.02f, -0.2f} : Vector3{0, 1.25f, -0.22f};
    auto* animator = model->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(JetPackAnimatorController());
    parts.model = animator;
    // FindJetPack reaches the model, and through it the flames, by this field.
    flight->animatedObject = animator;

    const auto shell = LitMaterial({0.16f, 0.17f, 0.2f, 1});
    const auto trim = LitMaterial({0.1f, 0.9f, 0.95f, 1}, {0.05f, 0.6f, 0.7f, 1});
    const auto metal = LitMaterial({0.45f, 0.46f, 0.5f, 1});
    const auto flame = LitMaterial({1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.45f, 0.05f, 1});
    const auto hot = LitMaterial({1.0f, 0.9f, 0.5f, 1}, {1.0f, 0.85f, 0.4f, 1});
    Part(*model, "Pack", engine::Mesh::Box(), {0, 0, 0}, {0.34f, 0.44f, 0.16f}, shell);
    Part(*model, "Stripe", engine::Mesh::Box(), {0, 0.08f, -0.082f}, {0.3f, 0.04f, 0.01f}, trim);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.12f : 0.12f;
        GameObject* nozzle = Part(*model, "Nozzle" + std::to_string(side), engine::Mesh::Cylinder(0.5f, 1.0f),
                                  {x, -0.22f, -0.04f}, {0.1f, 0.16f, 0.1f}, metal);
        (void)nozzle;
        // The flame hangs from the nozzle's mouth; it flickers about its top.
        GameObject* pivot = GameObject::Create("Flame" + std::to_string(side), &model->transform());
        // The nozzle is 0.16 tall and centred at -0.22, so its mouth is at -0.3, where the pivot
        // goes.
        pivot->transform().localPosition = {x, -0.3f, -0.04f};
        // The capsule is 2 high before scaling: 0.2 makes the outer flame 0.4 long, and centring
        // it at -0.2 puts its top at the pivot. The core does the same with 0.12, so both start at
        // the nozzle's mouth.
        Part(*pivot, "Outer", engine::Mesh::Capsule(0.5f, 2.0f), {0, -0.2f, 0}, {0.08f, 0.2f, 0.08f}, flame);
        Part(*pivot, "Core", engine::Mesh::Capsule(0.5f, 2.0f), {0, -0.12f, 0}, {0.04f, 0.12f, 0.04f}, hot);
        auto* flicker = pivot->AddComponent<ExhaustFlicker>();
        // A different phase for the second flame keeps the pair from flickering in step.
        flicker->phase = side == 0 ? 0.0f : 2.1f;
        pivot->SetActive(false);
        parts.flames.push_back(pivot);
    }
    // The dash: a long white-hot burst under both nozzles.
    GameObject* dash = GameObject::Create("DashFlame", &model->transform());
    dash->transform().localPosition = {0, -0.45f, -0.04f};
    Part(*dash, "Burst", engine::Mesh::Capsule(0.5f, 2.0f), {0, -0.3f, 0}, {0.22f, 0.4f, 0.12f}, hot);
    dash->AddComponent<ExhaustFlicker>()->flicker = 0.4f;
    dash->SetActive(false);
    flight->dashparticles = dash;

    // Hides the pack as a whole. The flames and the dash were also switched off one by one, so
    // showing the model does not light them.
    model->SetActive(false);
    return parts;
}

JetPackParts FindJetPack(GameObject& player) {
    JetPackParts parts;
    parts.flight = player.GetComponent<DroneMovement>();
    if (parts.flight) parts.model = parts.flight->animatedObject.Get();
    // Looks the flames up in the order BuildJetPack adds them. One that isn't found is skipped, so
    // the list can hold fewer than two.
    if (parts.model)
        for (const char* name : {"Flame0", "Flame1"})
            if (engine::Transform* flame = parts.model->transform().Find(name))
                parts.flames.push_back(&flame->gameObject());
    return parts;
}

}  // namespace game::scenes

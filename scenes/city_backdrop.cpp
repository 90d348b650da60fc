/*
 * Builds the menu backdrop in one pass, then keeps its camera moving. BuildCityBackdrop sets sky
 * and fog, creates a camera carrying a BackdropOrbit, and lays out a square grid of towers whose
 * sizes, neon bands and lamp positions all come from one seeded generator. The build gives the
 * camera no position: BackdropOrbit derives it from its angle at Start and again on each Update.
 * Orbit radius, fog distances and grid size are separate numbers that have to be kept in step by
 * hand.
 */
#include "scenes/city_backdrop.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "scenes/lit_material.h"

namespace game::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kBlocks = 9;  // blocks per side
constexpr float kBlockSpacing = 12.0f;

GameObject* Solid(const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                  Vector3 position, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    go->transform().localPosition = position;
    return go;
}

}  // namespace

// Angle 0 puts the camera at (0, height, -radius) and angle 90 at (radius, height, 0). The
// position is set before LookAt because the view direction depends on it.
void BackdropOrbit::Place() {
    float radians = angle * 3.14159265f / 180.0f;
    transform().set_position(Vector3{radius * std::sin(radians), height, -radius * std::cos(radians)});
    transform().LookAt(Vector3{0, 6, 0});
}

void BackdropOrbit::Update() {
    // Wrapping keeps the angle small; a float that grew without end would lose the precision of
    // the per-frame step.
    angle = std::fmod(angle + degreesPerSecond * engine::Time::deltaTime, 360.0f);
    Place();
}

void BackdropOrbit::Reflect(engine::TypeBuilder<BackdropOrbit>& t) {
    t.Base<engine::Behaviour>()
        .Field("radius", &BackdropOrbit::radius)
        .Field("height", &BackdropOrbit::height)
        .Field("degreesPerSecond", &BackdropOrbit::degreesPerSecond)
        .Field("angle", &BackdropOrbit::angle);
}

void BuildCityBackdrop(std::uint64_t seed) {
    // Draws are taken tower by tower, then lamp by lamp, so adding, removing or reordering one
    // changes everything after it for the same seed.
    engine::Random random(seed);
    engine::RenderSettings::skybox = engine::RenderSettings::CreateGradientSkybox();
    engine::RenderSettings::skybox->SetColor("_TopColor", Color{0.02f, 0.01f, 0.06f, 1});
    engine::RenderSettings::skybox->SetColor("_HorizonColor", Color{0.35f, 0.08f, 0.32f, 1});
    engine::RenderSettings::skybox->SetColor("_BottomColor", Color{0.03f, 0.02f, 0.05f, 1});
    engine::RenderSettings::ambientLight = Color{0.18f, 0.16f, 0.28f, 1};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = Color{0.20f, 0.06f, 0.22f, 1};
    engine::RenderSettings::fogStartDistance = 40.0f;
    // From 95 out and 42 up, the base of the farthest corner tower is about 168 away, still short
    // of this distance.
    engine::RenderSettings::fogEndDistance = 180.0f;

    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 55.0f;
    camera->AddComponent<BackdropOrbit>();

    GameObject* sun = GameObject::Create("Moonlight");
    sun->AddComponent<engine::Light>()->intensity = 0.55f;
    sun->transform().set_eulerAngles(Vector3{50, -30, 0});

    GameObject* city = GameObject::Create("City");
    Solid("Ground", engine::Mesh::Plane(260, 260), LitMaterial(Color{0.06f, 0.05f, 0.09f, 1}), Vector3{0, 0, 0},
          &city->transform());

    const Color neon[] = {Color{1.0f, 0.2f, 0.6f, 1}, Color{0.1f, 0.85f, 0.95f, 1}, Color{0.55f, 0.25f, 1.0f, 1}};
    auto tower = LitMaterial(Color{0.16f, 0.15f, 0.24f, 1});
    const float half = (kBlocks - 1) * kBlockSpacing / 2;
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            float x = i * kBlockSpacing - half, z = j * kBlockSpacing - half;
            // Towers shrink away from the middle: with half at 48, a draw of 30 stays 30 at the
            // centre, becomes 22.5 midway along an edge and 15 at a corner.
            float height = random.Range(6.0f, 34.0f) * (1.0f - 0.5f * (std::abs(x) + std::abs(z)) / (2 * half));
            float width = random.Range(5.0f, 8.5f);
            std::string name = "Tower" + std::to_string(i * kBlocks + j);
            Solid(name.c_str(), engine::Mesh::Box(Vector3{width, height, width}), tower, Vector3{x, height / 2, z},
                  &city->transform());
            // A neon band around some towers, and a light on every few.
            if (random.Range(0, 3) == 0) {
                const Color& glow = neon[random.Range(0, 3)];
                // The band is 0.3 wider than the tower, so it stands 0.15 proud of each wall
                // instead of being hidden inside it.
                Solid("Neon", engine::Mesh::Box(Vector3{width + 0.3f, 0.6f, width + 0.3f}), LitMaterial(glow, glow),
                      Vector3{x, height * random.Range(0.45f, 0.9f), z}, &city->transform());
            }
        }
    for (int k = 0; k < 6; ++k) {
        GameObject* lamp = GameObject::Create("StreetGlow", &city->transform());
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->color = neon[k % 3];
        light->intensity = 2.0f;
        light->range = 30.0f;
        // Braces evaluate left to right, so x is drawn before z with every compiler.
        lamp->transform().localPosition = Vector3{random.Range(-half, half), 4.0f, random.Range(-half, half)};
    }
}

}  // namespace game::scenes

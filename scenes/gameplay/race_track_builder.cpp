#include "scenes/gameplay/race_track_builder.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/sound/action_sound_bank.h"
#include "game/vehicles/track/track_manager.h"
#include "platform/track/waypoint_trigger.h"
#include "platform/vehicles/vehicle_controller.h"
#include "scenes/city/city_builder.h"
#include "scenes/lit_material.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPipe = 0.35f;  // thickness of the arch's posts and bar

// The arch of a gate as one mesh: two posts and the bar across their tops, so a single material
// tints it all.
std::shared_ptr<engine::Mesh> ArchMesh() {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> triangles;
    const auto box = [&](const Vector3& lo, const Vector3& hi) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (int i = 0; i < 8; ++i)
            positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        // Six faces, two triangles each, wound outwards.
        const std::uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& f : faces)
            for (std::uint32_t v : f) triangles.push_back(base + v);
    };
    const float half = race::kGateWidth / 2, h = race::kGateHeight, t = kPipe / 2;
    box({-half - t, 0, -t}, {-half + t, h, t});
    box({half - t, 0, -t}, {half + t, h, t});
    box({-half - t, h - kPipe, -t}, {half + t, h, t});
    return engine::Mesh::FromFaces("GateArch", positions, triangles);
}

// The player, or a car she drives (its controller's driver is the player, or she rides below it).
bool IsPlayerRacer(GameObject& racer) {
    if (platform::track::WaypointTrigger::IsPlayer(racer)) return true;
    if (!racer.CompareTag("Vehicle")) return false;
    if (const auto* controller = racer.GetComponent<platform::vehicles::VehicleController>();
        controller && controller->driver == platform::vehicles::Driver::Player)
        return true;
    for (engine::Transform* t : racer.transform().children())
        if (t->gameObject().CompareTag("Player")) return true;
    return false;
}

}  // namespace

Vector3 RaceGatePosition(int gate) {
    const float ring = city::StreetLine(city::kBlocksPerSide);  // 104 m
    const float inner = city::kPitch / 2;                       // mid-block beside the middle street
    const float y = city::kRoadHeight;
    switch ((gate % race::kGateCount + race::kGateCount) % race::kGateCount) {
        case 0: return {-inner, y, -ring};
        case 1: return {inner, y, -ring};
        case 2: return {ring, y, -inner};
        case 3: return {ring, y, inner};
        case 4: return {inner, y, ring};
        case 5: return {-inner, y, ring};
        case 6: return {-ring, y, inner};
        default: return {-ring, y, -inner};
    }
}

float RaceGateYaw(int gate) {
    // Along +x on the south side, +z on the east, -x on the north, -z on the west.
    static constexpr float kYaw[race::kGateCount] = {90, 90, 0, 0, 270, 270, 180, 180};
    return kYaw[(gate % race::kGateCount + race::kGateCount) % race::kGateCount];
}

GameObject* BuildRaceGate(engine::Transform& track, int index, const Vector3& at, float yaw) {
    GameObject* gate = GameObject::Create("Gate" + std::to_string(index), &track);
    gate->transform().set_position(at);
    gate->transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));

    // The gate's plane spans the street across the way through (local x), 1.5 m deep.
    GameObject* detector = GameObject::Create("Detector", &gate->transform());
    detector->transform().localPosition = {0, race::kGateHeight / 2, 0};
    auto* volume = detector->AddComponent<engine::BoxCollider>();
    volume->set_isTrigger(true);
    volume->set_size({race::kGateWidth, race::kGateHeight, 1.5f});
    detector->AddComponent<platform::track::WaypointTrigger>()->isRacer = IsPlayerRacer;

    GameObject* pipes = GameObject::Create("NeonPipes", &gate->transform());
    pipes->AddComponent<engine::MeshFilter>()->mesh = ArchMesh();
    pipes->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
        LitMaterial({0.1f, 0.1f, 0.12f, 1}, {0.1f, 0.1f, 0.12f, 1}));

    GameObject* lights = GameObject::Create("lights", &gate->transform());
    for (int side = -1; side <= 1; side += 2) {
        GameObject* lamp = GameObject::Create(side < 0 ? "LightLeft" : "LightRight", &lights->transform());
        lamp->transform().localPosition = {side * race::kGateWidth / 2, race::kGateHeight - 0.5f, 0};
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->intensity = 1.6f;
    }

    GameObject* sound = GameObject::Create("sound", &gate->transform());
    sound->transform().localPosition = {0, race::kGateHeight, 0};
    auto* chime = sound->AddComponent<engine::AudioSource>();
    chime->playOnAwake = false;
    chime->clip = ActionSoundBank::Get().uiClick;
    chime->spatialBlend = 1.0f;
    chime->minDistance = 6.0f;
    chime->maxDistance = 60.0f;
    return gate;
}

TrackManager* BuildRaceTrack() {
    GameObject* root = GameObject::Create("RaceTrack");
    for (int i = 0; i < race::kGateCount; ++i) BuildRaceGate(root->transform(), i, RaceGatePosition(i), RaceGateYaw(i));
    auto* track = root->AddComponent<TrackManager>();
    track->inactiveWaypointColor = {0.12f, 0.1f, 0.2f, 1};
    track->nextWaypointColor = palette::kViolet;
    track->activeWaypointColor = palette::kCyan;
    // The gates are collected when the track first updates; their lights and chimes are set now.
    for (engine::Light* light : root->GetComponentsInChildren<engine::Light>(true)) light->range = track->lightRange;
    for (engine::AudioSource* chime : root->GetComponentsInChildren<engine::AudioSource>(true))
        chime->volume = track->waypointSound;

    // Left edge, under the objective and the ad notice: a caption and a value per row.
    GameObject* canvas = MakeCanvas("RaceHud", race::kRaceHudOrder);
    GameObject* lap = Widget(*canvas, "Lap", {0, 1}, {220, 30}, {16, -172});
    Panel(*lap, palette::kPanel)->raycastTarget = false;
    Label(*lap, "Caption", "LAP", {60, 28}, {-72, 0}, 18, palette::kCyan, true);
    track->lapTime_UI = Label(*lap, "Time", TrackManager::FormatLapTime(0), {140, 28}, {34, 0}, 20);
    GameObject* best = Widget(*canvas, "Best", {0, 1}, {220, 30}, {16, -206});
    Panel(*best, palette::kPanel)->raycastTarget = false;
    Label(*best, "Caption", "BEST", {60, 28}, {-72, 0}, 18, palette::kPink, true);
    track->bestLapTime_UI = Label(*best, "Time", "--.-- sec", {140, 28}, {34, 0}, 20);
    return track;
}

}  // namespace game::scenes

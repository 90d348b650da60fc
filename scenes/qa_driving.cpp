/*
 * Builds the driving test yard and implements the probe that measures it. The yard names its car,
 * turntable and slider, and the probe finds them again by those names at each read, so a rename
 * must be made in both places. A measurement with something missing gives a fallback instead of
 * failing. Data also flows the other way: when the probe awakes it replaces the slider's gyroscope
 * source with one that reads the probe's own rate.
 */
#include "scenes/qa_driving.h"

#include <memory>

#include "engine/audio/listener_point.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "game/vehicles/driving/game_control.h"
#include "platform/vehicles/helicopter_controller.h"
#include "game/vehicles/driving/gyro.h"
#include "game/vehicles/driving/rotate_object.h"
#include "platform/character/character_layers.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/gameplay/driving_rig.h"
#include "scenes/player/player_builder.h"
#include "scenes/solid_block.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

// The slider's gyroscope: whatever rate the probe holds.
class ProbeGyroSource final : public IGyroSource {
public:
    explicit ProbeGyroSource(const DrivingProbe& probe) : probe_(&probe) {}
    void Enable() override {}
    // Reads the rate afresh at each call, so a value a script sets later takes effect without
    // installing the source again.
    float UnbiasedRateY() const override { return probe_ ? probe_->gyroRate : 0.0f; }

private:
    const DrivingProbe* probe_;
};

GameObject* Named(const char* name) { return GameObject::Find(name); }

// With several tagged objects the last one wins. The GameControl fallback matters because it holds
// a direct reference to the player, which works when the tag search finds nobody.
GameObject* Player() {
    GameObject* player = nullptr;
    for (GameObject* p : GameObject::FindGameObjectsWithTag("Player")) player = p;
    if (!player)  // switched off while she rides: the yard has one player
        for (auto* hub : engine::FindObjectsOfType<GameControl>(true)) player = hub->player.Get();
    return player;
}

}  // namespace

// The slider is built at x = 12, so that is its starting value. A missing slider reads 0, which is
// also a possible position.
float DrivingProbe::sliderX() const {
    GameObject* slider = Named("GyroSlider");
    return slider ? slider->transform().position().x : 0.0f;
}

float DrivingProbe::turntableYaw() const {
    GameObject* table = Named("Turntable");
    return table ? table->transform().eulerAngles().y : 0.0f;
}

// Straight-line distance, height included. A real distance is never negative, so -1 tells a script
// that one of the two was not found.
float DrivingProbe::playerDistanceTo(const char* objectName) const {
    GameObject* player = Player();
    GameObject* other = Named(objectName);
    if (!player || !other) return -1.0f;
    return Vector3::Distance(player->transform().position(), other->transform().position());
}

// Controllers without a drop point are passed over, and the first one that has it decides the
// result. With no player the loop finds nothing to measure and the answer is -1.
float DrivingProbe::playerToDropPoint() const {
    GameObject* player = Player();
    for (auto* heli : engine::FindObjectsOfType<platform::vehicles::HelicopterController>(true))
        if (GameObject* drop = heli->dropPoint.Get(); drop && player)
            return Vector3::Distance(player->transform().position(), drop->transform().position());
    return -1.0f;
}

void DrivingProbe::PutPlayerNear(std::string name) {
    GameObject* player = Player();
    GameObject* other = GameObject::Find(name);
    if (!player || !other) return;
    // The offset is 3 along both x and z, so the straight-line distance is about 4.24. For the car
    // still at (4, 0, 6) the player lands at (1, 0, 9).
    const Vector3 at = other->transform().position() + Vector3{-3, 0, 3};
    player->transform().set_position(at);
    // The body gets the same position as the transform, and its velocity is zeroed so that speed
    // from before the move does not carry her away from the spot.
    if (auto* body = player->GetComponent<engine::Rigidbody>()) {
        body->set_position(at);
        body->set_velocity({});
    }
}

void DrivingProbe::Awake() {
    // The slider is looked up once, so it and its Gyro must exist when the probe awakes.
    // BuildDrivingYard therefore adds the probe last; otherwise gyroRate would not reach the
    // slider.
    if (GameObject* slider = Named("GyroSlider"))
        if (auto* gyro = slider->GetComponent<Gyro>()) gyro->gyro = std::make_shared<ProbeGyroSource>(*this);
}

void DrivingProbe::Reflect(engine::TypeBuilder<DrivingProbe>& t) {
    t.Base<engine::Behaviour>()
        .Field("gyroRate", &DrivingProbe::gyroRate)
        .Property("sliderX", [](DrivingProbe& p) { return p.sliderX(); })
        .Property("turntableYaw", [](DrivingProbe& p) { return p.turntableYaw(); })
        .Property("playerToHelicopter", [](DrivingProbe& p) { return p.playerDistanceTo("Helicopter"); })
        .Property("playerToCar", [](DrivingProbe& p) { return p.playerDistanceTo("ParkedCar"); })
        .Property("playerToDropPoint", [](DrivingProbe& p) { return p.playerToDropPoint(); })
        .Operation("PutPlayerNear", &DrivingProbe::PutPlayerNear);
}

void BuildDrivingYard() {
    // Registration comes first because the sedan below is instantiated by its registered prefab.
    platform::character::RegisterCharacterLayers();
    platform::vehicles::RegisterVehicleModels();
    // A block 1 high centred at y = -0.5 has its top at y = 0, the level the car and player are
    // placed on.
    SolidBlock("Ground", {0, -0.5f, 0}, {160, 1, 160}, {0.12f, 0.11f, 0.16f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    sun->transform().set_eulerAngles({50, -30, 0});

    GameObject* car = engine::Instantiate(platform::vehicles::kSedanCar, {4, 0, 6}, engine::Quaternion::identity());
    car->set_name("ParkedCar");
    // The door's world position is read only after the car is placed, so the player, 0.7 to its -x
    // side, follows if the car is moved in this code. The prefab must keep this child path.
    const Vector3 door = car->transform().Find("Doors/DriverDoor")->position();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    camera->AddComponent<engine::ListenerPoint>();
    GameObject* player = BuildPlayer(door + Vector3{-0.7f, 0, 0}, 90);
    BuildPlayerCamera(*camera, *player);
    BuildPlayerHud(*player);
    BuildDrivingRig(*player, *camera, {30, 0, -20}, 0);

    GameObject* table = SolidBlock("Turntable", {-12, 0.5f, 12}, {2, 1, 2}, {0.5f, 0.3f, 0.6f, 1});
    table->AddComponent<RotateObject>();
    GameObject* slider = SolidBlock("GyroSlider", {12, 1, 12}, {1, 1, 1}, {0.2f, 0.7f, 0.7f, 1});
    slider->AddComponent<Gyro>();
    GameObject::Create("DrivingProbe")->AddComponent<DrivingProbe>();
    engine::Debug::Log("Driving yard built");
}

}  // namespace game::scenes

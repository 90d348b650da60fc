/*
 * Builds drivable vehicles from plain boxes and cylinders, described by a table of models.
 * Registering a model checks it and stores a builder under its name; the objects are made only
 * when that builder is run with a root, which it passes to BuildVehicle. There one Layout is
 * worked out from the model's size and handed to the shell, collider, wheel, seat and light steps,
 * so that their heights and axles agree. Node names are a contract: VehicleEntry finds
 * "Doors/DriverDoor" and "Seats/Driver" by path. A single fitting, shared by all builds, runs last
 * on vehicles that pass the template check.
 */
#include "platform/vehicles/vehicle_models.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/engine_sound.h"

namespace platform::vehicles {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Goes into the resting sag of the springs and into the brake forces. If the physics world pulls
// harder or softer than this, vehicles rest off their modelled height.
constexpr float kModelGravity = 9.81f;

// Held inside the function so that it exists from the first call, whichever of SetVehicleFitting
// and BuildVehicle comes first. It is empty until one is set.
VehicleFitting& Fitting() {
    static VehicleFitting fitting;
    return fitting;
}

// Makes a new material on each call, so changing the colour of one part leaves the others alone.
// The default glow is black, which adds no light.
std::shared_ptr<engine::Material> Paint(const Color& color, const Color& glow = {0, 0, 0, 1}) {
    auto m = std::make_shared<engine::Material>();
    m->set_color(color);
    m->SetColor("_EmissionColor", glow);
    return m;
}

// Position and turn are local to the parent. The name becomes part of the path by which
// Transform::Find reaches the node.
GameObject* Node(const std::string& name, Transform& parent, const Vector3& at,
                 const Quaternion& turn = Quaternion::identity()) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().localPosition = at;
    go->transform().localRotation = turn;
    return go;
}

// Only something to look at: no collider is added here, the solid body comes from AddColliders.
GameObject* Shape(const std::string& name, Transform& parent, const Vector3& at, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, const Quaternion& turn = Quaternion::identity()) {
    GameObject* go = Node(name, parent, at, turn);
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return go;
}

// The finite test is needed for infinity, which would pass `v > 0`; NaN fails either way.
bool PositiveValue(float v) { return std::isfinite(v) && v > 0; }

// What is wrong with MODEL, or empty.
std::string Fault(const VehicleModel& m) {
    if (m.name.empty()) return "it has no name";
    if (!PositiveValue(m.size.x) || !PositiveValue(m.size.y) || !PositiveValue(m.size.z))
        return "its size must be positive";
    if (!PositiveValue(m.mass)) return "its mass must be positive";
    // A wheel's diameter may take up at most half the length: 0.68 against 2.35 for the sedan.
    // That keeps the length at four radii or more, so the car axles at plus and minus (length / 2
    // - 2 * radius) cannot change places.
    if (!PositiveValue(m.wheelRadius) || m.wheelRadius * 2 > m.size.z * 0.5f) return "it has no wheels to stand on";
    // Zero is allowed, because the count leaves out the driver, whose seat AddPlaces makes in
    // every case.
    if (m.passengers < 0) return "it has no seats";
    if (!PositiveValue(m.maxSpeed) || !PositiveValue(m.maxTorque) || !PositiveValue(m.grip))
        return "its handling must be positive";
    return {};
}

// The body's layout, shared by the shell, the colliders and the seats.
struct Layout {
    float clearance;  // body bottom above the ground
    float belt;       // top of the lower body
    // Lengths and z positions run along the vehicle from the middle of its length, with forward
    // positive.
    float cabinLength;
    float cabinZ;
    // `rearAxle` is negative. `track` is the distance from the centre line to a wheel, half the
    // span between left and right, as AddWheels places wheels at plus and minus `track`.
    float frontAxle, rearAxle, track;
};

// Heights count up from the ground at 0. The sedan, 1.45 high and 4.7 long with 0.34 wheels, gets
// a clearance of 0.255, a belt at about 0.85, a cabin 2.35 long and axles at 1.67 and -1.67.
Layout LayoutOf(const VehicleModel& m) {
    Layout l{};
    const float r = m.wheelRadius;
    const float h = m.size.y, len = m.size.z, w = m.size.x;
    if (m.bike) {
        l.clearance = r * 0.9f;
        l.belt = h * 0.72f;
        l.cabinLength = len * 0.35f;
        l.cabinZ = -len * 0.08f;
        // The axles sit one radius in from each end, so the wheels finish flush with the bike's
        // length: 1.05 - 0.32 = 0.73 for the street bike.
        l.frontAxle = len * 0.5f - r;
        l.rearAxle = -(len * 0.5f - r);
        l.track = 0;
        return l;
    }
    // Decided by height and not by name: in the present table the van, the tractor and the bus are
    // over 1.9, while the jeep at 1.85 is not.
    const bool van = m.size.y > 1.9f;
    l.clearance = r * 0.75f;
    l.belt = l.clearance + (h - l.clearance) * (van ? 0.45f : 0.5f);
    l.cabinLength = len * (van ? 0.78f : 0.5f);
    l.cabinZ = van ? -len * 0.08f : -len * 0.04f;
    l.frontAxle = len * 0.5f - r * 2.0f;
    l.rearAxle = -(len * 0.5f - r * 2.0f);
    // Tyres are 0.24 wide, so with their middle 0.16 in from the side their outer face stays 0.04
    // inside the bodywork.
    l.track = w * 0.5f - 0.16f;
    return l;
}

// Boxes are centred on their position, so a part that reaches from one height to another is placed
// at the mean of the two and sized by the difference.
void BuildShell(GameObject& root, const VehicleModel& m, const Layout& l) {
    const float w = m.size.x, h = m.size.y, len = m.size.z;
    Transform& body = Node("Body", root.transform(), Vector3::zero())->transform();
    const Color glass{0.08f, 0.1f, 0.14f, 1};
    if (m.bike) {
        Shape("Frame", body, {0, (l.clearance + l.belt) * 0.5f, 0},
              engine::Mesh::Box({w * 0.35f, l.belt - l.clearance, len * 0.62f}), Paint(m.color));
        Shape("Tank", body, {0, l.belt + 0.08f, len * 0.1f}, engine::Mesh::Box({w * 0.45f, 0.18f, len * 0.25f}),
              Paint(m.color));
        Shape("Saddle", body, {0, l.belt + 0.02f, l.cabinZ}, engine::Mesh::Box({w * 0.4f, 0.1f, l.cabinLength}),
              Paint({0.05f, 0.05f, 0.05f, 1}));
        Shape("Handlebar", body, {0, h * 0.92f, l.frontAxle - 0.25f}, engine::Mesh::Box({w, 0.05f, 0.05f}),
              Paint({0.2f, 0.2f, 0.22f, 1}));
        return;
    }
    Shape("Lower", body, {0, (l.clearance + l.belt) * 0.5f, 0}, engine::Mesh::Box({w, l.belt - l.clearance, len}),
          Paint(m.color));
    // A model with a light bar gets a near-white cabin over a lower body in its own colour.
    const Color cabin = m.lightBar ? Color{0.92f, 0.92f, 0.95f, 1} : m.color;
    Shape("Cabin", body, {0, (l.belt + h) * 0.5f, l.cabinZ}, engine::Mesh::Box({w * 0.9f, h - l.belt, l.cabinLength}),
          Paint(cabin));
    // The pane is 0.02 thick and its middle is 0.01 ahead of the cabin, so its back touches the
    // cabin's front and the two faces do not fight for the same pixels.
    Shape("Windscreen", body, {0, (l.belt + h) * 0.5f, l.cabinZ + l.cabinLength * 0.5f + 0.01f},
          engine::Mesh::Box({w * 0.82f, (h - l.belt) * 0.8f, 0.02f}), Paint(glass));
    // One box serves both ends: it is 0.12 longer than the body and so stands out 0.06 at the
    // front and at the back.
    Shape("Bumpers", body, {0, l.clearance + 0.1f, 0}, engine::Mesh::Box({w * 0.96f, 0.18f, len + 0.12f}),
          Paint({0.12f, 0.12f, 0.13f, 1}));
    Shape("HeadLamps", body, {0, l.belt - 0.15f, len * 0.5f + 0.01f}, engine::Mesh::Box({w * 0.8f, 0.12f, 0.02f}),
          Paint({0.9f, 0.9f, 0.8f, 1}, {0.5f, 0.5f, 0.4f, 1}));
}

// The colliders sit on the root itself, beside the Rigidbody that BuildVehicle adds. They begin at
// the clearance height and not at the ground, leaving the wheels to carry the vehicle.
void AddColliders(GameObject& root, const VehicleModel& m, const Layout& l) {
    const float w = m.size.x, h = m.size.y, len = m.size.z;
    if (m.bike) {
        auto* frame = root.AddComponent<engine::BoxCollider>();
        // Narrower and shorter than the bike's full size, so the handlebar ends and the outer
        // parts of the wheels are not solid.
        frame->set_size({w * 0.5f, h - l.clearance, len * 0.8f});
        frame->set_center({0, (l.clearance + h) * 0.5f, 0});
        return;
    }
    auto* lower = root.AddComponent<engine::BoxCollider>();
    lower->set_size({w, l.belt - l.clearance, len});
    lower->set_center({0, (l.clearance + l.belt) * 0.5f, 0});
    auto* cabin = root.AddComponent<engine::BoxCollider>();
    cabin->set_size({w * 0.9f, h - l.belt, l.cabinLength});
    cabin->set_center({0, (l.belt + h) * 0.5f, l.cabinZ});
}

struct WheelSpot {
    const char* name;
    Vector3 at;  // the wheel's centre at rest on the ground
    bool front;
};

// Each spot makes one physics wheel and one node under "Wheels" in the same pass, so both lists
// share one order, front wheels first. Changing one order without the other would pair a physics
// wheel with the wrong node.
void AddWheels(GameObject& root, const VehicleModel& m, const Layout& l, engine::RaycastVehicle& vehicle) {
    const float r = m.wheelRadius;
    std::vector<WheelSpot> spots;
    if (m.bike) {
        spots = {{"WheelF", {0, r, l.frontAxle}, true}, {"WheelR", {0, r, l.rearAxle}, false}};
    } else {
        spots = {{"WheelFL", {-l.track, r, l.frontAxle}, true},
                 {"WheelFR", {l.track, r, l.frontAxle}, true},
                 {"WheelRL", {-l.track, r, l.rearAxle}, false},
                 {"WheelRR", {l.track, r, l.rearAxle}, false}};
    }
    // The same limit of 50 picks the fast gearbox in Configure; keep the two together.
    const bool sporty = m.maxSpeed > 50;
    engine::WheelSettings s;
    s.radius = r;
    s.suspensionRestLength = m.bike ? 0.25f : 0.3f;
    s.maxSuspensionTravel = m.bike ? 0.18f : 0.22f;
    // The first condition that holds decides, so a bike is never judged by speed or mass. The
    // pickup, at exactly 2000, still gets 22 and not the softer 18.
    s.suspensionStiffness = m.bike ? 28.0f : sporty ? 30.0f : m.mass > 2000 ? 18.0f : 22.0f;
    // About 0.35 of critical damping for the whole spring, shared out over the wheels.
    const float wheels = static_cast<float>(spots.size());
    // Stiffness is taken per unit of mass, which is why no mass appears here. Four wheels at 22
    // give 2 * sqrt(88) / 4 = 4.69, hence about 1.41 for compression and 2.11 for relaxation.
    const float critical = 2.0f * std::sqrt(wheels * s.suspensionStiffness) / wheels;
    s.suspensionCompression = critical * 0.3f;
    s.suspensionRelaxation = critical * 0.45f;
    s.frictionSlip = m.grip;
    s.rollInfluence = m.bike ? 0.0f : sporty ? 0.05f : 0.1f;
    // How far each spring is pressed in by the resting weight: 9.81 / 88 = 0.111 for four wheels
    // at 22. A bike's is 9.81 / 56 = 0.175, just under the 0.18 set as its travel, so look at both
    // when softening it.
    const float sag = kModelGravity / (wheels * s.suspensionStiffness);

    Transform& parent = Node("Wheels", root.transform(), Vector3::zero())->transform();
    const float width = m.bike ? 0.12f : 0.24f;
    // Tyre and rim materials are made once and shared by the wheels of this vehicle, so a change
    // to one shows on all of them.
    auto tyre = Paint({0.05f, 0.05f, 0.05f, 1});
    auto rim = Paint({0.6f, 0.6f, 0.62f, 1});
    for (const WheelSpot& spot : spots) {
        s.front = spot.front;
        // The spring's upper end is put where the loaded wheel comes to rest with its centre at
        // exactly one radius. For the sedan that is 0.34 + 0.3 - 0.111 = 0.529; without taking off
        // the sag, the body would settle lower than modelled.
        s.connection = {spot.at.x, r + s.suspensionRestLength - sag, spot.at.z};
        vehicle.AddWheel(s);
        // The node itself stays unturned and the quarter turn goes on the tyre below it, so code
        // that steers or spins the node need not allow for it.
        GameObject* wheel = Node(spot.name, parent, spot.at);
        // The cylinder stands along y; laid on its side its axis is the axle (x).
        const Quaternion side = Quaternion::Euler(0, 0, 90);
        Shape("Tyre", wheel->transform(), Vector3::zero(), engine::Mesh::Cylinder(r, width, 14), tyre, side);
        // A spoke across the rim shows the wheel turning.
        Shape("Spoke", wheel->transform(), Vector3::zero(), engine::Mesh::Box({width + 0.02f, r * 1.5f, r * 0.25f}),
              rim);
    }
}

// Door points lie at ground height outside the body, because VehicleEntry measures her reach to
// them and sets her down a little beyond them. The sedan's are 0.925 + 0.6 = 1.525 from the centre
// line.
void AddPlaces(GameObject& root, const VehicleModel& m, const Layout& l) {
    const float w = m.size.x, h = m.size.y, len = m.size.z;
    Transform& doors = Node("Doors", root.transform(), Vector3::zero())->transform();
    Transform& seats = Node("Seats", root.transform(), Vector3::zero())->transform();
    if (m.bike) {
        // A bike has a door point on its left only, so FindExitPoint has one side spot to try
        // before the rear and the roof.
        Node("DriverDoor", doors, {-0.8f, 0, l.cabinZ});
        Node("Driver", seats, {0, l.belt + 0.1f, l.cabinZ + 0.1f});
        // Passengers sit in line behind the rider, each 0.35 farther back.
        for (int i = 1; i <= m.passengers; ++i)
            Node("Seat" + std::to_string(i), seats, {0, l.belt + 0.12f, l.cabinZ - 0.35f * static_cast<float>(i)});
    } else {
        const float frontSeat = l.cabinZ + l.cabinLength * 0.15f;
        const float seatY = l.clearance + 0.25f;
        Node("DriverDoor", doors, {-w * 0.5f - 0.6f, 0, frontSeat});
        Node("PassengerDoor", doors, {w * 0.5f + 0.6f, 0, frontSeat});
        Node("Driver", seats, {-w * 0.22f, seatY, frontSeat});
        // Front passenger, then the rows behind, left before right.
        for (int i = 1; i <= m.passengers; ++i) {
            // Whole-number division pairs the seats: 1 gives row 0 on the right, beside the
            // driver; 2 and 3 give row 1, left and then right.
            const int row = i / 2;
            const bool right = i % 2 == 1;
            Node("Seat" + std::to_string(i), seats,
                 {right ? w * 0.22f : -w * 0.22f, seatY, frontSeat - 0.85f * static_cast<float>(row)});
        }
    }
    Transform& views = Node("CameraViews", root.transform(), Vector3::zero())->transform();
    // The height and distance of the chase views grow with the vehicle, so a long bus does not
    // fill the picture as it would from a fixed distance.
    Node("Chase", views, {0, h + 1.2f, -len * 0.5f - 4.5f}, Quaternion::Euler(12, 0, 0));
    Node("FarChase", views, {0, h + 2.8f, -len * 0.5f - 8.5f}, Quaternion::Euler(16, 0, 0));
    // The larger height wins, to keep the view above the lower body. The sedan uses 0.8 * 1.45 =
    // 1.16; the street bike's 0.92 is below its belt plus 0.2, so it gets 1.028.
    Node("Bonnet", views, {0, std::max(h * 0.8f, l.belt + 0.2f), m.bike ? 0.2f : len * 0.2f},
         Quaternion::Euler(3, 0, 0));
    Node("TopDown", views, {0, 22.0f, -2.0f}, Quaternion::Euler(85, 0, 0));
}

void AddLights(GameObject& root, const VehicleModel& m, const Layout& l) {
    const float w = m.size.x, h = m.size.y, len = m.size.z;
    Transform& lights = Node("Lights", root.transform(), Vector3::zero())->transform();
    // The lamps are point lights, which shine in every direction, so they hang 1.5 ahead of the
    // nose and not inside the bodywork.
    const float front = len * 0.5f + 1.5f;
    auto headLight = [&](const std::string& name, float x) {
        auto* light = Node(name, lights, {x, l.belt - 0.1f, front})->AddComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->color = {1.0f, 0.95f, 0.8f, 1};
        light->intensity = 1.4f;
        light->range = 14.0f;
    };
    if (m.bike) {
        headLight("HeadLight", 0);
    } else {
        headLight("HeadLightL", -w * 0.35f);
        headLight("HeadLightR", w * 0.35f);
    }
    // Half the 0.03 thickness of the lamp boxes, so that their front faces touch the tail and the
    // rest stands clear of it.
    const float back = -len * 0.5f - 0.015f;
    Shape("BrakeLights", lights, {0, l.belt - 0.12f, back},
          engine::Mesh::Box({m.bike ? 0.18f : w * 0.8f, 0.09f, 0.03f}), Paint({0.35f, 0.02f, 0.02f, 1}));
    Shape("ReverseLight", lights, {m.bike ? 0.0f : w * 0.15f, l.belt - 0.24f, back},
          engine::Mesh::Box({0.14f, 0.07f, 0.03f}), Paint({0.75f, 0.75f, 0.75f, 1}));
    if (!m.lightBar) return;
    // The bar's boxes are 0.12 high, so raising their middle by 0.06 rests them on the roof.
    Transform& bar = Node("LightBar", root.transform(), {0, h + 0.06f, l.cabinZ})->transform();
    Shape("Red", bar, {-w * 0.2f, 0, 0}, engine::Mesh::Box({w * 0.38f, 0.12f, 0.25f}), Paint({0.4f, 0.02f, 0.02f, 1}));
    Shape("Blue", bar, {w * 0.2f, 0, 0}, engine::Mesh::Box({w * 0.38f, 0.12f, 0.25f}), Paint({0.02f, 0.05f, 0.4f, 1}));
    auto* flash = Node("Flash", bar, {0, 0.4f, 0})->AddComponent<engine::Light>();
    flash->type = engine::Light::Type::Point;
    flash->intensity = 2.0f;
    flash->range = 16.0f;
}

// Sets only what the model decides. A field not assigned on the path taken, such as the gear
// ratios of the sedan, keeps the controller's own value.
void Configure(VehicleController& c, const VehicleModel& m) {
    c.maxSpeed = m.maxSpeed;
    // Thirty percent of top speed, but at most 9: the sedan's 13.2 is cut to 9, the tractor keeps
    // 4.2.
    c.maxReverseSpeed = std::min(m.maxSpeed * 0.3f, 9.0f);
    c.grip = m.grip;
    c.gearboxSettings.maxTorque = m.maxTorque;
    // Brakes that stop the car at about one g, whatever its weight.
    const float wheels = m.bike ? 2.0f : 4.0f;
    // The force is shared out per wheel and grows with mass. The sedan gets 1400 * 9.81 * 1.1 / 4,
    // about 3777, for each wheel, and about 3090 from the hand brake.
    c.brakeForce = m.mass * kModelGravity * 1.1f / wheels;
    c.handbrakeForce = m.mass * kModelGravity * 0.9f / wheels;
    if (m.bike) {
        c.gearboxSettings.forwardRatios = {2.8f, 1.9f, 1.45f, 1.18f, 1.0f, 0.88f};
        c.gearboxSettings.redlineRpm = 9500.0f;
        c.gearboxSettings.idleRpm = 1200.0f;
        c.maxSteerAngle = 30.0f;
        c.highSpeedSteerAngle = 5.0f;
    } else if (m.maxSpeed > 50) {
        c.gearboxSettings.forwardRatios = {3.2f, 2.2f, 1.65f, 1.3f, 1.05f, 0.86f};
        c.gearboxSettings.redlineRpm = 7800.0f;
        c.highSpeedSteerAngle = 6.0f;
    } else if (m.mass > 2000) {
        // Reached only by models that are neither bikes nor faster than 50, so a heavy but fast
        // model would get the fast gearbox above.
        c.gearboxSettings.forwardRatios = {3.8f, 2.2f, 1.4f, 1.0f};
        c.gearboxSettings.redlineRpm = 5200.0f;
        c.maxSteerAngle = 32.0f;
        c.downforce = 0.002f;
    }
}

}  // namespace

const std::vector<VehicleModel>& VehicleModels() {
    // Built on the first call and not changed afterwards, so pointers from FindVehicleModel stay
    // good while the program runs. Designated initialisers must follow the order in which
    // VehicleModel declares its fields; fields left out, such as `bike` or `lightBar`, take their
    // defaults.
    static const std::vector<VehicleModel> models = {
        {.name = std::string(kCompactCar),
         .size = {1.7f, 1.4f, 3.8f},
         .color = {0.95f, 0.75f, 0.1f, 1},
         .mass = 1000,
         .maxTorque = 190,
         .maxSpeed = 38,
         .grip = 1.3f,
         .wheelRadius = 0.3f,
         .passengers = 1},
        {.name = std::string(kSedanCar),
         .size = {1.85f, 1.45f, 4.7f},
         .color = {0.35f, 0.45f, 0.6f, 1},
         .mass = 1400,
         .maxTorque = 300,
         .maxSpeed = 44,
         .grip = 1.4f,
         .wheelRadius = 0.34f,
         .passengers = 3},
        {.name = std::string(kSportsCar),
         .size = {1.95f, 1.2f, 4.4f},
         .color = {0.85f, 0.08f, 0.1f, 1},
         .mass = 1300,
         .maxTorque = 480,
         .maxSpeed = 58,
         .grip = 1.8f,
         .wheelRadius = 0.35f,
         .passengers = 1},
        {.name = std::string(kVanCar),
         .size = {2.05f, 2.2f, 5.2f},
         .color = {0.9f, 0.9f, 0.88f, 1},
         .mass = 2200,
         .maxTorque = 420,
         .maxSpeed = 34,
         .grip = 1.15f,
         .wheelRadius = 0.38f,
         .passengers = 2},
        {.name = std::string(kPoliceCar),
         .size = {1.9f, 1.5f, 4.9f},
         .color = {0.06f, 0.1f, 0.3f, 1},
         .mass = 1600,
         .maxTorque = 450,
         .maxSpeed = 52,
         .grip = 1.6f,
         .wheelRadius = 0.35f,
         .passengers = 3,
         .lightBar = true},
        {.name = std::string(kGangsterCar),
         .size = {1.95f, 1.45f, 5.0f},
         .color = {0.12f, 0.05f, 0.16f, 1},
         .mass = 1700,
         .maxTorque = 430,
         .maxSpeed = 48,
         .grip = 1.45f,
         .wheelRadius = 0.36f,
         .passengers = 3},
        {.name = std::string(kStreetBike),
         .bike = true,
         .size = {0.8f, 1.15f, 2.1f},
         .color = {0.1f, 0.55f, 0.3f, 1},
         .mass = 220,
         .maxTorque = 85,
         .maxSpeed = 40,
         .grip = 1.5f,
         .wheelRadius = 0.32f,
         .passengers = 1},
        {.name = std::string(kSportBike),
         .bike = true,
         .size = {0.75f, 1.1f, 2.05f},
         .color = {0.1f, 0.3f, 0.9f, 1},
         .mass = 190,
         .maxTorque = 110,
         .maxSpeed = 62,
         .grip = 1.7f,
         .wheelRadius = 0.31f,
         .passengers = 0},
        // Slow and sure-footed: big wheels, all torque and no top end.
        {.name = std::string(kTractor),
         .size = {2.0f, 2.3f, 3.6f},
         .color = {0.75f, 0.12f, 0.08f, 1},
         .mass = 2600,
         .maxTorque = 700,
         .maxSpeed = 14,
         .grip = 1.6f,
         .wheelRadius = 0.55f,
         .passengers = 0},
        {.name = std::string(kJeep),
         .size = {1.9f, 1.85f, 4.2f},
         .color = {0.3f, 0.38f, 0.2f, 1},
         .mass = 1900,
         .maxTorque = 420,
         .maxSpeed = 40,
         .grip = 1.5f,
         .wheelRadius = 0.42f,
         .passengers = 3},
        {.name = std::string(kPickup),
         .size = {1.95f, 1.8f, 5.4f},
         .color = {0.55f, 0.3f, 0.12f, 1},
         .mass = 2000,
         .maxTorque = 450,
         .maxSpeed = 42,
         .grip = 1.4f,
         .wheelRadius = 0.4f,
         .passengers = 1},
        {.name = std::string(kBus),
         .size = {2.5f, 3.0f, 9.5f},
         .color = {0.95f, 0.7f, 0.05f, 1},
         .mass = 7000,
         .maxTorque = 1600,
         .maxSpeed = 24,
         .grip = 1.2f,
         .wheelRadius = 0.5f,
         .passengers = 3},
        {.name = std::string(kBuggy),
         .size = {1.7f, 1.1f, 3.2f},
         .color = {0.1f, 0.75f, 0.85f, 1},
         .mass = 700,
         .maxTorque = 220,
         .maxSpeed = 40,
         .grip = 1.5f,
         .wheelRadius = 0.36f,
         .passengers = 1},
    };
    return models;
}

// Compares names exactly, case included; a name that is not in the table gives null. Models passed
// only to RegisterVehicleModel are not found here.
const VehicleModel* FindVehicleModel(std::string_view name) {
    for (const VehicleModel& m : VehicleModels())
        if (m.name == name) return &m;
    return nullptr;
}

// A group that exists but has no children counts as missing. The missing groups are gathered into
// one message, such as "Wheels, CameraViews", so a faulty template can be put right in one go.
bool CheckVehicleTemplate(const engine::GameObject& root) {
    const Transform& t = root.transform();
    std::string missing;
    for (const char* part : {"Wheels", "Seats", "CameraViews"}) {
        const Transform* found = t.Find(part);
        if (!found || found->childCount() == 0) missing += missing.empty() ? part : std::string(", ") + part;
    }
    // Asked only when all three groups are there, as a missing "Seats" group already explains a
    // missing driver's seat.
    if (missing.empty() && !t.Find("Seats/Driver")) missing = "Seats/Driver";
    if (missing.empty()) return true;
    engine::Debug::LogWarning("Vehicle template '" + root.name() + "' is not usable: it has no " + missing);
    return false;
}

// Expects a fresh root: parts are added without looking for earlier ones. A refused model leaves
// the root untouched, while a failed template check leaves it built but with its controller off.
bool BuildVehicle(engine::GameObject& root, const VehicleModel& m) {
    // Checked here as well as at registration, because this can be called directly with a model
    // that was never registered.
    if (const std::string fault = Fault(m); !fault.empty()) {
        engine::Debug::LogWarning("Vehicle model '" + m.name + "' is refused: " + fault);
        return false;
    }
    root.set_tag("Vehicle");
    const Layout layout = LayoutOf(m);
    BuildShell(root, m, layout);
    AddColliders(root, m, layout);
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->set_mass(m.mass);
    rb->set_angularDrag(0.4f);
    // In the loop below, a layer name the project does not define gives a negative number and is
    // passed over, since shifting by a negative count is undefined.
    auto* vehicle = root.AddComponent<engine::RaycastVehicle>();
    // People and what they carry are knocked over, not driven up onto like a kerb.
    for (const char* people : {"Player", "Enemy", "BodyPart", "Triggers", "Projectile"})
        if (const int layer = engine::LayerMask::NameToLayer(people); layer >= 0)
            vehicle->groundLayers &= ~(1 << layer);
    AddWheels(root, m, layout, *vehicle);
    AddPlaces(root, m, layout);
    AddLights(root, m, layout);
    // Held by the shared base type, so Configure and the check below treat bikes and cars alike.
    VehicleController* controller = nullptr;
    if (m.bike) controller = root.AddComponent<BikeController>();
    else controller = root.AddComponent<CarController>();
    Configure(*controller, m);
    root.AddComponent<CarComponents>();
    root.AddComponent<EngineSound>();
    if (!CheckVehicleTemplate(root)) {
        // With its controller off the vehicle counts as going for VehicleEntry, so nobody can get
        // into it.
        controller->set_enabled(false);
        return false;
    }
    // Runs after everything else, so the fitting finds the whole vehicle in place and already
    // checked.
    if (const VehicleFitting& fit = Fitting()) fit(root);
    return true;
}

// Replaces the earlier fitting; an empty one turns it off. It is read at each build, so prefabs
// registered before this call use it too, but vehicles already built do not change.
void SetVehicleFitting(VehicleFitting fitting) { Fitting() = std::move(fitting); }

bool RegisterVehicleModel(const VehicleModel& model) {
    if (const std::string fault = Fault(model); !fault.empty()) {
        engine::Debug::LogWarning("Vehicle model '" + model.name + "' is refused: " + fault);
        return false;
    }
    // The model is captured by copy, because the builder may run long after the caller's object is
    // gone.
    engine::Prefabs::Register(model.name, [model](GameObject& root) { BuildVehicle(root, model); });
    return true;
}

// A refused model logs its reason and the loop goes on, so one bad entry does not keep the rest
// from being registered.
void RegisterVehicleModels() {
    for (const VehicleModel& m : VehicleModels()) RegisterVehicleModel(m);
}

}  // namespace platform::vehicles

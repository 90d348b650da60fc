#include "scenes/gameplay/pursuit_cars.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/sound/police_siren.h"
#include "game/world/destroy_object.h"
#include "game/world/gangstergroup.h"
#include "game/world/move_toward_ai.h"
#include "game/world/pursuit_car_look.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/lit_material.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kFootprint{2.0f, 1.5f, 4.6f};  // width, height, length
// A car let go after its crew got out is cleared like any traffic once she is far and it unseen.
constexpr float kReleasedCarClearDistance = 150.0f;

// The parts of one car body the pursuit switches at the stop.
struct BodyParts {
    GameObject* car = nullptr;
    platform::vehicles::VehicleController* vc = nullptr;
    engine::Behaviour* av = nullptr;
    platform::vehicles::CarComponents* cc = nullptr;
    DestroyObject* dg = nullptr;
    GameObject* colliderBody = nullptr;
    engine::Rigidbody* rb = nullptr;
};

// The first behaviour on GO whose registered type is named NAME: the AI driver is reached by name,
// so a car without one only leaves its entry empty.
engine::Behaviour* BehaviourNamed(const GameObject& go, std::string_view name) {
    for (const auto& component : go.components())
        if (auto* b = component->AsBehaviour(); b && b->type().name() == name) return b;
    return nullptr;
}

// The plain car: a box body in the car's colour, its collider under "ColliderBody", two seats.
GameObject* BuildBoxCar(engine::Transform& parent, PursuitKind kind) {
    GameObject* car = GameObject::Create(kind == PursuitKind::Police ? "PoliceCarBody" : "GangsterCarBody", &parent);
    car->set_tag("Vehicle");
    car->AddComponent<engine::Rigidbody>()->set_mass(1200);
    GameObject* body = GameObject::Create("Body", &car->transform());
    body->transform().localPosition = {0, kFootprint.y / 2, 0};
    body->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box(kFootprint);
    const engine::Color colour = kind == PursuitKind::Police ? engine::Color{0.1f, 0.15f, 0.45f, 1}
                                                             : engine::Color{0.45f, 0.05f, 0.08f, 1};
    body->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(LitMaterial(colour));
    GameObject* collider = GameObject::Create("ColliderBody", &car->transform());
    auto* box = collider->AddComponent<engine::BoxCollider>();
    box->set_size(kFootprint);
    box->set_center({0, kFootprint.y / 2, 0});
    GameObject* seats = GameObject::Create("Seats", &car->transform());
    GameObject::Create("Driver", &seats->transform())->transform().localPosition = {-0.45f, 0.6f, 0.3f};
    GameObject::Create("Seat1", &seats->transform())->transform().localPosition = {0.45f, 0.6f, 0.3f};
    return car;
}

// The vehicle package's model MODEL under PARENT, or null (with a warning naming it) when it is
// not registered or not whole.
GameObject* BuildModelCar(engine::Transform& parent, std::string_view model) {
    if (!engine::Prefabs::Has(model)) return nullptr;
    GameObject* car = engine::Instantiate(model, parent.position(), parent.rotation(), &parent);
    if (!car) return nullptr;
    if (!platform::vehicles::CheckVehicleTemplate(*car)) {
        engine::Debug::LogWarning("Pursuit car: '" + std::string(model) + "' is not a whole car; a plain one is used");
        engine::Runtime::Current().Destroy(car);
        return nullptr;
    }
    return car;
}

// The model's colliders sit on its root, where they cannot be switched off as one object: they
// move to a "ColliderBody" child (still part of the car's rigid body), which rides inactive.
GameObject* GatherColliders(GameObject& car) {
    if (engine::Transform* existing = car.transform().Find("ColliderBody")) return &existing->gameObject();
    GameObject* holder = GameObject::Create("ColliderBody", &car.transform());
    holder->set_layer(car.layer());
    for (engine::BoxCollider* box : car.GetComponents<engine::BoxCollider>()) {
        auto* copy = holder->AddComponent<engine::BoxCollider>();
        copy->set_size(box->size());
        copy->set_center(box->center());
        copy->set_isTrigger(box->isTrigger());
        engine::Runtime::Current().Destroy(box);
    }
    return holder;
}

BodyParts Parts(GameObject& car) {
    BodyParts parts;
    parts.car = &car;
    parts.rb = car.GetComponent<engine::Rigidbody>();
    parts.vc = car.GetComponent<platform::vehicles::VehicleController>();
    parts.av = BehaviourNamed(car, "AiDriver");
    parts.cc = car.GetComponent<platform::vehicles::CarComponents>();
    parts.colliderBody = GatherColliders(car);
    parts.dg = car.GetComponent<DestroyObject>();
    if (!parts.dg) {
        parts.dg = car.AddComponent<DestroyObject>();
        parts.dg->myRoot = &car;
        parts.dg->vehicle = false;  // not one of the traffic's cars: their count stays theirs
        parts.dg->clearDistance = kReleasedCarClearDistance;
        parts.dg->myBody = car.GetComponentInChildren<engine::MeshRenderer>(true);
    }
    return parts;
}

// Where the crew gets out: beside the car at each of its seats, on the seat's side (a middle seat
// gets out on the left), on the ground, facing out. Inside the car they would stand in its
// collision body the moment it comes on.
void CrewSeats(GameObject& pursuit, const GameObject& car, PursuitVehicle& vehicle) {
    engine::Transform* seats = car.transform().Find("Seats");
    if (!seats) return;
    GameObject* holder = GameObject::Create("CrewSeats", &pursuit.transform());
    const float out = kFootprint.x / 2 + 0.8f;
    for (engine::Transform* seat : seats->children()) {
        const Vector3 at = seat->localPosition;
        const float side = at.x > 0.05f ? 1.0f : -1.0f;
        GameObject* spot = GameObject::Create(seat->gameObject().name(), &holder->transform());
        spot->transform().localPosition = {side * out, 0, at.z};
        spot->transform().localRotation = engine::Quaternion::Euler(0, side * 90.0f, 0);
        vehicle.spawnPos.emplace_back(spot);
    }
}

// The body rides under the agent until the stop: everything that would drive, collide or clear
// it is off, and its rigid body follows the agent.
void Ride(const BodyParts& parts) {
    for (engine::Behaviour* part :
         {static_cast<engine::Behaviour*>(parts.vc), parts.av, static_cast<engine::Behaviour*>(parts.cc)})
        if (part) part->set_enabled(false);
    if (parts.dg) parts.dg->set_enabled(false);
    if (parts.colliderBody) parts.colliderBody->SetActive(false);
    if (parts.rb) parts.rb->set_isKinematic(true);
}

}  // namespace

void BuildPursuitCar(GameObject& root, PursuitKind kind) {
    // The phone's leave-me-alone code clears the police by this tag: the car goes with its crew.
    if (kind == PursuitKind::Police) root.set_tag("Police");
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = 20.0f;
    agent->acceleration = 9.0f;  // a car's braking: 20 m/s comes to a stop in about 22 m
    agent->angularSpeed = 160.0f;
    agent->radius = 1.3f;
    agent->height = kFootprint.y;
    agent->stoppingDistance = 15.0f;
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::MedQuality;
    // Roads and the ground between them: the city lays its crossings as "Walkable", so the "Road"
    // area alone is one island per stretch of street and a car held to it could never leave the
    // stretch it was placed on.
    agent->areaMask = 1 << engine::NavMesh::kWalkable;
    if (const int road = engine::NavMesh::GetAreaFromName("Road"); road >= 0) agent->areaMask |= 1 << road;
    root.AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);  // hears the speed zones; the body does the colliding once let go
    box->set_size(kFootprint);
    box->set_center({0, kFootprint.y / 2, 0});

    const std::string_view model = kind == PursuitKind::Police ? platform::vehicles::kPoliceCar
                                                               : platform::vehicles::kGangsterCar;
    GameObject* car = BuildModelCar(root.transform(), model);
    if (!car) car = BuildBoxCar(root.transform(), kind);
    const BodyParts parts = Parts(*car);
    Ride(parts);
    auto* look = car->AddComponent<PursuitCarLook>();
    look->lightBar = kind == PursuitKind::Police;
    if (const platform::vehicles::VehicleModel* m = platform::vehicles::FindVehicleModel(model))
        look->wheelRadius = m->wheelRadius;

    PursuitVehicle* pursuit = nullptr;
    if (kind == PursuitKind::Police) {
        auto* police = root.AddComponent<MoveTowardAi>();
        police->car = {parts.car};
        police->vc = {parts.vc};
        police->av = {parts.av};
        police->cc = {parts.cc};
        police->dg = {parts.dg};
        police->colliderBody = {parts.colliderBody};
        police->rb = {parts.rb};
        AddPoliceSiren(*car);
        if (engine::Transform* speaker = car->transform().Find("Siren"))
            police->siren = speaker->gameObject().GetComponent<engine::AudioSource>();
        pursuit = police;
    } else {
        auto* gang = root.AddComponent<Gangstergroup>();
        gang->car = parts.car;
        gang->vc = parts.vc;
        gang->av = parts.av;
        gang->cc = parts.cc;
        gang->dg = parts.dg;
        gang->colliderBody = parts.colliderBody;
        gang->rb = parts.rb;
        pursuit = gang;
    }
    CrewSeats(root, *car, *pursuit);
}

}  // namespace game::scenes

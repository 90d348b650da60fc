#include "scenes/gameplay/pursuit_cars.h"

#include <memory>
#include <string>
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
    engine::Behaviour* vc = nullptr;
    engine::Behaviour* av = nullptr;
    engine::Behaviour* cc = nullptr;
    DestroyObject* dg = nullptr;
    GameObject* colliderBody = nullptr;
    engine::Rigidbody* rb = nullptr;
    std::vector<GameObject*> seats;
};

// The first behaviour on GO whose registered type is named NAME: the vehicle package's parts are
// reached by name, so a missing one is only an empty entry.
engine::Behaviour* BehaviourNamed(const GameObject& go, std::string_view name) {
    for (const auto& component : go.components())
        if (auto* b = component->AsBehaviour(); b && b->type().name() == name) return b;
    return nullptr;
}

// The plain car: a box body in the car's colour, its collider under "ColliderBody", and seats
// beside the doors, where the crew steps out.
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
    const Vector3 at[] = {{-1.9f, 0, 0.6f}, {1.9f, 0, 0.6f}, {-1.9f, 0, -0.9f}, {1.9f, 0, -0.9f}};
    const char* names[] = {"Driver", "Seat1", "Seat2", "Seat3"};
    for (int i = 0; i < 4; ++i) GameObject::Create(names[i], &seats->transform())->transform().localPosition = at[i];
    return car;
}

// The vehicle package's model MODEL under PARENT, or null (with a warning naming it) when it is
// not registered or not whole.
GameObject* BuildModelCar(engine::Transform& parent, const char* model) {
    if (!engine::Prefabs::Has(model)) return nullptr;
    GameObject* car = engine::Instantiate(model, parent.position(), parent.rotation(), &parent);
    if (!car) return nullptr;
    for (const char* part : {"Wheels", "Seats", "CameraViews"})
        if (!car->transform().Find(part)) {
            engine::Debug::LogWarning(std::string("Pursuit car: the model '") + model + "' has no '" + part +
                                      "'; a plain car is used instead");
            engine::Runtime::Current().Destroy(car);
            return nullptr;
        }
    return car;
}

BodyParts Parts(GameObject& car) {
    BodyParts parts;
    parts.car = &car;
    parts.rb = car.GetComponent<engine::Rigidbody>();
    parts.vc = BehaviourNamed(car, "CarController");
    if (!parts.vc) parts.vc = BehaviourNamed(car, "VehicleController");
    parts.av = BehaviourNamed(car, "AiDriver");
    parts.cc = BehaviourNamed(car, "CarComponents");
    if (engine::Transform* collider = car.transform().Find("ColliderBody"))
        parts.colliderBody = &collider->gameObject();
    else if (engine::Transform* body = car.transform().Find("Body")) parts.colliderBody = &body->gameObject();
    parts.dg = car.GetComponent<DestroyObject>();
    if (!parts.dg) {
        parts.dg = car.AddComponent<DestroyObject>();
        parts.dg->myRoot = &car;
        parts.dg->vehicle = true;
        parts.dg->clearDistance = kReleasedCarClearDistance;
        parts.dg->myBody = car.GetComponentInChildren<engine::MeshRenderer>(true);
    }
    if (engine::Transform* seats = car.transform().Find("Seats"))
        for (engine::Transform* seat : seats->children()) parts.seats.push_back(&seat->gameObject());
    return parts;
}

// The body rides under the agent until the stop: everything that would drive, collide or clear
// it is off, and its rigid body follows the agent.
void Ride(const BodyParts& parts) {
    for (engine::Behaviour* part : {parts.vc, parts.av, parts.cc})
        if (part) part->set_enabled(false);
    if (parts.dg) parts.dg->set_enabled(false);
    if (parts.colliderBody) parts.colliderBody->SetActive(false);
    if (parts.rb) parts.rb->set_isKinematic(true);
}

}  // namespace

void BuildPursuitCar(GameObject& root, PursuitKind kind) {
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

    const char* model = kind == PursuitKind::Police ? "Car_Police" : "Car_Gangster";
    GameObject* car = BuildModelCar(root.transform(), model);
    if (!car) car = BuildBoxCar(root.transform(), kind);
    const BodyParts parts = Parts(*car);
    Ride(parts);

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
    for (GameObject* seat : parts.seats) pursuit->spawnPos.emplace_back(seat);
}

}  // namespace game::scenes

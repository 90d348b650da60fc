/*
 * Registers recoloured and retuned copies of the vehicle models as prefabs and fills the
 * GameManager's lists with templates that name them. Four static tables hold the variants; Fill
 * turns each row into a prefab through RegisterVariant and into a list entry through Template, so
 * a row's position is its index in the manager's list. The base models have to be registered
 * before the tables are walked, which BuildVehicleTemplates does first. Separately,
 * BuildVehicleSpawnPoints makes four points and hands the same objects to both the component that
 * holds the player's transform and the manager.
 */
#include "scenes/gameplay/vehicle_templates.h"

#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "game/economy/vehicle_spawn_points.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using platform::vehicles::VehicleModel;

// A garage paint and tuning of one of the vehicle models.
struct Variant {
    // A view, not a copy: the tables are static, so the characters it points to must live as long
    // as the program.
    std::string_view model;
    Color color;
    // Rows that leave this out keep the model's own torque and top speed.
    float power = 1.0f;  // scales the torque and the top speed
};

// In the order of the code table's indices; the names the garage shows come with the table.
const std::vector<Variant>& CarVariants() {
    namespace v = platform::vehicles;
    // The row number is the index, so inserting or reordering rows shifts every later car. Row 5,
    // for example, is the second sedan, at 1.05 power.
    static const std::vector<Variant> cars = {
        {v::kCompactCar, {0.95f, 0.75f, 0.1f, 1}},
        {v::kCompactCar, {0.5f, 0.9f, 0.7f, 1}, 1.05f},
        {v::kCompactCar, {0.95f, 0.45f, 0.7f, 1}, 1.1f},
        {v::kCompactCar, {0.08f, 0.08f, 0.1f, 1}, 1.15f},
        {v::kSedanCar, {0.2f, 0.35f, 0.8f, 1}},
        {v::kSedanCar, {0.7f, 0.72f, 0.75f, 1}, 1.05f},
        {v::kSedanCar, {0.15f, 0.5f, 0.25f, 1}, 0.95f},
        {v::kSedanCar, {1.0f, 0.8f, 0.05f, 1}},
        {v::kSportsCar, {0.85f, 0.08f, 0.1f, 1}},
        {v::kSportsCar, {0.4f, 1.0f, 0.2f, 1}, 1.05f},
        {v::kSportsCar, {0.95f, 0.95f, 0.95f, 1}, 1.1f},
        {v::kSportsCar, {1.0f, 0.45f, 0.05f, 1}, 1.15f},
        {v::kVanCar, {0.9f, 0.9f, 0.88f, 1}},
        {v::kVanCar, {0.15f, 0.3f, 0.65f, 1}, 1.05f},
        {v::kVanCar, {1.0f, 0.75f, 0.85f, 1}, 0.9f},
        {v::kGangsterCar, {0.05f, 0.05f, 0.06f, 1}},
        {v::kGangsterCar, {0.35f, 0.1f, 0.45f, 1}, 1.05f},
        {v::kGangsterCar, {0.85f, 0.65f, 0.2f, 1}, 1.1f},
    };
    return cars;
}

const std::vector<Variant>& BikeVariants() {
    namespace v = platform::vehicles;
    static const std::vector<Variant> bikes = {
        {v::kStreetBike, {0.1f, 0.55f, 0.3f, 1}},        {v::kStreetBike, {0.8f, 0.1f, 0.1f, 1}, 1.1f},
        {v::kSportBike, {0.1f, 0.3f, 0.9f, 1}},          {v::kSportBike, {0.92f, 0.92f, 0.92f, 1}, 1.05f},
        {v::kSportBike, {0.06f, 0.06f, 0.07f, 1}, 1.1f},
    };
    return bikes;
}

const std::vector<Variant>& TractorVariants() {
    static const std::vector<Variant> tractors = {{platform::vehicles::kTractor, {0.75f, 0.12f, 0.08f, 1}},
                                                  {platform::vehicles::kTractor, {0.15f, 0.5f, 0.15f, 1}, 1.1f}};
    return tractors;
}

const std::vector<Variant>& OtherVariants() {
    namespace v = platform::vehicles;
    static const std::vector<Variant> others = {{v::kJeep, {0.3f, 0.38f, 0.2f, 1}},
                                                {v::kPickup, {0.55f, 0.3f, 0.12f, 1}},
                                                {v::kBus, {0.95f, 0.7f, 0.05f, 1}},
                                                {v::kBuggy, {0.1f, 0.75f, 0.85f, 1}}};
    return others;
}

// The prefab of VARIANT as garage vehicle NAME; empty when its model is unknown.
std::string RegisterVariant(const Variant& variant, const std::string& name) {
    const VehicleModel* base = platform::vehicles::FindVehicleModel(variant.model);
    if (!base) return {};
    // Work on a copy, so the registered base model keeps its own name, colour and tuning for the
    // other rows that use it.
    VehicleModel model = *base;
    model.name = name;
    model.color = variant.color;
    model.maxTorque *= variant.power;
    model.maxSpeed *= variant.power;
    return platform::vehicles::RegisterVehicleModel(model) ? name : std::string();
}

// The new object takes the prefab's name both as its own name and as its prefab key.
GameObject* Template(GameObject& holder, const std::string& prefab) {
    GameObject* object = GameObject::Create(prefab, &holder.transform());
    object->set_prefab(prefab);
    return object;
}

void Fill(GameObject& holder, const std::vector<Variant>& variants, const char* kind,
          std::vector<engine::Ref<GameObject>>& templates) {
    // Cleared first, so building again replaces the old entries instead of appending after them.
    templates.clear();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const std::string prefab = RegisterVariant(variants[i], std::string("Garage_") + kind + std::to_string(i));
        // A row that fails to register still adds an empty entry, which keeps later indices in
        // step with the table: if row 3 fails, "Garage_Car4" is still entry 4. Readers of the list
        // must therefore expect nulls.
        templates.emplace_back(prefab.empty() ? nullptr : Template(holder, prefab));
    }
}

}  // namespace

void BuildVehicleTemplates(GameManager& manager) {
    platform::vehicles::RegisterVehicleModels();
    if (!engine::Prefabs::Has("Helicopter")) platform::vehicles::RegisterHelicopterPrefab();
    GameObject* holder = GameObject::Create("VehicleTemplates");
    // Switched off before anything is added, so the templates are created under an inactive
    // parent.
    holder->SetActive(false);
    Fill(*holder, CarVariants(), "Car", manager.cars);
    Fill(*holder, BikeVariants(), "Bike", manager.bikes);
    Fill(*holder, TractorVariants(), "Tractor", manager.tractors);
    Fill(*holder, OtherVariants(), "Other", manager.otherVehicles);
    // Named apart from the pad's "Helicopter", so a called one can be told from it.
    GameObject* helicopter = Template(*holder, "Helicopter");
    // Only the object's name changes; its prefab key was already set to "Helicopter" by Template.
    helicopter->set_name("Garage_Helicopter");
    manager.helicopter = {helicopter};
}

void BuildVehicleSpawnPoints(GameManager& manager, GameObject& player) {
    GameObject* holder = GameObject::Create("VehicleSpawnPoints");
    auto* follow = holder->AddComponent<VehicleSpawnPoints>();
    follow->player = &player.transform();
    manager.spawnPos.clear();
    for (int i = 0; i < 4; ++i) {
        GameObject* point = GameObject::Create("Point" + std::to_string(i), &holder->transform());
        follow->points.emplace_back(&point->transform());
        manager.spawnPos.emplace_back(point);
    }
}

}  // namespace game::scenes

// "50 cars driving": the cost of one physics step (the cars' own steps, their wheels and the
// world's solve) per car, with 10, 50 and 100 sedans driving circles at 15 m/s on the ground of a
// city-like block grid. One iteration is one frame of exactly one fixed step; the per_car counter
// is that frame's time divided by the cars.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace {

using namespace engine;

struct Traffic {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>(1.0 / 50.0));
    std::vector<platform::vehicles::VehicleController*> cars;

    explicit Traffic(int count) {
        Physics::ResetSettings();
        Prefabs::Clear();
        platform::vehicles::RegisterVehicleModels();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->set_size({1200, 1, 1200});
        // Buildings round the edge of the driving area, as the city's blocks stand round its streets.
        for (int i = 0; i < 40; ++i) {
            GameObject* b = GameObject::Create("Block");
            const float along = static_cast<float>(i % 10) * 60.0f - 270.0f;
            const float side = i < 20 ? -1.0f : 1.0f;
            b->transform().set_position(i % 20 < 10 ? Vector3{along, 10, side * 330} : Vector3{side * 330, 10, along});
            b->AddComponent<BoxCollider>()->set_size({20, 20, 20});
        }
        for (int i = 0; i < count; ++i) {
            const Vector3 at{static_cast<float>(i % 10) * 50.0f - 225.0f, 0,
                             static_cast<float>(i / 10) * 50.0f - 225.0f};
            auto* car =
                Instantiate(platform::vehicles::kSedanCar, at)->GetComponent<platform::vehicles::VehicleController>();
            car->driver = platform::vehicles::Driver::AI;
            // Held to town speed, each drives its own circle of about twenty metres and meets nobody.
            car->maxSpeed = 15.0f;
            car->SetInput(0.5f, 0.35f + 0.02f * static_cast<float>(i % 5), 0, false);
            cars.push_back(car);
        }
        // Up to speed and turning before anything is measured.
        runtime->RunFrames(150);
    }
};

void BM_CarsDriving(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Traffic traffic(count);
    for (auto _ : state) traffic.runtime->Tick();
    state.counters["per_car"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    float speed = 0;
    for (auto* car : traffic.cars) speed += car->speed();
    state.counters["mean_speed"] = speed / static_cast<float>(count);
    traffic.cars.clear();
    traffic.runtime.reset();
    Prefabs::Clear();
    Time::Reset();
}
BENCHMARK(BM_CarsDriving)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

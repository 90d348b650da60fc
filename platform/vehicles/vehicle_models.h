#pragma once
// The game's cars and bikes, built from the renderer's plain shapes: compact, sedan, sports car,
// van, police car, gangster car, street bike and sport bike, and the working and odd vehicles the
// phone's garage delivers (tractor, jeep, pickup, bus, buggy), each with its own size, colour and
// handling (mass, torque, top speed, grip). RegisterVehicleModels registers them as prefabs under
// the names below.
//
// Each prefab's root stands at the middle of the footprint on the ground, facing +z, and carries
// the Rigidbody, RaycastVehicle, CarController or BikeController, CarComponents and EngineSound,
// with tag "Vehicle". Children: "Body" (the shell; the colliders sit on the root), "Wheels"
// ("WheelFL", "WheelFR", "WheelRL", "WheelRR"; bikes "WheelF", "WheelR"), "Doors" ("DriverDoor" on
// the left, "PassengerDoor" on the right of cars), "Seats" ("Driver", then "Seat1".."SeatN"),
// "CameraViews" ("Chase", "FarChase", "Bonnet", "TopDown"), "Lights", and on the police car a
// "LightBar".
//
// A template without "Wheels", "Seats" or "CameraViews" (or with none of their children) is bad:
// CheckVehicleTemplate writes a warning naming it and answers false, and whoever would use it does
// not; a built model that fails the check has its controller switched off.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace platform::vehicles {

inline constexpr std::string_view kCompactCar = "Car_Compact";
inline constexpr std::string_view kSedanCar = "Car_Sedan";
inline constexpr std::string_view kSportsCar = "Car_Sports";
inline constexpr std::string_view kVanCar = "Car_Van";
inline constexpr std::string_view kPoliceCar = "Car_Police";
inline constexpr std::string_view kGangsterCar = "Car_Gangster";
inline constexpr std::string_view kStreetBike = "Bike_Street";
inline constexpr std::string_view kSportBike = "Bike_Sport";
inline constexpr std::string_view kTractor = "Tractor";
inline constexpr std::string_view kJeep = "Car_Jeep";
inline constexpr std::string_view kPickup = "Car_Pickup";
inline constexpr std::string_view kBus = "Car_Bus";
inline constexpr std::string_view kBuggy = "Car_Buggy";

struct VehicleModel {
    std::string name;
    bool bike = false;
    engine::Vector3 size{1.8f, 1.45f, 4.5f};  // width, height, length in metres
    engine::Color color{0.7f, 0.7f, 0.7f, 1};
    float mass = 1400.0f;      // kilograms
    float maxTorque = 300.0f;  // newton metres
    float maxSpeed = 42.0f;    // m/s
    float grip = 2.2f;         // the tyres' friction slip
    float wheelRadius = 0.34f;
    int passengers = 3;     // seats besides the driver's
    bool lightBar = false;  // police
};

// The thirteen models, in the order of the names above.
const std::vector<VehicleModel>& VehicleModels();
// The model named NAME, or null.
const VehicleModel* FindVehicleModel(std::string_view name);

// Builds MODEL onto ROOT (a prefab factory's root). False, with a warning, when the model or the
// result is not a usable vehicle.
bool BuildVehicle(engine::GameObject& root, const VehicleModel& model);
// Registers every model as a prefab; models that are not usable are refused with a warning.
void RegisterVehicleModels();
// Registers one model as a prefab: false (and a warning naming it) for a model without wheels to
// stand on (radius), seats (passengers below 0), or a sensible size and mass.
bool RegisterVehicleModel(const VehicleModel& model);

// What the game fits to every vehicle a model builds (the harm it does to people it hits): called
// at the end of BuildVehicle for a usable vehicle. Empty clears it.
using VehicleFitting = std::function<void(engine::GameObject& root)>;
void SetVehicleFitting(VehicleFitting fitting);

// Whether ROOT has what drivers, cameras and the entry need: "Wheels", "Seats" (with "Driver")
// and "CameraViews", each with children. A warning names a bad one.
bool CheckVehicleTemplate(const engine::GameObject& root);

}  // namespace platform::vehicles

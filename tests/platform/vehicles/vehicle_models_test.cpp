// The thirteen models: what each prefab carries, that they differ, bad templates, and the visuals,
// lights and engine sound following the driving.

#include <set>
#include <string>

#include "driving_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/listener_point.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/engine_sound.h"

namespace platform::vehicles::testing {
namespace {

using VehicleModelsTest = DrivingTest;

// Reads the emission colour of the material at a path below the root. A path that does not exist
// gives a default Color, but a part that is found must have a MeshRenderer with a material.
engine::Color Glow(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>()->material()->GetColor("_EmissionColor")
             : engine::Color{};
}

TEST_F(VehicleModelsTest, EveryPrefabCarriesItsPartsUnderTheAgreedNames) {
    const char* names[] = {"Car_Compact",  "Car_Sedan",   "Car_Sports", "Car_Van", "Car_Police",
                           "Car_Gangster", "Bike_Street", "Bike_Sport", "Tractor", "Car_Jeep",
                           "Car_Pickup",   "Car_Bus",     "Car_Buggy"};
    // A set drops duplicates, so its final size equals the number of names only if no two models
    // share a mass or a length.
    std::set<float> masses, lengths;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::GameObject* go = engine::Instantiate(name);
        ASSERT_NE(go, nullptr);
        // The name's prefix decides what is expected below: a bike has two wheels, a
        // BikeController and no passenger door, while the others, the tractor included, have four
        // wheels and two doors.
        const bool bike = std::string(name).starts_with("Bike");
        EXPECT_EQ(go->tag(), "Vehicle");
        auto* rb = go->GetComponent<engine::Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_NE(go->GetComponent<CarComponents>(), nullptr);
        EXPECT_NE(go->GetComponent<EngineSound>(), nullptr);
        EXPECT_NE(go->GetComponent<VehicleController>(), nullptr);
        EXPECT_EQ(go->GetComponent<BikeController>() != nullptr, bike);
        engine::Transform& t = go->transform();
        EXPECT_NE(t.Find("Body"), nullptr);
        const auto wheels = bike ? std::vector<std::string>{"WheelF", "WheelR"}
                                 : std::vector<std::string>{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (const std::string& w : wheels) EXPECT_NE(t.Find("Wheels/" + w), nullptr) << w;
        // The physics wheels must match the visible ones in number, 2 or 4, since the visuals
        // follow them one for one.
        EXPECT_EQ(go->GetComponent<engine::RaycastVehicle>()->wheelCount(), static_cast<int>(wheels.size()));
        EXPECT_NE(t.Find("Doors/DriverDoor"), nullptr);
        EXPECT_EQ(t.Find("Doors/PassengerDoor") != nullptr, !bike);
        EXPECT_LT(t.Find("Doors/DriverDoor")->localPosition.x, 0.0f) << "the driver's door is on the left";
        EXPECT_NE(t.Find("Seats/Driver"), nullptr);
        const std::string n = name;
        if (n == "Car_Police" || n == "Car_Gangster") {
            EXPECT_NE(t.Find("Seats/Seat2"), nullptr);
        }
        engine::Transform* views = t.Find("CameraViews");
        ASSERT_NE(views, nullptr);
        // Asserted rather than expected, because GetChild(3) below needs the fourth child. The
        // order counts too, as the camera picks its view by index.
        ASSERT_EQ(views->childCount(), 4);
        EXPECT_EQ(views->GetChild(0)->gameObject().name(), "Chase");
        EXPECT_EQ(views->GetChild(3)->gameObject().name(), "TopDown");
        EXPECT_EQ(t.Find("LightBar") != nullptr, n == "Car_Police");
        masses.insert(rb->mass());
        lengths.insert(FindVehicleModel(name)->size.z);
    }
    EXPECT_EQ(masses.size(), std::size(names));
    EXPECT_EQ(lengths.size(), std::size(names));
}

TEST_F(VehicleModelsTest, BadTemplatesAndModelsAreRefusedWithAWarning) {
    struct Case {
        const char* missing;
    } cases[] = {{"Wheels"}, {"Seats"}, {"CameraViews"}};
    for (const Case& c : cases) {
        // Cleared for each case, so a warning found below belongs to this template.
        engine::Logger::ClearCapture();
        engine::GameObject* go = engine::Instantiate(kSedanCar);
        go->set_name(std::string("Without") + c.missing);
        // Detaching the part is enough: the check looks below the root and no longer finds it
        // there. The new name above ties the warning to this case.
        go->transform().Find(c.missing)->SetParent(nullptr);
        EXPECT_FALSE(CheckVehicleTemplate(*go)) << c.missing;
        EXPECT_TRUE(Logged(std::string("'Without") + c.missing + "' is not usable")) << c.missing;
    }
    // The counterpart: an untouched prefab passes, so the refusals above come from the part that
    // was taken away.
    EXPECT_TRUE(CheckVehicleTemplate(*engine::Instantiate(kVanCar)));

    // Each bad model is a working sedan with one value spoilt, so that value alone can cause the
    // refusal. The new name matters as well, since the sedan's own is already registered and Has
    // would find it.
    VehicleModel wheelless = *FindVehicleModel(kSedanCar);
    wheelless.name = "Wheelless";
    wheelless.wheelRadius = 0;
    VehicleModel seatless = *FindVehicleModel(kSedanCar);
    seatless.name = "Seatless";
    seatless.passengers = -1;
    VehicleModel weightless = *FindVehicleModel(kSedanCar);
    weightless.name = "Weightless";
    // NaN compares false with every number, so a plain test for mass <= 0 would let it through.
    weightless.mass = NAN;
    for (const VehicleModel& bad : {wheelless, seatless, weightless}) {
        EXPECT_FALSE(RegisterVehicleModel(bad));
        EXPECT_FALSE(engine::Prefabs::Has(bad.name));
        EXPECT_TRUE(Logged("Vehicle model '" + bad.name + "' is refused"));
    }
}

TEST_F(VehicleModelsTest, WheelsTurnAndSteerAndTheLightsFollowTheDriving) {
    Ground();
    VehicleController* car = Spawn(kPoliceCar);
    auto* parts = car->GetComponent<CarComponents>();
    engine::Transform& root = car->transform();
    engine::Transform* wheel = root.Find("Wheels/WheelFL");
    Run(1);
    EXPECT_FALSE(parts->headLightsLit()) << "dark while parked";
    const engine::Vector3 restingAt = wheel->position();
    // The ground's top is at 0, so a wheel that rests on it has its centre one radius up.
    EXPECT_NEAR(restingAt.y, car->wheels()->wheelSettings(0).radius, 0.05f) << "the tyre stands on the ground";

    car->driver = Driver::AI;
    // Throttle first, then steering, so the car pulls away while turning right. The wheel checks
    // below need both.
    car->SetInput(1, 0.5f, 0, false);
    Run(1);
    EXPECT_TRUE(parts->headLightsLit());
    EXPECT_TRUE(root.Find("Lights/HeadLightL")->gameObject().GetComponent<engine::Light>()->enabled());
    // The visual follows the physics wheel: steered right and spinning.
    const engine::WheelState& state = car->wheels()->wheelState(0);
    EXPECT_LT((wheel->position() - state.position).magnitude(), 0.01f);
    const engine::Vector3 axle = wheel->rotation() * engine::Vector3::right();
    const engine::Vector3 bodyRight = root.right();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them.
    // Below 0.995 means the wheel has turned by more than about 5.7 degrees.
    EXPECT_LT(engine::Vector3::Dot(axle, bodyRight), 0.995f) << "steered";
    EXPECT_GT(std::fabs(state.spin), 3.0f) << "rolled a few radians";
    EXPECT_FALSE(parts->brakeLightsLit());
    // The flag and the material are checked apart, because the lamp could report itself off and
    // still glow.
    EXPECT_EQ(Glow(root, "Lights/BrakeLights").r, 0.0f);

    car->SetInput(0, 0, 1, false);
    Run(0.1);
    EXPECT_TRUE(parts->brakeLightsLit());
    EXPECT_GT(Glow(root, "Lights/BrakeLights").r, 0.5f);
    car->SetInput(-1, 0, 0, false);
    // The car is still rolling forward, so negative throttle has to stop it first. The wait is for
    // reversing() itself and not for a fixed time.
    ASSERT_TRUE(RunUntil(5, [&] { return car->reversing(); }));
    Run(0.1);
    EXPECT_TRUE(parts->reverseLightLit());
    EXPECT_GT(Glow(root, "Lights/ReverseLight").g, 0.5f);

    // The siren's light bar: red, then blue, then red again, dark when switched off.
    EXPECT_EQ(parts->flashPhase(), 0);
    parts->sirenOn = true;
    std::set<int> phases;
    // The callback samples the phase as the run goes on, and the set keeps each value seen. One
    // second must be long enough to show both 1 and 2.
    Run(1, [&] { phases.insert(parts->flashPhase()); });
    EXPECT_TRUE(phases.count(1) && phases.count(2));
    EXPECT_TRUE(root.Find("LightBar/Flash")->gameObject().GetComponent<engine::Light>()->enabled());
    parts->sirenOn = false;
    // The lamps are updated as frames run, so the change of the flag needs a moment before the
    // materials and the light show it.
    Run(0.1);
    EXPECT_EQ(parts->flashPhase(), 0);
    EXPECT_EQ(Glow(root, "LightBar/Red").r, 0.0f);
    EXPECT_EQ(Glow(root, "LightBar/Blue").b, 0.0f);
    EXPECT_FALSE(root.Find("LightBar/Flash")->gameObject().GetComponent<engine::Light>()->enabled());
}

TEST_F(VehicleModelsTest, EngineSoundFollowsTheRevsAndFallsSilentWhilePausedParkedOrFarAway) {
    Ground();
    VehicleController* car = Spawn(kSportsCar);
    auto* sound = car->GetComponent<EngineSound>();
    auto* source = car->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    Run(0.5);
    EXPECT_TRUE(sound->silent()) << "parked by the street, its engine is off";
    car->driver = Driver::AI;
    Run(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    // Taken with a driver but no throttle, these are the baseline that the revs must rise above.
    const float idlePitch = source->pitch;
    const float idleVolume = source->volume;
    car->SetInput(1, 0, 0, false);
    Run(1.5);
    EXPECT_GT(source->pitch, idlePitch + 0.3f);
    EXPECT_GT(source->volume, idleVolume);
    // A car left by its driver differs from one never driven: the first goes on idling, the second
    // was silent at the start of this test.
    car->driver = Driver::None;
    Run(0.2);
    EXPECT_TRUE(source->isPlaying()) << "left by its driver it idles";

    engine::Time::timeScale = 0;
    for (int i = 0; i < 3; ++i) runtime->Tick();  // no fixed step runs while paused
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(sound->silent());
    engine::Time::timeScale = 1;
    // A single frame must bring the sound back, as the pause is over as soon as the scale is 1
    // again.
    runtime->Tick();
    EXPECT_TRUE(source->isPlaying());

    // Out of earshot of the listener it does not play at all.
    engine::GameObject* ear = engine::GameObject::Create("Ear");
    ear->AddComponent<engine::ListenerPoint>();
    // Placed relative to the car, which has driven off from where it was spawned, and 50 beyond
    // the source's own maximum distance.
    ear->transform().set_position(car->transform().position() + engine::Vector3(0, 0, source->maxDistance + 50));
    runtime->Tick();
    EXPECT_TRUE(sound->silent());
    // Back within range, the sound must start again by itself, with nothing restarting it from
    // outside.
    ear->transform().set_position(car->transform().position() + engine::Vector3(0, 0, 5));
    runtime->Tick();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace platform::vehicles::testing

namespace platform::vehicles::testing {
namespace {

// Scenario scripts and the other vehicle code reach the controllers by these names.
TEST(VehicleReflection, TheDrivingNamesScriptsUseAreRegistered) {
    // Looked up on each controller type separately, so a name has to be reachable from both,
    // wherever in the hierarchy it is registered.
    for (const engine::TypeInfo* type : {&engine::TypeOf<CarController>(), &engine::TypeOf<BikeController>()}) {
        for (const char* field :
             {"driver", "maxSpeed", "speed", "engineRpm", "currentGear", "isUpsideDown", "jumpRequested", "body"})
            EXPECT_NE(type->FindField(field), nullptr) << type->name() << "." << field;
        // The number is the count of arguments: SetInput is looked up with 4, as the tests above
        // call it. Adding a parameter would break the lookup even though the name stays.
        EXPECT_NE(type->FindOperation("SetInput", 4), nullptr) << type->name();
        EXPECT_NE(type->FindOperation("PlaceUpright", 2), nullptr) << type->name();
        EXPECT_NE(type->FindOperation("IsUpsideDown", 0), nullptr) << type->name();
    }
    EXPECT_NE(engine::TypeOf<CarComponents>().FindField("sirenOn"), nullptr);
}

}  // namespace
}  // namespace platform::vehicles::testing

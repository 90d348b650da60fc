#pragma once
// VehicleBody: a car that is only a body for now: a box with a solid collider and no Rigidbody,
// so it stays exactly where it was placed, carrying the names of the crew templates it will let
// out once cars can drive a pursuit. BuildVehicleBody puts one together onto a root object (so it
// can serve as a prefab factory); RegisterVehicleBodyPrefab registers such a factory by name.
//
// Invariants: the collider sits on the root and rests on its base (the root's position is the
// middle of the car's footprint on the ground); the visible box is a child named "Body", so the
// root's own transform is free for whatever drives the car later.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace platform::vehicles {

class VehicleBody : public engine::Behaviour {
public:
    // Prefab names of the people riding in this car.
    std::vector<std::string> crewTemplates;

    static void Reflect(engine::TypeBuilder<VehicleBody>& t);
};

struct VehicleBodyLook {
    engine::Vector3 size{2.0f, 1.5f, 4.5f};  // width, height, length in metres
    engine::Color color{0.8f, 0.8f, 0.8f, 1.0f};
    std::string tag = "Untagged";
};

// Builds the body onto ROOT and answers its VehicleBody. Sizes that are not positive or not finite
// get an error line and the default size.
VehicleBody* BuildVehicleBody(engine::GameObject& root, const VehicleBodyLook& look,
                              std::vector<std::string> crewTemplates = {});
void RegisterVehicleBodyPrefab(std::string name, VehicleBodyLook look, std::vector<std::string> crewTemplates = {});

}  // namespace platform::vehicles

#pragma once
// krGizmo: a marker shape (sphere or cube) drawn around its object in the editor only, to place
// spawn points and combat zones. The game build draws nothing.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace game {

class krGizmo : public engine::Behaviour {
public:
    enum class GizmoType { Sphere = 0, Cube = 1 };

    GizmoType gizmoType = GizmoType::Sphere;
    engine::Color color = engine::Color::white();
    float radius = 0.5f;

    static void Reflect(engine::TypeBuilder<krGizmo>& t);
};

}  // namespace game

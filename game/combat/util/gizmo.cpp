#include "game/combat/util/gizmo.h"

namespace game {

void krGizmo::Reflect(engine::TypeBuilder<krGizmo>& t) {
    t.Base<engine::Behaviour>().Field("gizmoType", &krGizmo::gizmoType).Field("radius", &krGizmo::radius);
}

}  // namespace game

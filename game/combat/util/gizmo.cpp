#include "game/combat/util/gizmo.h"

namespace game {

void krGizmo::Reflect(engine::TypeBuilder<krGizmo>& t) {
    t.Base<engine::Behaviour>()
        .Field("gizmoType", &krGizmo::gizmoType)
        // Read as "r,g,b,a", as a script writes a colour.
        .Property("color",
                  [](krGizmo& g) {
                      return engine::Value(std::vector<engine::Value>{g.color.r, g.color.g, g.color.b, g.color.a})
                          .ToDisplay();
                  })
        .Field("radius", &krGizmo::radius);
}

}  // namespace game

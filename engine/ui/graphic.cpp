/*
 * Registers the hit-test flag and the colour channels for reflection, each channel through its own
 * getter; Image builds on this through Base<Graphic>().
 */
#include "engine/ui/graphic.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Base<Behaviour>()
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("color.r", [](Graphic& g) { return g.color.r; })
        .Property("color.g", [](Graphic& g) { return g.color.g; })
        .Property("color.b", [](Graphic& g) { return g.color.b; })
        .Property("color.a", [](Graphic& g) { return g.color.a; });
}

}  // namespace engine

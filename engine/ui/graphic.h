#pragma once
// Graphic: what every visible UI widget shares — a colour, and whether the pointer can hit it.
// The UI system draws graphics in hierarchy order and hit-tests them in the reverse order; a
// graphic counts for hit-testing only while it is active, enabled, a raycast target and not fully
// transparent (its alpha times its canvas groups' alpha above zero).

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default;
};

}  // namespace engine

#pragma once
// Light: a directional light (the sun or moon: only its rotation matters, it shines along the
// object's forward) or a point light (street lamps, neon, muzzle flashes: position and range,
// fading to nothing at the range). The lit shader takes the brightest directional light and up to
// eight point lights per object, the nearest ones that reach it.

#include <cstddef>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/core/component_registry.h"

namespace engine {

class Light final : public Behaviour {
public:
    enum class Type { Directional, Point };

    Light();
    ~Light() override;

    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;  // negative reads as 0
    float range = 10.0f;     // point lights only; <= 0 lights nothing

    static void Reflect(TypeBuilder<Light>& t);

private:
    friend class ComponentRegistry<Light>;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine

/*
 * Keeps each light in the component registry from construction to destruction, and publishes its
 * type, intensity and range by name.
 */
#include "engine/render/light.h"

namespace engine {

Light::Light() { ComponentRegistry<Light>::Join(this, registryIndex_); }
Light::~Light() { ComponentRegistry<Light>::Leave(registryIndex_); }

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Base<Behaviour>().Field("type", &Light::type).Field("intensity", &Light::intensity).Field("range", &Light::range);
}

}  // namespace engine

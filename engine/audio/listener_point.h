#pragma once
// ListenerPoint: where the player hears the world from — put it on the camera. Spatial sources
// (AudioSource::spatialBlend above 0) are attenuated by their distance to the first active
// listener point and panned by which side of it they are on. With no listener point in the loaded
// scenes (menus, tests) spatial sources play as plain ones, centred at their own volume.

#include <cstddef>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"
#include "engine/core/component_registry.h"

namespace engine {

class ListenerPoint final : public Behaviour {
public:
    ListenerPoint();
    ~ListenerPoint() override;

    static void Reflect(TypeBuilder<ListenerPoint>& t);

private:
    friend class ComponentRegistry<ListenerPoint>;
    std::size_t registryIndex_ = 0;
};

// The ear the snapshot is taken with.
struct ListenerPose {
    bool present = false;
    Vector3 position;
    Vector3 right{1, 0, 0};
};

// The first active and enabled ListenerPoint's position and right-hand direction. Cheap enough to
// ask per object and frame (engines, gunshots): it walks the listener points, not the scene.
ListenerPose CurrentListenerPose();

}  // namespace engine

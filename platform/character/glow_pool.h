#pragma once
// GlowPool: the short-lived glowing meshes that show shots, tracers and muzzle flashes. A busy
// street fires many rounds a second; making an object, a mesh and a material for each and
// destroying it a moment later was most of the frame's heap traffic (and every material stayed in
// the asset list). The pool keeps the glows of each kind and lends out one that is switched off;
// a glow switches itself off once its time is up. Pooled glows live in the active scene and go
// with it; a pool forgets those that are gone.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace platform::character {

// Switches its object off when its time is up.
class GlowTimer : public engine::Behaviour {
public:
    float secondsLeft = 0;
    void Update() override;
};

class GlowPool {
public:
    // MESH and COLOR make a new glow when none is free; the glow is shown for SECONDS of game time.
    GlowPool(std::string name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color);
    // A free glow, switched on for SECONDS; the caller places it. Null without a runtime.
    engine::GameObject* Show(float seconds);
    int size() const { return static_cast<int>(glows_.size()); }

private:
    std::string name_;
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Color color_;
    std::vector<engine::Ref<engine::GameObject>> glows_;
};

}  // namespace platform::character

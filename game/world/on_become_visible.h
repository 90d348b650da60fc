#pragma once
// OnBecomeVisible: draws its object only while a camera sees it. When the main camera stops
// seeing it, its renderers (its own and its children's) are switched off; the object itself stays
// active, so this component goes on testing, every frame, whether the renderers' bounds are back
// in the main camera's view and draw distance, and switches them on again when they are. An
// object that leaves the view and comes back is therefore seen again.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class OnBecomeVisible : public engine::Behaviour {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Update() override;

    bool hidden() const { return hidden_; }

    static void Reflect(engine::TypeBuilder<OnBecomeVisible>& t);

private:
    void Show(bool shown);
    bool InView() const;

    bool hidden_ = false;
    std::vector<engine::Ref<engine::MeshRenderer>> switchedOff_;
};

}  // namespace game

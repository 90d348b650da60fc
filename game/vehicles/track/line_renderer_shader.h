#pragma once
// LineRendererShader: feeds the main camera's position to the material of a drawn racing line, as
// "_PlayerPosition" (x, y, z, w = 0), so the line's shader can fade it out with distance. The
// material holds four-float values as colours; the fourth is always 0.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class LineRendererShader : public engine::Behaviour {
public:
    std::string description =
        "Sends the main camera's position to this object's material every frame (_PlayerPosition), "
        "so the line fades with distance.";
    engine::Ref<engine::Transform> mainCamera;
    engine::Ref<engine::MeshRenderer> render;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<LineRendererShader>& t);
};

}  // namespace game

/*
 * Copies the main camera's position into a colour value of the line's material each frame. Start
 * looks up the renderer and the camera; Update retries the camera until there is one, then writes.
 */
#include "game/vehicles/track/line_renderer_shader.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace game {

void LineRendererShader::Start() {
    render = gameObject().GetComponent<engine::MeshRenderer>();
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) mainCamera = &camera->transform();
}

void LineRendererShader::Update() {
    // A camera made after the line (a scene that builds it later) is picked up when it appears.
    if (!mainCamera)
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
            mainCamera = &camera->transform();
    // The renderer, unlike the camera, is not looked up again here: if Start found none, nothing
    // is written until render is set.
    if (!mainCamera || !render) return;
    const std::shared_ptr<engine::Material> material = render->sharedMaterial();
    if (!material) return;
    const engine::Vector3 eye = mainCamera->position();
    material->SetColor("_PlayerPosition", engine::Color{eye.x, eye.y, eye.z, 0});
}

void LineRendererShader::Reflect(engine::TypeBuilder<LineRendererShader>& t) {
    t.Base<engine::Behaviour>()
        .Field("description", &LineRendererShader::description)
        .Field("mainCamera", &LineRendererShader::mainCamera)
        .Field("render", &LineRendererShader::render);
}

}  // namespace game

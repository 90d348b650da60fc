#include "engine/render/visibility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace engine {

ViewVolume ViewVolume::Of(const Camera& camera) {
    ViewVolume v;
    v.frustum = Frustum::FromMatrix(camera.viewProjectionMatrix());
    v.eye = camera.transform().position();
    v.maxDistance = RenderSettings::EffectiveDrawDistance(camera);
    return v;
}

bool ViewVolume::Sees(const MeshRenderer& r) const {
    if (!r.enabled() || r.destroyPending() || !r.gameObject().activeInHierarchy()) return false;
    const std::shared_ptr<Mesh> mesh = r.mesh();
    if (!mesh || mesh->triangles().empty()) return false;
    const Bounds box = r.bounds();
    return box.SqrDistance(eye) <= maxDistance * maxDistance && frustum.Intersects(box);
}

namespace {
// The key this service marks the runtimes it is hooked into with.
const char kServiceKey = 0;
}  // namespace

bool Visibility::Installed(const Runtime& runtime) { return runtime.IsInstalled(&kServiceKey); }

void Visibility::Install(Runtime& runtime) {
    if (runtime.MarkInstalled(&kServiceKey)) runtime.AddPhaseHook(FramePhase::Render, [] { Update(); });
}

void Visibility::Update() {
    const Camera* camera = Camera::main();
    const ViewVolume view = camera ? ViewVolume::Of(*camera) : ViewVolume{};

    std::vector<std::pair<Ref<GameObject>, bool>> changes;
    for (MeshRenderer* r : ComponentRegistry<MeshRenderer>::All()) {
        const bool seen = camera && view.Sees(*r);
        if (seen == r->isVisible_) continue;
        r->isVisible_ = seen;
        changes.emplace_back(Ref<GameObject>(&r->gameObject()), seen);
    }
    for (auto& [object, seen] : changes) {
        GameObject* go = object.Get();
        if (!go) continue;
        std::vector<Behaviour*> behaviours;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroyPending()) behaviours.push_back(b);
        for (Behaviour* b : behaviours) {
            if (seen) Runtime::Guard(*b, "OnBecameVisible", [b] { b->OnBecameVisible(); });
            else Runtime::Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
        }
    }
}

}  // namespace engine

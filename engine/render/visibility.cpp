#include "engine/render/visibility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/camera.h"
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
    // The filter's mesh is read in place: copying its shared pointer for every renderer of every
    // frame costs two atomic operations each.
    const MeshFilter* filter = r.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
    if (!mesh || mesh->triangles().empty()) return false;
    const Transform& t = r.transform();
    const Bounds box = mesh->bounds().Transformed(matrixStamp ? t.WorldMatrixFor(matrixStamp) : t.localToWorldMatrix());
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

namespace {
constexpr std::size_t kPrefetchAhead = 4;
}  // namespace

void Visibility::Update() {
    const Camera* camera = Camera::main();
    ViewVolume view = camera ? ViewVolume::Of(*camera) : ViewVolume{};
    // Nothing moves during the loop below (it runs no game code), so matrices can be shared.
    view.matrixStamp = Transform::NewMemoStamp();

    // Kept between frames so a steady scene allocates nothing here. Callbacks run after the loop
    // and cannot start another pass, so the lists are never in use twice.
    thread_local std::vector<std::pair<Ref<GameObject>, bool>> changes;
    thread_local std::vector<Behaviour*> behaviours;
    changes.clear();
    const std::vector<MeshRenderer*>& renderers = ComponentRegistry<MeshRenderer>::All();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        // The renderers and their objects are scattered through memory and the pass is bound by
        // fetching them: ask for the ones a few places ahead while this one is judged.
        // Two stages: a renderer far ahead, and the object of one nearer, which arrived by now.
        if (i + 2 * kPrefetchAhead < renderers.size()) __builtin_prefetch(renderers[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < renderers.size()) __builtin_prefetch(&renderers[i + kPrefetchAhead]->gameObject());
        const bool seen = camera && view.Sees(*r);
        if (seen) r->gameObject().MarkSeen(Time::frameCount);
        if (seen == r->isVisible_) continue;
        r->isVisible_ = seen;
        changes.emplace_back(Ref<GameObject>(&r->gameObject()), seen);
    }
    for (const auto& [object, seen] : changes) {
        GameObject* go = object.Get();
        if (!go) continue;
        behaviours.clear();
        for (const auto& c : go->components())
            if (auto* b = c->AsBehaviour(); b && !b->destroyPending() && b->hearsVisibility()) behaviours.push_back(b);
        for (Behaviour* b : behaviours) {
            if (seen) Runtime::Guard(*b, "OnBecameVisible", [b] { b->OnBecameVisible(); });
            else Runtime::Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
        }
    }
    changes.clear();
}

}  // namespace engine

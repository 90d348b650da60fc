#include "engine/audio/listener_point.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

bool Hears(const ListenerPoint& point) {
    return point.isActiveAndEnabled() && !point.destroyPending() && !point.gameObject().destroyPending();
}

ListenerPose PoseOf(const ListenerPoint& point) {
    ListenerPose pose;
    pose.present = true;
    pose.position = point.transform().position();
    pose.right = point.transform().right();
    return pose;
}

// Which of several hearing points comes first in scene order, worked out once a frame for a given
// set of them: the vehicle camera keeps a point of its own beside the street camera's, and every
// engine and gunshot asks. The winner is kept as a reference, so one gone mid-frame is not heard.
struct FirstInSceneOrder {
    static constexpr std::size_t kMost = 8;
    const Runtime* runtime = nullptr;
    int frame = -1;
    std::array<const ListenerPoint*, kMost> set{};
    std::size_t count = 0;
    Ref<ListenerPoint> winner;
    std::vector<Scene*> scenes;  // kept between walks so the walk allocates nothing

    const ListenerPoint* Resolve() {
        std::array<const ListenerPoint*, kMost> now{};
        std::size_t n = 0;
        for (const ListenerPoint* point : ComponentRegistry<ListenerPoint>::All())
            if (Hears(*point)) {
                if (n == kMost) return Walk();  // more ears than anyone uses: no caching
                now[n++] = point;
            }
        const Runtime* rt = Runtime::TryCurrent();
        if (rt == runtime && Time::frameCount == frame && n == count && now == set)
            if (const ListenerPoint* w = winner.Get(); w && Hears(*w)) return w;
        runtime = rt;
        frame = Time::frameCount;
        set = now;
        count = n;
        const ListenerPoint* first = nullptr;
        if (rt) {
            rt->ScenesInOrder(scenes);
            for (const Scene* scene : scenes) {
                for (const GameObject* go : scene->objects()) {
                    if (go->destroyPending() || !go->activeInHierarchy()) continue;
                    for (std::size_t i = 0; i < n && !first; ++i)
                        if (&now[i]->gameObject() == go) first = now[i];
                    if (first) break;
                }
                if (first) break;
            }
        }
        winner = const_cast<ListenerPoint*>(first);
        return first;
    }
    static const ListenerPoint* Walk() {
        for (ListenerPoint* point : FindObjectsOfType<ListenerPoint>())
            if (point->isActiveAndEnabled()) return point;
        return nullptr;
    }
};

}  // namespace

ListenerPoint::ListenerPoint() { ComponentRegistry<ListenerPoint>::Join(this, registryIndex_); }
ListenerPoint::~ListenerPoint() { ComponentRegistry<ListenerPoint>::Leave(registryIndex_); }

void ListenerPoint::Reflect(TypeBuilder<ListenerPoint>& t) { t.Base<Behaviour>(); }

ListenerPose CurrentListenerPose() {
    // Nearly always one ear (the camera's): only when several hear does scene order decide, and
    // that takes the walk over every object.
    const ListenerPoint* only = nullptr;
    bool several = false;
    for (const ListenerPoint* point : ComponentRegistry<ListenerPoint>::All())
        if (Hears(*point)) {
            if (only) several = true;
            else only = point;
        }
    if (!several) return only ? PoseOf(*only) : ListenerPose{};
    static FirstInSceneOrder order;
    const ListenerPoint* first = order.Resolve();
    return first ? PoseOf(*first) : ListenerPose{};
}

}  // namespace engine

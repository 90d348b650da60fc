/*
 * Works out a scene's roots by scanning its flat object list, so each call costs a full pass and a
 * vector.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : objects_)
        if (!go->transform().parent()) roots.push_back(go);
    return roots;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine

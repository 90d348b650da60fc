// The runtime's scene half: the build list, load requests and the switch between scenes.
#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

int Runtime::AddScene(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(buildList_.size()) - 1;
}

int Runtime::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Runtime::RequestLoad(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= buildListSize()) return false;
    syncLoads_.push_back({buildIndex, mode});
    return true;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= buildListSize()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    asyncLoads_.push_back({buildIndex, mode, op});
    return op;
}

bool Runtime::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == dontDestroy_.get()) return false;
    activeScene_ = scene;
    return true;
}

std::vector<Scene*> Runtime::ScenesInOrder() const {
    std::vector<Scene*> order;
    order.reserve(scenes_.size() + 1);
    ScenesInOrder(order);
    return order;
}

void Runtime::ScenesInOrder(std::vector<Scene*>& order) const {
    order.clear();
    order.push_back(dontDestroy_.get());
    for (const auto& s : scenes_)
        if (s->loaded_) order.push_back(s.get());
}

void Runtime::ProcessSceneLoads() {
    if (!syncLoads_.empty()) {
        std::vector<SyncLoad> loads;
        loads.swap(syncLoads_);
        for (const SyncLoad& load : loads) LoadNow(load.index, load.mode);
    }
    // Asynchronous loads run one at a time, in request order, as the usual engine queues them.
    if (asyncLoads_.empty()) return;
    AsyncLoad& front = asyncLoads_.front();
    float progress = front.op->progress();
    if (progress < 0.9f) {
        front.op->SetProgress(std::min(0.9f, progress + 0.9f / static_cast<float>(loadFrames_)));
        return;
    }
    if (!front.op->allowSceneActivation) return;
    AsyncLoad load = std::move(front);
    asyncLoads_.erase(asyncLoads_.begin());
    LoadNow(load.index, load.mode);
    load.op->Complete();
}

void Runtime::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* root : roots)
        if (!root->destroyPending_) DestroyNow(*root);
    for (GameObject* go : scene.objects_) go->destroyPending_ = true;
    sweepNeeded_ = true;
    scene.loaded_ = false;
}

void Runtime::LoadNow(int index, LoadSceneMode mode) {
    const BuildEntry& entry = buildList_[index];
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes_);
        activeScene_ = nullptr;
        for (auto& scene : old) {
            UnloadScene(*scene);
            SweepDestroyed();
            sceneUnloaded.Invoke(*scene);
        }
        // Every object of the old scenes is gone with them, so their records can go too, and the
        // assets only they used (meshes and materials made for their people and props), as the
        // usual engine does on a single load: the asset list would otherwise keep every one made.
        Assets::UnloadUnusedAssets();
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = entry.name;
    scene->buildIndex_ = index;
    scene->loaded_ = true;
    Scene* loaded = scene.get();
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = loaded;

    Scene* previousBuild = building_;
    building_ = loaded;
    BeginBatch();
    try {
        entry.builder(*loaded);
    } catch (const std::exception& e) {
        Debug::LogError("building the scene '" + entry.name + "' failed: " + e.what());
    }
    building_ = previousBuild;
    EndBatch();
    sceneLoaded.Invoke(*loaded, mode);
}

}  // namespace engine

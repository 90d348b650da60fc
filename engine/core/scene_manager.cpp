/*
 * Forwards scene calls to the current Runtime, which holds the build list, the load queues and the
 * scenes; nothing is stored here. The load calls first turn a name or number into a checked build
 * index, logging an error when it fails, then only queue a request, so the scene isn't there yet
 * when they return. The queries walk the runtime's scene list afresh and consider loaded scenes
 * alone.
 */
#include "engine/core/scene_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

int IndexOrError(std::string_view name) {
    int index = Runtime::Current().BuildIndexOf(name);
    if (index < 0)
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings or "
                        "the AssetBundle has not been loaded.");
    return index;
}

// With 3 scenes listed, 0 to 2 pass, while 3 or -1 logs the error.
bool ValidIndex(int index) {
    if (index >= 0 && index < Runtime::Current().buildListSize()) return true;
    Debug::LogError("Scene with build index " + std::to_string(index) +
                    " couldn't be loaded because it is not in the build settings (" +
                    std::to_string(Runtime::Current().buildListSize()) + " scenes).");
    return false;
}

}  // namespace

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = IndexOrError(name);
    // The && keeps the -1 of a failed lookup from reaching the runtime.
    return index >= 0 && Runtime::Current().RequestLoad(index, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return ValidIndex(buildIndex) && Runtime::Current().RequestLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = IndexOrError(name);
    return index < 0 ? nullptr : Runtime::Current().RequestLoadAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return ValidIndex(buildIndex) ? Runtime::Current().RequestLoadAsync(buildIndex, mode) : nullptr;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) { return Runtime::Current().SetActiveScene(scene); }

int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& s : Runtime::Current().loadedScenes()) n += s->isLoaded();
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    // Counts loaded scenes only: with A loaded, B not and C loaded, index 1 gives C. A negative or
    // too large index matches nothing.
    int n = 0;
    for (const auto& s : Runtime::Current().loadedScenes())
        if (s->isLoaded() && n++ == index) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Runtime::Current().loadedScenes())
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() { return Runtime::Current().buildListSize(); }

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded; }

Event<Scene&>& SceneManager::sceneUnloaded() { return Runtime::Current().sceneUnloaded; }

}  // namespace engine

#pragma once
// SceneManager: the build list and scene loading, as game code calls it. Loads by name or build
// index, synchronously (the switch happens at the end of the current frame) or asynchronously
// (progress climbs to 0.9 over a few frames and stops there until allowSceneActivation, then the
// switch happens and the operation completes). A scene that is not in the build list is refused
// with an error line and no change.

#include <memory>
#include <string_view>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

struct SceneManager {
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when the scene is not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();  // loaded scenes, not counting DontDestroyOnLoad
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCountInBuildSettings();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
};

}  // namespace engine

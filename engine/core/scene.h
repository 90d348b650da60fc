#pragma once
// Scene: a loaded set of objects. Scenes are built by C++ builder functions registered in the build
// list (see SceneManager); one extra scene holds the objects marked DontDestroyOnLoad and is never
// unloaded. Objects are kept in creation order, which is the "object order" of every scene query.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 for the DontDestroyOnLoad scene
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<GameObject*>& objects() const { return objects_; }
    int rootCount() const;

private:
    friend class Runtime;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<GameObject*> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

}  // namespace engine

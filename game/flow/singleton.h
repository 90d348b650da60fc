#pragma once
// Singleton<T>: a component base for managers that want to be found or made on first use.
// Instance looks in the loaded scenes first and only creates a new object (kept across scene
// changes) when there is none. Once any T was destroyed, the game is taken to be shutting down and
// Instance answers empty rather than creating a new T that nothing would clean up.
//
// The log texts are the game's own and tests read them; keep them as they stand.

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace game {

// Tests reset the per-type state through a specialisation of this.
template <class T>
struct SingletonTestAccess;

template <class T>
class Singleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        const std::string& fullName = engine::TypeOf<T>().fullName();
        if (applicationIsQuitting) {
            engine::Debug::LogWarning("[Singleton] Instance '" + fullName +
                                      "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (_instance == nullptr) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                engine::Debug::LogError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                return _instance;
            }
            if (found.empty()) {
                engine::GameObject* singleton = engine::GameObject::Create("~" + fullName);
                _instance = singleton->AddComponent<T>();
                engine::DontDestroyOnLoad(singleton);
                engine::Debug::Log("[Singleton] An instance of " + fullName + " is needed in the scene, so '" +
                                   singleton->ToString() + "' was created with DontDestroyOnLoad.");
            } else {
                engine::Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject().name());
            }
        }
        return _instance;
    }

    static bool IsQuitting() { return applicationIsQuitting; }

    // Derived classes that override OnDestroy call this one too.
    void OnDestroy() override { applicationIsQuitting = true; }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _instance;
    // Recursive: a T created here may ask for Instance from its own Awake.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

    template <class>
    friend struct SingletonTestAccess;
};

}  // namespace game

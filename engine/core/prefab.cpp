/*
 * Maps names to factories and builds object trees from them. Instantiate looks the name up, opens
 * a batch on the current Runtime, creates the root, runs the factory, places the root and closes
 * the batch. The overload taking an object reads the prefab name from it and goes the same way.
 */
#include "engine/core/prefab.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, PrefabFactory, std::less<>>& Registry() {
    static std::map<std::string, PrefabFactory, std::less<>> registry;
    return registry;
}
}  // namespace

void Prefabs::Register(std::string name, PrefabFactory factory) {
    // A later factory under the same name replaces the earlier one.
    Registry().insert_or_assign(std::move(name), std::move(factory));
}

bool Prefabs::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

void Prefabs::Clear() { Registry().clear(); }

GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    auto it = Registry().find(prefab);
    if (it == Registry().end()) {
        Debug::LogError("Instantiate: no prefab named '" + std::string(prefab) + "' is registered.");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginBatch();
    GameObject* root = GameObject::Create(std::string(prefab) + "(Clone)", parent);
    root->set_prefab(std::string(prefab));
    try {
        it->second(*root);
    } catch (const std::exception& e) {
        // Caught here so that EndBatch still runs; the caller then gets the partly built root, not
        // null.
        Debug::LogError("building the prefab '" + std::string(prefab) + "' failed: " + e.what());
    }
    // Set after the factory, so these override any position or rotation it gave the root.
    root->transform().set_position(position);
    root->transform().set_rotation(rotation);
    rt.EndBatch();
    return root;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (original.prefab().empty()) {
        Debug::LogError("Instantiate: '" + original.name() + "' was not built from a prefab and cannot be copied.");
        return nullptr;
    }
    // The factory builds afresh: changes made to the original since it was built are not carried
    // over.
    return Instantiate(original.prefab(), position, rotation, parent);
}

}  // namespace engine

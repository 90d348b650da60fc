/*
 * Keeps one static list of shared handles to the loaded assets, which the lookups scan in order
 * and the unload pass trims.
 */
#include "engine/core/assets.h"

#include "engine/core/log.h"

namespace engine {

std::vector<std::shared_ptr<Object>>& Assets::Loaded() {
    static std::vector<std::shared_ptr<Object>> loaded;
    return loaded;
}

std::size_t Assets::UnloadUnusedAssets() {
    auto& loaded = Loaded();
    std::size_t before = loaded.size();
    // A count of 1 is the registry's own handle, so nobody else holds the asset.
    std::erase_if(loaded, [](const std::shared_ptr<Object>& a) { return a.use_count() == 1; });
    std::size_t freed = before - loaded.size();
    Debug::Log("Unloading " + std::to_string(freed) + " unused Assets");
    return freed;
}

std::shared_ptr<Object> Assets::Find(std::string_view name, const std::function<bool(const Object&)>& accepts) {
    for (const std::shared_ptr<Object>& asset : Loaded())
        if (asset->name() == name && (!accepts || accepts(*asset))) return asset;
    return nullptr;
}

// Compares addresses only, so a caller with a plain pointer can regain shared ownership.
std::shared_ptr<Object> Assets::SharedOf(const Object* asset) {
    if (!asset) return nullptr;
    for (const std::shared_ptr<Object>& loaded : Loaded())
        if (loaded.get() == asset) return loaded;
    return nullptr;
}

}  // namespace engine

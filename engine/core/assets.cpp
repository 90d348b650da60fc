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
    std::erase_if(loaded, [](const std::shared_ptr<Object>& a) { return a.use_count() == 1; });
    std::size_t freed = before - loaded.size();
    Debug::Log("Unloading " + std::to_string(freed) + " unused Assets");
    return freed;
}

}  // namespace engine

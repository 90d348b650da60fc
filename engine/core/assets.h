#pragma once
// Assets (clips, later meshes and textures) are engine objects shared by the components that use
// them. The registry keeps every loaded asset alive until UnloadUnusedAssets finds that nothing
// else holds it any more, which is what the low-memory notice asks for.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Assets {
public:
    template <class T, class... A>
    static std::shared_ptr<T> Create(std::string name, A&&... args) {
        auto asset = std::make_shared<T>(std::forward<A>(args)...);
        asset->set_name(std::move(name));
        Loaded().push_back(asset);
        return asset;
    }
    // Frees every asset only the registry still holds; returns how many were freed.
    static std::size_t UnloadUnusedAssets();
    static std::size_t LoadedCount() { return Loaded().size(); }
    static void Clear() { Loaded().clear(); }

private:
    static std::vector<std::shared_ptr<Object>>& Loaded();
};

struct Resources {
    static std::size_t UnloadUnusedAssets() { return Assets::UnloadUnusedAssets(); }
};

}  // namespace engine

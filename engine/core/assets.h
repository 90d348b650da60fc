#pragma once
// Assets (clips, later meshes and textures) are engine objects shared by the components that use
// them. The registry keeps every loaded asset alive until UnloadUnusedAssets finds that nothing
// else holds it any more, which is what the low-memory notice asks for.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // The first loaded asset named NAME that ACCEPTS takes, or null: how scripts and wiring name a
    // clip.
    static std::shared_ptr<Object> Find(std::string_view name, const std::function<bool(const Object&)>& accepts);
    // Calls VISIT with every loaded asset, oldest first.
    static void ForEach(const std::function<void(Object&)>& visit) {
        for (const std::shared_ptr<Object>& asset : Loaded()) visit(*asset);
    }
    // The registry's shared handle of ASSET, or null when it is not a loaded asset.
    static std::shared_ptr<Object> SharedOf(const Object* asset);
    static void Clear() { Loaded().clear(); }

private:
    static std::vector<std::shared_ptr<Object>>& Loaded();
};

struct Resources {
    static std::size_t UnloadUnusedAssets() { return Assets::UnloadUnusedAssets(); }
};

}  // namespace engine

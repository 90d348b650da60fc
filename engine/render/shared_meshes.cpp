/*
 * Hands out meshes through a mutex-guarded map of weak pointers. Each maker builds a key from its
 * shape and rounded sizes, and Find returns the live mesh under that key or builds and records
 * one. Expired entries stay until their key is asked for again or a sweep removes them.
 */
#include "engine/render/shared_meshes.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/geometry/mesh.h"

namespace engine {

namespace {

// The shape leads the key, so a box and a capsule with equal numbers stay apart.
enum class Shape : std::uint8_t { Box, Sphere, Capsule };
using Key = std::tuple<Shape, std::int64_t, std::int64_t, std::int64_t, int>;

// A tenth of a millimetre; non-numbers all share one key (the builders fall back on defaults).
std::int64_t Quantised(float metres) {
    if (!std::isfinite(metres)) return INT64_MIN;
    // 1.0 and 1.00004 both become 10000 and share a mesh, built at the first caller's exact size.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(metres) * 1e4));
}

struct Cache {
    std::mutex mutex;
    std::map<Key, std::weak_ptr<Mesh>> entries;
    std::size_t pruneAt = 256;
};

Cache& C() {
    static Cache cache;
    return cache;
}

// The lock is held while make runs, so two threads cannot both build one key. The mutex is not
// recursive, so make must not call back into this cache.
template <class Make>
std::shared_ptr<Mesh> Find(const Key& key, Make make) {
    Cache& c = C();
    std::lock_guard lock(c.mutex);
    auto it = c.entries.find(key);
    if (it != c.entries.end())
        if (std::shared_ptr<Mesh> alive = it->second.lock()) return alive;
    std::shared_ptr<Mesh> made = make();
    c.entries[key] = made;
    if (c.entries.size() >= c.pruneAt) {
        std::erase_if(c.entries, [](const auto& entry) { return entry.second.expired(); });
        // Doubling keeps sweeps rare: with 200 survivors the next comes at 400 entries, with 100
        // at 256.
        c.pruneAt = std::max<std::size_t>(256, c.entries.size() * 2);
    }
    return made;
}

}  // namespace

std::shared_ptr<Mesh> SharedMeshes::Box(const Vector3& size) {
    return Find({Shape::Box, Quantised(size.x), Quantised(size.y), Quantised(size.z), 0},
                [&] { return Mesh::Box(size); });
}

std::shared_ptr<Mesh> SharedMeshes::Sphere(float radius, int segments) {
    return Find({Shape::Sphere, Quantised(radius), 0, 0, segments}, [&] { return Mesh::Sphere(radius, segments); });
}

std::shared_ptr<Mesh> SharedMeshes::Capsule(float radius, float height, int segments) {
    return Find({Shape::Capsule, Quantised(radius), Quantised(height), 0, segments},
                [&] { return Mesh::Capsule(radius, height, segments); });
}

int SharedMeshes::Count() {
    Cache& c = C();
    std::lock_guard lock(c.mutex);
    int live = 0;
    for (const auto& [key, mesh] : c.entries) live += mesh.expired() ? 0 : 1;
    return live;
}

}  // namespace engine

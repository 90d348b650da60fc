/*
 * Turns a NavMeshTiles into one flat byte string and back. Serialize appends each field through
 * Writer, and Deserialize takes them in the same order through Reader, so the two must change
 * together. Values keep the host's byte order, and no padding is stored because fields are written
 * one by one.
 */
#include "engine/nav/nav_mesh_tiles.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

class Writer {
public:
    // Copies the object's raw bytes, so T must be a plain value without pointers.
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    }
    std::vector<std::uint8_t> out;
};

// Keeps at_ at or below in_.size(), so the subtractions cannot wrap; a read that fails leaves at_
// where it was.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    template <class T>
    bool Get(T& v) {
        if (in_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Bytes(std::size_t n, std::vector<std::uint8_t>& v) {
        if (in_.size() - at_ < n) return false;
        v.assign(in_.begin() + static_cast<std::ptrdiff_t>(at_), in_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return true;
    }
    bool done() const { return at_ == in_.size(); }
    std::size_t remaining() const { return in_.size() - at_; }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> NavMeshTiles::Serialize() const {
    Writer w;
    for (float f : origin) w.Put(f);
    w.Put(tileWidth);
    w.Put(tileDepth);
    // The casts fix the stored width at four bytes. The fields before the tiles take 36 bytes, so
    // a single tile of 100 bytes gives 36 + 4 + 100 = 140.
    w.Put(static_cast<std::int32_t>(maxTiles));
    w.Put(static_cast<std::int32_t>(maxPolysPerTile));
    w.Put(static_cast<std::int32_t>(polygons));
    w.Put(static_cast<std::uint32_t>(tiles.size()));
    for (const auto& tile : tiles) {
        w.Put(static_cast<std::uint32_t>(tile.size()));
        w.out.insert(w.out.end(), tile.begin(), tile.end());
    }
    // The vector is a member of w, not a local, so a plain return would copy it.
    return std::move(w.out);
}

std::optional<NavMeshTiles> NavMeshTiles::Deserialize(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    NavMeshTiles t;
    std::int32_t maxTiles = 0, maxPolys = 0, polygons = 0;
    // Bounded below by the bytes left: with 12 remaining, 12 / 5 allows 2 tiles and a count of 3
    // is refused.
    std::uint32_t count = 0;
    for (float& f : t.origin)
        if (!r.Get(f) || !std::isfinite(f)) return std::nullopt;
    if (!r.Get(t.tileWidth) || !r.Get(t.tileDepth) || !r.Get(maxTiles) || !r.Get(maxPolys) || !r.Get(polygons) ||
        !r.Get(count))
        return std::nullopt;
    // Every tile takes at least its size field and one byte, so a count the bytes cannot hold is
    // refused before anything is allocated for it.
    if (!(t.tileWidth > 0) || !(t.tileDepth > 0) || maxTiles <= 0 || maxTiles > (1 << 22) || maxPolys <= 0 ||
        maxPolys > (1 << 22) || polygons < 0 || count > static_cast<std::uint32_t>(maxTiles) ||
        count > r.remaining() / 5)
        return std::nullopt;
    t.maxTiles = maxTiles;
    t.maxPolysPerTile = maxPolys;
    t.polygons = polygons;
    t.tiles.resize(count);
    for (auto& tile : t.tiles) {
        std::uint32_t size = 0;
        // Bytes compares the size with what is left before it allocates, so a huge size fails
        // cheaply.
        if (!r.Get(size) || size == 0 || !r.Bytes(size, tile)) return std::nullopt;
    }
    // Leftover bytes mean the fields and the data disagree, so the whole payload is refused.
    if (!r.done()) return std::nullopt;
    return t;
}

}  // namespace engine

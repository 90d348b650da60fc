#pragma once
// Fnv1a64: the 64-bit FNV-1a hash, fed piece by piece. The navmesh cache uses it both as the key of
// the geometry and settings a mesh was baked from and as the checksum of a cached file; it is not a
// defence against tampering, only against stale and damaged files. Values are hashed by their bytes
// in memory, so keys are only comparable on the machine (and build) that wrote them, which is all a
// local cache needs.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

class Fnv1a64 {
public:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= kPrime;
        }
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values are hashed by their bytes");
        AddBytes(&value, sizeof value);
    }
    template <class T>
    void AddRange(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values are hashed by their bytes");
        Add(static_cast<std::uint64_t>(values.size()));
        AddBytes(values.data(), values.size_bytes());
    }
    void AddText(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        AddBytes(text.data(), text.size());
    }

    std::uint64_t value() const { return value_; }

    static std::uint64_t Of(std::span<const std::uint8_t> bytes) {
        Fnv1a64 h;
        h.AddBytes(bytes.data(), bytes.size());
        return h.value();
    }

private:
    std::uint64_t value_ = kOffsetBasis;
};

}  // namespace engine

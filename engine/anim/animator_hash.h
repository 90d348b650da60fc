#pragma once
// The animator's name hash: the CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320, the one
// zip and PNG use) of the name's UTF-8 bytes, read as a signed 32-bit int. It is a pure function
// of the bytes — no seed, no process state — so a hash saved to disk or written into game code
// matches on every run, build and machine. Names are case sensitive; "" hashes to 0.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu));
}

}  // namespace engine

#pragma once
// UTF-8 decoding for UI text. Labels come from data files and players' names, so malformed input
// is normal: every byte that does not start a well-formed sequence (bad lead byte, truncated or
// overlong sequence, surrogate, beyond U+10FFFF) decodes as one '?' and decoding goes on.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine

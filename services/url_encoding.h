#pragma once
// UrlEncode: percent-encoding of a query value. The unreserved characters (letters, digits and
// "-", ".", "_", "~") stay as they are; every other byte, including each byte of a multi-byte
// UTF-8 character, becomes "%XX" with upper-case hex digits. Encoding is total: any input gives
// a valid query value.

#include <string>
#include <string_view>

namespace game {

std::string UrlEncode(std::string_view value);

}  // namespace game

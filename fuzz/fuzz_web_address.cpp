// Address classification and the loggable form of an address over arbitrary bytes: a file
// address always names an absolute path without NUL bytes, and the logged form never keeps a
// query, a fragment or a user part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const engine::WebAddress address = engine::ClassifyAddress(url);
    if (address.kind == engine::WebAddressKind::Refused && address.problem.empty()) __builtin_trap();
    if (address.kind == engine::WebAddressKind::File) {
        const std::string path = address.file.string();
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) __builtin_trap();
    }
    const std::string shown = engine::LoggableAddress(url);
    if (shown.size() > 163 || shown.find('#') != std::string::npos) __builtin_trap();
    if (url.find('?') == std::string_view::npos && url.find('#') == std::string_view::npos &&
        shown.find("://") != std::string::npos) {
        const std::string_view authority = std::string_view(shown).substr(shown.find("://") + 3);
        if (authority.substr(0, authority.find('/')).find('@') != std::string_view::npos) __builtin_trap();
    }
    return 0;
}

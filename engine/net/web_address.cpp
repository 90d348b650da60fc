/*
 * Sorts addresses by their text alone, before any disk or network work. ClassifyAddress checks
 * length and characters first, then lets SchemeOf pick the branch; a refusal leaves through Refuse
 * with its reason in words. LoggableAddress works apart from that and takes any string, refused
 * addresses included. FileUrlFromPath goes the other way, writing the percent escapes that
 * ClassifyAddress decodes. No state is kept between calls.
 */
#include "engine/net/web_address.h"

#include <cctype>

namespace engine {
namespace {

// Longer than any address the game ships or a server sends; past this it is damage.
constexpr std::size_t kMaxAddressLength = 8192;

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char above 0x7f may be, hence
    // the cast through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The digit's value, 'b' giving 11, or -1 for a character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The scheme, or empty when the address does not start with one ("name:" with name as RFC 3986
// spells it).
std::string_view SchemeOf(std::string_view url) {
    // Only the part before the first colon counts: "localhost:8080" yields "localhost", which
    // ClassifyAddress then refuses as an unknown scheme, while "a/b:c" yields nothing because of
    // the slash.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return url.substr(0, colon);
}

WebAddress Refuse(std::string problem) {
    WebAddress address;
    address.problem = std::move(problem);
    return address;
}

}  // namespace

WebAddress ClassifyAddress(std::string_view url) {
    if (url.empty()) return Refuse("the address is empty");
    if (url.size() > kMaxAddressLength)
        return Refuse("the address is longer than " + std::to_string(kMaxAddressLength) + " characters");
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass instead of comparing as negative numbers
        // below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return Refuse("the address holds a blank or a control character");
    }
    const std::string_view schemeText = SchemeOf(url);
    if (schemeText.empty()) return Refuse("the address has no scheme (http, https or file)");
    const std::string scheme = Lower(schemeText);
    std::string_view rest = url.substr(schemeText.size() + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return Refuse("an " + scheme + " address needs // and a host");
        rest.remove_prefix(2);
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        if (authority.empty() || authority.front() == ':') return Refuse("the " + scheme + " address has no host");
        WebAddress address;
        address.kind = WebAddressKind::Http;
        return address;
    }
    if (scheme == "file") {
        if (rest.substr(0, 2) != "//") return Refuse("a file address must be file:///absolute/path");
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) return Refuse("a file address must be file:///absolute/path");
        const std::string host = Lower(rest.substr(0, slash));
        if (!host.empty() && host != "localhost") return Refuse("a file address names no other machine than this one");
        std::string_view encoded = rest.substr(slash);
        // Cut before decoding, so an escaped %3F stays in the file name as a question mark instead
        // of starting a query.
        encoded = encoded.substr(0, encoded.find_first_of("?#"));
        std::string path;
        path.reserve(encoded.size());
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '%') {
                path += encoded[i];
                continue;
            }
            // Both digits must lie inside the text, and the second is read only if the first is
            // valid. "%41" gives 4 * 16 + 1 = 65, the letter A; a trailing "%4" is refused.
            const int hi = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
            const int lo = hi >= 0 ? HexValue(encoded[i + 2]) : -1;
            if (lo < 0) return Refuse("the file address has a broken percent escape");
            const char decoded = static_cast<char>(hi * 16 + lo);
            if (decoded == '\0') return Refuse("the file address holds a NUL byte");
            path += decoded;
            i += 2;
        }
        WebAddress address;
        address.kind = WebAddressKind::File;
        address.file = path;
        return address;
    }
    return Refuse("only http, https and file addresses are fetched, not '" + Lower(schemeText.substr(0, 16)) + "'");
}

std::string LoggableAddress(std::string_view url) {
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    std::string out;
    const auto schemeEnd = kept.find("://");
    if (schemeEnd != std::string_view::npos) {
        const std::string_view afterScheme = kept.substr(schemeEnd + 3);
        const auto authorityEnd = afterScheme.find('/');
        const std::string_view authority = afterScheme.substr(0, authorityEnd);
        const auto at = authority.rfind('@');
        out = std::string(kept.substr(0, schemeEnd + 3));
        out += at == std::string_view::npos ? authority : authority.substr(at + 1);
        if (authorityEnd != std::string_view::npos) out += afterScheme.substr(authorityEnd);
    } else {
        out = std::string(kept);
    }
    constexpr std::size_t kMaxShown = 160;
    if (out.size() > kMaxShown) out = out.substr(0, kMaxShown) + "...";
    // Refused addresses get here too, so a line break inside one must not split the log line.
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

std::string FileUrlFromPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A relative path is resolved against the current directory, and "." and ".." are folded by
    // text alone, without following links.
    const std::string text = std::filesystem::absolute(path).lexically_normal().generic_string();
    std::string url = "file://";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            url += '%';
            // High four bits, then low four: a space, 0x20, becomes "%20".
            url += kHex[u >> 4];
            url += kHex[u & 15];
        }
    }
    return url;
}

}  // namespace engine

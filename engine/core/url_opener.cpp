#include "engine/core/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The characters RFC 3986 lets a URL hold, less the single quote: xdg-open and the browsers it
// calls are shell scripts on some desktops, and a quote is the one character they trip on.
bool UrlCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::strchr("-._~:/?#[]@!$&()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t schemeEnd;
    if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    else return false;
    if (url.size() > 8192) return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!UrlCharacter(c)) return false;
        if (c == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return false;
    }
    // The authority runs to the first / ? or #; the host is what follows any user@ and precedes
    // any :port. An address without a host opens nothing useful.
    std::string_view authority = url.substr(schemeEnd);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !host.empty();
}

bool OpenUrlInBrowser(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogError("OpenUrlInBrowser refused an address: only plain http and https URLs are opened");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Debug::LogError(std::string("OpenUrlInBrowser: cannot start xdg-open: ") + std::strerror(failed));
        return false;
    }
    // Someone must collect the child's exit status or it lingers as a zombie; the game's frame
    // must not wait for a browser to start, so a short-lived thread does.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            Debug::LogError("OpenUrlInBrowser: xdg-open could not be run");
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Debug::LogWarning("OpenUrlInBrowser: xdg-open reported a failure (status " +
                              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    }).detach();
    return true;
}

void InstallDesktopUrlOpener() {
    Application::SetUrlOpener([](const std::string& url) { OpenUrlInBrowser(url); });
}

}  // namespace engine

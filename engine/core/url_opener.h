#pragma once
// Opening a web address in the desktop's browser. Addresses come from configuration and remote
// content, so before anything leaves the game an address must be a plain http or https URL: a
// host, only the characters a URL may hold, every % followed by two hex digits, no spaces,
// quotes or control characters. The browser is started through xdg-open with the address as its
// single argument, never through a shell, and the game does not wait for it.

#include <string>
#include <string_view>

namespace engine {

// True when URL passes the checks above.
bool IsOpenableUrl(std::string_view url);

// Hands URL to xdg-open; false with an error line when the address is refused or xdg-open cannot
// be started (missing, not executable). A browser that fails later is only logged.
bool OpenUrlInBrowser(const std::string& url);

// Makes Application::OpenURL open addresses with OpenUrlInBrowser. Windowed runs call it at start;
// headless runs leave the default opener, which only logs the address.
void InstallDesktopUrlOpener();

}  // namespace engine

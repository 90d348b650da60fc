/*
 * Answers the game's platform questions from the current runtime, and keeps the low-memory event,
 * the URL opener and the last URL in one static state that does not depend on a runtime. With no
 * runtime, the game counts as focused and a quit request is dropped.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"
#include "engine/core/url_opener.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
struct AppState {
    Event<> lowMemory;
    std::function<void(const std::string&)> opener;
    std::string lastUrl;
};
// Built on first use, so static initialisers elsewhere can call it whatever their order.
AppState& SharedApp() {
    static AppState state;
    return state;
}
}  // namespace

Event<>& Application::lowMemory() { return SharedApp().lowMemory; }

bool Application::isFocused() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->focused() : true;
}

bool Application::isPlaying() { return Runtime::TryCurrent() != nullptr; }

void Application::Quit() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RequestQuit();
}

bool Application::quitRequested() {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->quitRequested();
}

void Application::OpenURL(std::string_view address) {
    std::string url(address);
    // A browser handed a file: or javascript: address from configuration could be made to do
    // anything; only web pages leave the game.
    if (!IsOpenableUrl(url)) {
        Debug::LogError("Application.OpenURL refused '" + url + "': only http and https addresses are opened.");
        return;
    }
    // Recorded before the opener runs, and also when none is installed; a refused address leaves
    // the previous value in place.
    SharedApp().lastUrl = url;
    if (SharedApp().opener) SharedApp().opener(url);
    else Debug::Log("Application.OpenURL: " + url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    SharedApp().opener = std::move(opener);
}

const std::string& Application::lastOpenedUrl() { return SharedApp().lastUrl; }

std::string Application::version() { return "0.1.0"; }

void Runtime::RaiseLowMemory() { Application::lowMemory().Invoke(); }

}  // namespace engine

#include "engine/core/stop_signals.h"

#include <csignal>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;
bool g_logged = false;

extern "C" void NoteStopSignal(int signal) { g_received = signal; }

}  // namespace

void StopSignals::Install() {
    if (g_installed) return;
    g_installed = true;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next one is the default again. SA_RESTART: a read or write the signal
    // lands in carries on rather than failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::received() { return g_received; }

bool StopSignals::Poll(Runtime& runtime) {
    const int signal = g_received;
    if (signal == 0) return false;
    if (!g_logged) {
        g_logged = true;
        Debug::Log(NameOf(signal) + " received: closing the game");
    }
    runtime.RequestQuit();
    return true;
}

std::string StopSignals::NameOf(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace engine

#pragma once
// Application: what the game asks of the platform it runs on — focus, quitting, the low-memory
// notice, opening a web address in the system browser, and the device facts it adapts to.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

struct Application {
    // Raised when the operating system reports that memory runs low.
    static Event<>& lowMemory();
    static bool isFocused();
    static bool isPlaying();
    static void Quit();
    static bool quitRequested();

    // Opens ADDRESS in the system browser through the installed opener. Only http and https
    // addresses are handed on; anything else is refused with an error line.
    static void OpenURL(std::string_view address);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::string& lastOpenedUrl();

    static std::string version();
};

struct SystemInfo {
    static inline int systemMemorySize = 4096;  // MB, as the device reports it
};

// What the device's screen reports; the window (or a scenario's `screen`) sets it.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline float renderScale = 1.0f;
    // SleepTimeout::NeverSleep (-1) keeps the screen on; SleepTimeout::SystemSetting (-2) leaves
    // it to the system.
    static inline int sleepTimeout = -2;
};

struct QualitySettings {
    static inline int qualityLevel = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Network {
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine

#pragma once
// The main-thread dispatcher: worker threads (HTTP, the simulated ad networks, the messaging
// service) hand results to the game by posting actions here; the runtime drains the queue once
// per frame on the main thread. Game state is never touched off the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> action);
    // Runs everything posted so far, in posting order; actions posted while draining wait for the
    // next frame. Returns how many ran. Main thread only.
    static std::size_t Drain();
    static std::size_t Pending();
};

}  // namespace engine

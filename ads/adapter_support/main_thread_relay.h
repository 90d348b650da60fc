#pragma once
// Brings a network's event to the game: the SDKs raise their events on whatever thread they like
// (a worker, as real SDKs do, or the main thread), and game state is touched on the main thread
// only. Relay wraps a handler so that the event is posted to the engine's dispatcher and run there
// at the next drain, only while the component that asked for it still exists; an exception
// escaping the handler is written to the error log with the component and the event's name, as
// the runtime does for any other callback.
//
//   interstitial->OnAdFullScreenContentClosed = Relay<>(this, "OnInterstitialClosed",
//       [](GoogleAdsManager& self) { ... });

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/dispatcher.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace game {

template <class... Args, class T, class F>
std::function<void(Args...)> Relay(T* owner, const char* event, F handler) {
    engine::Ref<T> ref(owner);
    return [ref, event, handler = std::move(handler)](Args... args) {
        engine::MainThreadDispatcher::Post([ref, event, handler,
                                            saved = std::make_tuple(std::decay_t<Args>(std::move(args))...)]() mutable {
            T* self = ref.Get();
            if (!self) return;  // the component went while the event was on its way
            engine::Runtime::Guard(*self, event, [&] { std::apply([&](auto&... a) { handler(*self, a...); }, saved); });
        });
    };
}

// Runs BODY on OWNER now (the caller is on the main thread), with any exception logged as above.
template <class T, class F>
void Guarded(T& owner, const char* what, F&& body) {
    engine::Runtime::Guard(owner, what, std::forward<F>(body));
}

}  // namespace game

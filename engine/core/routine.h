#pragma once
// Routines: the game's timed steps as C++20 coroutines.
//
//   engine::Routine Flash() { ui->SetActive(true); co_await engine::WaitForSeconds{0.5f}; ui->SetActive(false); }
//   StartCoroutine(Flash());
//
// A routine starts suspended and StartCoroutine runs it at once up to its first wait, as the usual
// engine does. It belongs to the behaviour that started it and is stopped when that behaviour's
// object is deactivated or destroyed (not when the behaviour is merely disabled). Awaiting another
// Routine runs it as a child and resumes the parent when it ends; a routine started with
// StartCoroutine from inside another runs beside it. Waits are resumed by the runtime's
// RoutineScheduler at the moments of the frame the names say; none resumes in the frame phase it
// was registered in, so a zero wait still yields once.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;
class AsyncOperation;

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    FixedUpdate,
    EndOfFrame,
    Predicate,
    Child,
};

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// The identity of a started routine, for StopCoroutine. Empty when StartCoroutine refused.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for; written by the awaiters, read by the scheduler.
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::function<bool()> predicate;
        bool invert = false;
    };

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return Of(WaitKind::NextFrame); }
        WaitAwaiter await_transform(WaitForSeconds w) { return Timed(WaitKind::ScaledSeconds, w.seconds); }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return Timed(WaitKind::RealSeconds, w.seconds); }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return Of(WaitKind::FixedUpdate); }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return Of(WaitKind::EndOfFrame); }
        WaitAwaiter await_transform(WaitUntil w) { return Condition(std::move(w.predicate), false); }
        WaitAwaiter await_transform(WaitWhile w) { return Condition(std::move(w.predicate), true); }
        WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
        Routine&& await_transform(Routine&& child) { return std::move(child); }

    private:
        static WaitAwaiter Of(WaitKind kind) {
            WaitAwaiter a;
            a.wait.kind = kind;
            return a;
        }
        static WaitAwaiter Condition(std::function<bool()> predicate, bool invert) {
            WaitAwaiter a = Of(WaitKind::Predicate);
            a.wait.predicate = std::move(predicate);
            a.wait.invert = invert;
            return a;
        }
        WaitAwaiter Timed(WaitKind kind, float seconds);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine

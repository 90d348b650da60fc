#pragma once
// What a host call hands back: either the answer or a HostError saying why there is none.
//
// A HostError marked scriptFault means the script asked for something the game cannot have (no
// such type, operation or field registered; a command this build does not provide); the run then
// ends with exit code 2. Any other error is a failed expectation of the game (exit code 1), for
// example "no active Player in the scene" or "scene 'Garage' is not in the build list".
//
// Invariant: an Expected holds exactly one of the two, decided when it is built.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace app::scenario {

struct HostError {
    std::string message;
    bool scriptFault = false;
};

inline HostError ScriptFault(std::string message) { return HostError{std::move(message), true}; }
inline HostError GameFailure(std::string message) { return HostError{std::move(message), false}; }

template <typename T>
class Expected {
public:
    // Any value T can be built from, so `return std::nullopt;` works for Expected<std::optional<X>>.
    template <typename U>
    requires(!std::same_as<std::remove_cvref_t<U>, HostError> && !std::same_as<std::remove_cvref_t<U>, Expected> &&
             std::constructible_from<T, U>) Expected(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Expected(HostError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool HasValue() const { return state_.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    // Only valid when HasValue(); the runner always checks first.
    T& Value() { return std::get<0>(state_); }
    const T& Value() const { return std::get<0>(state_); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Only valid when !HasValue().
    const HostError& Error() const { return std::get<1>(state_); }

private:
    std::variant<T, HostError> state_;
};

}  // namespace app::scenario

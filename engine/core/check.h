#pragma once
// Checks for mistakes of the program itself: a wiring one of our builders must have made, an
// index the code computed, a call made where the rules forbid it. Bad data and outside input
// (scenario scripts, data files, saves, the command line) are not checked here; they get a log
// line and a working default, as everywhere else.
//
//     if (!NS_CHECK(i < count, "the slot index came from our own layout")) return nullptr;
//     NS_ASSERT(parent != nullptr, "every panel is built under the HUD");
//
// NS_CHECK is an expression: true when COND holds. When it does not, debug and sanitizer builds
// write the file, line, condition and message to the game's log (which echoes errors to standard
// error) and abort, so the test suite stops at the mistake; a release build (NDEBUG) writes the
// same error line and the expression is false, so the caller goes on with its safe default.
// COND is evaluated exactly once; MESSAGE only when the check fails, so it may be built from
// strings at no cost on the good path.
//
// Included widely: keep it free of heavy headers.

#include <string_view>

// 1: a failed check aborts; 0: it logs and the caller goes on. A file may set it before the
// include (the tests of the release path do).
#ifndef NS_CHECKS_FATAL
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NS_CHECKS_FATAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NS_CHECKS_FATAL 1
#else
#define NS_CHECKS_FATAL 0
#endif
#else
#define NS_CHECKS_FATAL 0
#endif
#endif

namespace engine {

// Out of line, so a check costs one test and a branch not taken where it stands. Returns only
// when FATAL is false.
[[gnu::cold]] void CheckFailed(const char* file, int line, const char* condition, std::string_view message, bool fatal);

}  // namespace engine

#define NS_CHECK(cond, message) \
    (static_cast<bool>(cond)    \
         ? true                 \
         : (::engine::CheckFailed(__FILE__, __LINE__, #cond, (message), NS_CHECKS_FATAL != 0), false))

#define NS_ASSERT(cond, message) static_cast<void>(NS_CHECK(cond, message))

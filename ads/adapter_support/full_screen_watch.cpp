/*
 * Counts the full-screen ads on screen in one record shared by every watch, and keeps an ad that
 * never reports its close from holding up the game. Showing raises the count and starts a timer on
 * the owner; Ended or the timer, whichever comes first, goes through Release, which lowers it. The
 * serial number ties a timer to its own ad, so a timer that outlives its ad does nothing.
 */
#include "ads/adapter_support/full_screen_watch.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace game {
namespace {

struct RunWide {
    int showing = 0;
    // Far enough back that no quiet time applies before the first ad has ended.
    double lastEnded = -1e9;  // real seconds since start-up
};

RunWide& Record() {
    static RunWide record;
    return record;
}

engine::Routine TimeOut(float seconds, std::uint64_t serial, const std::uint64_t* current,
                        std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (*current == serial) action();
}

}  // namespace

FullScreenWatch::~FullScreenWatch() {
    if (showing_) --Record().showing;
}

void FullScreenWatch::Showing(engine::Behaviour& owner, float timeoutSeconds, std::function<void()> onTimeout) {
    if (showing_ && owner_ && timer_) owner_->StopCoroutine(timer_);
    // A second Showing swaps the timer but is still one ad in the count, as Release lowers it
    // once.
    if (!showing_) ++Record().showing;
    showing_ = true;
    owner_ = &owner;
    const std::uint64_t serial = ++serial_;
    timer_ =
        owner.StartCoroutine(TimeOut(timeoutSeconds, serial, &serial_, [this, serial, action = std::move(onTimeout)] {
            if (!showing_ || serial_ != serial) return;
            // Released before the action runs, so the action already finds this ad off the record
            // and a late Ended answers false.
            Release();
            GiveGameBack();
            if (action) action();
        }));
}

bool FullScreenWatch::Ended() {
    if (!showing_) return false;
    if (owner_ && timer_) owner_->StopCoroutine(timer_);
    Release();
    return true;
}

void FullScreenWatch::Release() {
    showing_ = false;
    ++serial_;
    timer_ = {};
    --Record().showing;
    Record().lastEnded = engine::Time::realtimeSinceStartup;
}

bool FullScreenWatch::AnyShowing() { return Record().showing > 0; }

bool FullScreenWatch::AppOpenMustWait() {
    const RunWide& r = Record();
    return r.showing > 0 || engine::Time::realtimeSinceStartup - r.lastEnded < kAppOpenQuietSeconds;
}

void FullScreenWatch::ResetAll() { Record() = RunWide{}; }

void GiveGameBack() {
    engine::Time::timeScale = 1.0f;
    engine::AudioListener::pause = false;
}

}  // namespace game

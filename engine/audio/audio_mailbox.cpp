/*
 * Passes snapshots between two threads through two slots under one mutex: pending_ on the way out,
 * retired_ on the way back.
 */
#include "engine/audio/audio_mailbox.h"

#include <utility>

namespace engine {

void AudioMailbox::Post(AudioSnapshot snapshot) {
    AudioSnapshot stale, done;
    {
        std::lock_guard lock(mutex_);
        if (waiting_) stale = std::move(pending_);
        done = std::move(retired_);
        retired_ = AudioSnapshot{};
        pending_ = std::move(snapshot);
        waiting_ = true;
    }
    // stale and done are freed here, outside the lock and on this thread.
}

bool AudioMailbox::TryDeliver(AudioMixer& mixer) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !waiting_) return false;
    mixer.Apply(std::move(pending_));
    pending_ = AudioSnapshot{};
    waiting_ = false;
    // A waiting snapshot implies a Post since the last delivery, and Post emptied retired_, so
    // this assignment frees no clip on the audio thread.
    retired_ = mixer.TakeRetired();
    return true;
}

void AudioMailbox::Drain() {
    // Declared before the lock, so they are destroyed after it is released.
    AudioSnapshot stale, done;
    std::lock_guard lock(mutex_);
    stale = std::move(pending_);
    done = std::move(retired_);
    pending_ = AudioSnapshot{};
    retired_ = AudioSnapshot{};
    waiting_ = false;
}

}  // namespace engine

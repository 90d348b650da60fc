#pragma once
// AudioMailbox: how snapshots cross from the game thread to the audio thread. The game posts the
// newest snapshot; the audio thread takes it when it next fills a buffer, and only if it gets the
// lock at once, so it never waits on the game. Snapshots the mixer is done with come back through
// the same box and are freed on the game thread, because a clip is an engine object and objects
// are only ever destroyed on the main thread.
//
// Invariant: at most one snapshot waits, and at most one is parked for freeing between two posts.

#include <mutex>

#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioMailbox {
public:
    // Game thread. Replaces any snapshot still waiting and frees what the audio thread handed back.
    void Post(AudioSnapshot snapshot);
    // Audio thread. Hands the waiting snapshot to MIXER; false when none waits or the game thread
    // holds the lock right now (the mixer plays on with what it has).
    bool TryDeliver(AudioMixer& mixer);
    // Game thread, once the audio thread has stopped: frees everything still in the box.
    void Drain();

private:
    std::mutex mutex_;
    bool waiting_ = false;
    AudioSnapshot pending_;
    AudioSnapshot retired_;
};

}  // namespace engine

#pragma once
// AudioOutput: where the game's sound goes. Once attached to a runtime it gathers, at the end of
// every frame, a snapshot of each playing AudioSource (its clip and one-shots at their exact
// positions) and the listener's volume and pause, and submits it. The device output plays the
// snapshot; the silent one keeps the latest for inspection and plays nothing, so a run without a
// sound device behaves exactly like one with it: AudioSource's own state is the truth either way.
//
// An attached output must be detached (or destroyed) before its runtime goes.

#include <memory>

#include "engine/audio/audio_voice.h"
#include "engine/core/event.h"

namespace engine {

class Runtime;

// Every voice that should sound now, from the sources in the loaded scenes.
AudioSnapshot CaptureAudioSnapshot();

class AudioOutput {
public:
    virtual ~AudioOutput();
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    virtual void Submit(AudioSnapshot snapshot) = 0;
    virtual bool silent() const = 0;
    virtual int sampleRate() const = 0;

    void Attach(Runtime& runtime);
    void Detach();

private:
    Runtime* runtime_ = nullptr;
    SubscriptionId hook_ = 0;
};

class SilentAudioOutput final : public AudioOutput {
public:
    void Submit(AudioSnapshot snapshot) override {
        last_ = std::move(snapshot);
        ++submitted_;
    }
    bool silent() const override { return true; }
    int sampleRate() const override { return 48000; }

    const AudioSnapshot& lastSnapshot() const { return last_; }
    int submitted() const { return submitted_; }

private:
    AudioSnapshot last_;
    int submitted_ = 0;
};

}  // namespace engine

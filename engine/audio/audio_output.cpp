/*
 * Gathers the voices of all active, enabled sources into one snapshot at each FrameEnd and passes
 * it to the derived output's Submit, from Attach until Detach.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/listener_point.h"
#include "engine/audio/music_ducking.h"
#include "engine/core/time.h"
#include "engine/core/runtime.h"

namespace engine {

AudioSnapshot CaptureAudioSnapshot() {
    AudioSnapshot snapshot;
    snapshot.masterVolume = AudioListener::volume;
    snapshot.paused = AudioListener::pause;
    const ListenerPose listener = CurrentListenerPose();
    const float duck = MusicDucking::Gain(Time::unscaledTime);
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->isActiveAndEnabled()) source->AppendVoices(snapshot.voices, listener, duck);
    return snapshot;
}

AudioOutput::~AudioOutput() { Detach(); }

void AudioOutput::Attach(Runtime& runtime) {
    // Drops any earlier hook first, so attaching twice does not submit twice a frame.
    Detach();
    runtime_ = &runtime;
    hook_ = runtime.AddPhaseHook(FramePhase::FrameEnd, [this] { Submit(CaptureAudioSnapshot()); });
}

void AudioOutput::Detach() {
    // A null runtime_ means not attached, so a repeated Detach does nothing.
    if (runtime_) runtime_->RemovePhaseHook(FramePhase::FrameEnd, hook_);
    runtime_ = nullptr;
}

}  // namespace engine

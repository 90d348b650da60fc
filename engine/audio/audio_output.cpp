#include "engine/audio/audio_output.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace engine {

AudioSnapshot CaptureAudioSnapshot() {
    AudioSnapshot snapshot;
    snapshot.masterVolume = AudioListener::volume;
    snapshot.paused = AudioListener::pause;
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->isActiveAndEnabled()) source->AppendVoices(snapshot.voices);
    return snapshot;
}

AudioOutput::~AudioOutput() { Detach(); }

void AudioOutput::Attach(Runtime& runtime) {
    Detach();
    runtime_ = &runtime;
    hook_ = runtime.AddPhaseHook(FramePhase::FrameEnd, [this] { Submit(CaptureAudioSnapshot()); });
}

void AudioOutput::Detach() {
    if (runtime_) runtime_->RemovePhaseHook(FramePhase::FrameEnd, hook_);
    runtime_ = nullptr;
}

}  // namespace engine

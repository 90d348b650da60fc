#pragma once
// The sound device: an SDL2 audio device playing float stereo (48 kHz unless the device insists on
// another rate), filled by the mixer on SDL's audio thread from the snapshots the game posts.
// OpenAudioOutput answers the silent output, after one line saying why, when there is no device,
// the audio subsystem will not start, or the run is headless.

#include <memory>

#include "engine/audio/audio_output.h"

namespace engine {

std::unique_ptr<AudioOutput> OpenAudioOutput(bool wantDevice);

}  // namespace engine

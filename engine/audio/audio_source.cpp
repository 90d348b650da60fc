#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    fresh_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back({std::move(oneShot), 0.0, std::clamp(volumeScale, 0.0f, 1.0f), true});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (AudioListener::pause) return;
    double step = static_cast<double>(Time::unscaledDeltaTime) * std::max(0.0f, pitch);
    // A sound is heard from its first sample in the first snapshot after it was started, so the
    // first update after Play does not advance it: skipping a frame's worth would cut a gunshot's
    // crack or a footstep's heel. (Started after this source's update in a frame, it then runs one
    // frame behind, which the mixer's matching tolerance absorbs.)
    if (playing_ && !paused_ && clip && !std::exchange(fresh_, false)) {
        position_ += step;
        double length = clip->length();
        if (position_ >= length) {
            if (loop && length > 0) position_ -= length * static_cast<int>(position_ / length);
            else Stop();
        }
    }
    for (auto& shot : oneShots_)
        if (!std::exchange(shot.fresh, false)) shot.position += step;
    // Kept a little past their end: the mixer may have started one a frame or two late (see
    // AudioMixer::kLateStartSeconds) and must not lose its tail when the game forgets it.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->length() + kOneShotTailSeconds; });
}

void AudioSource::AppendVoices(std::vector<AudioVoice>& out, const ListenerPose& listener, float duckGain) const {
    const std::uint64_t id = (static_cast<std::uint64_t>(slot()) << 32) | generation();
    float level = mute || !std::isfinite(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (ducksUnderGunfire && std::isfinite(duckGain)) level *= std::clamp(duckGain, 0.0f, 1.0f);
    float pan = 0.0f;
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
    if (blend > 0.0f && listener.present) {
        const SpatialMix placed = Spatialize(listener.position, listener.right, transform().position(),
                                             {minDistance, maxDistance});
        level *= 1.0f + blend * (placed.gain - 1.0f);
        pan = blend * placed.pan;
    }
    if (playing_ && !paused_ && clip) out.push_back({id, clip, false, position_, level, pitch, loop, pan});
    for (const OneShot& shot : oneShots_)
        out.push_back({id, shot.clip, true, shot.position, level * shot.volumeScale, pitch, false, pan});
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Base<Behaviour>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("ducksUnderGunfire", &AudioSource::ducksUnderGunfire)
        .Property("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
        .Property("time", [](AudioSource& s) { return s.time(); })
        .Property("activeOneShots", [](AudioSource& s) { return s.activeOneShots(); })
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace engine

#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/spatial_audio.h"

namespace engine {
namespace {

float SampleAt(const std::vector<float>& samples, std::size_t index, bool loop) {
    if (index < samples.size()) return samples[index];
    return loop && !samples.empty() ? samples[index % samples.size()] : 0.0f;
}

// Distance between two cursors in seconds; a looping clip's ends are neighbours.
double CursorDistance(double a, double b, const AudioClip& clip, bool loop) {
    double d = std::abs(a - b);
    double count = clip.samplesCount();
    if (loop && count > 0) d = std::min(d, count - std::fmod(d, count));
    return d / clip.frequency();
}

}  // namespace

void BusLimiter::Process(std::span<float> stereo, int outputRate) {
    if (outputRate <= 0) return;
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(outputRate)));
    if (!std::isfinite(gain) || gain <= 0.0f) gain = 1.0f;
    for (std::size_t f = 0; f + 1 < stereo.size(); f += 2) {
        const float peak = std::max(std::abs(stereo[f]), std::abs(stereo[f + 1]));
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        stereo[f] *= gain;
        stereo[f + 1] *= gain;
        gain += (1.0f - gain) * release;
    }
}

void MixVoices(std::span<MixVoice> voices, int outputRate, float masterVolume, bool paused, std::span<float> stereo,
               BusLimiter* limiter) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    const std::size_t frames = stereo.size() / 2;
    if (paused || outputRate <= 0) return;
    for (MixVoice& v : voices) {
        if (v.finished || !v.clip) continue;
        const std::vector<float>& samples = v.clip->samples();
        const double count = static_cast<double>(samples.size());
        if (count == 0) {
            v.finished = !v.loop;
            continue;
        }
        if (!(v.pitch > 0.0f)) continue;  // a held voice makes no sound and keeps its place
        const double step = static_cast<double>(v.clip->frequency()) / outputRate * v.pitch;
        const float gain = std::isfinite(v.volume) ? std::clamp(v.volume, 0.0f, 1.0f) : 0.0f;
        float left, right;
        PanGains(v.pan, left, right);
        left *= gain, right *= gain;
        if (v.mixedLeft < 0.0f) v.mixedLeft = left, v.mixedRight = right;
        const float rampLeft = frames ? (left - v.mixedLeft) / static_cast<float>(frames) : 0.0f;
        const float rampRight = frames ? (right - v.mixedRight) / static_cast<float>(frames) : 0.0f;
        float gainLeft = v.mixedLeft, gainRight = v.mixedRight;
        double cursor = v.cursor;
        for (std::size_t f = 0; f < frames; ++f) {
            if (cursor >= count) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                cursor = std::fmod(cursor, count);
            }
            auto i = static_cast<std::size_t>(cursor);
            auto frac = static_cast<float>(cursor - static_cast<double>(i));
            float a = samples[i];
            float b = SampleAt(samples, i + 1, v.loop);
            float s = a + (b - a) * frac;
            gainLeft += rampLeft, gainRight += rampRight;
            stereo[2 * f] += gainLeft * s;
            stereo[2 * f + 1] += gainRight * s;
            cursor += step;
        }
        if (!v.finished && cursor >= count) {
            if (v.loop) cursor = std::fmod(cursor, count);
            else v.finished = true;
        }
        v.cursor = cursor;
        v.mixedLeft = left, v.mixedRight = right;
    }
    const float master = std::isfinite(masterVolume) ? std::clamp(masterVolume, 0.0f, 1.0f) : 0.0f;
    for (float& s : stereo) s *= master;
    if (limiter) limiter->Process(stereo, outputRate);
    for (float& s : stereo) s = std::clamp(s, -1.0f, 1.0f);
}

void AudioMixer::Apply(AudioSnapshot snapshot) {
    // Pair snapshot voices with mixer voices closest first, so two shots of one clip never swap
    // places and a fresh shot is not mistaken for an old one's finished marker.
    pairs_.clear();
    const auto& wanted = snapshot.voices;
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const AudioVoice& v = wanted[w];
        if (!v.clip) continue;
        // A short one-shot gets a tighter window, so its next firing is told apart from its tail.
        const double tolerance = v.loop ? kResyncSeconds : std::min(kResyncSeconds, 0.45 * v.clip->length());
        const double position = v.position * v.clip->frequency();
        for (std::size_t m = 0; m < voices_.size(); ++m) {
            const MixVoice& mv = voices_[m];
            if (mv.source != v.source || mv.clip != v.clip.get() || mv.oneShot != v.oneShot) continue;
            const double d = CursorDistance(mv.cursor + mv.lead, position, *v.clip, v.loop);
            if (d <= tolerance) pairs_.push_back({d, w, m});
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
    match_.assign(wanted.size(), voices_.size());
    taken_.assign(voices_.size(), false);
    for (const Pair& p : pairs_)
        if (match_[p.wanted] == voices_.size() && !taken_[p.mixer]) match_[p.wanted] = p.mixer, taken_[p.mixer] = true;

    next_.clear();
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const AudioVoice& v = wanted[w];
        if (!v.clip) continue;
        const double position = std::max(0.0, v.position * v.clip->frequency());
        MixVoice m;
        if (match_[w] < voices_.size()) {
            m = voices_[match_[w]];
        } else {
            m.source = v.source;
            m.clip = v.clip.get();
            m.oneShot = v.oneShot;
            m.cursor = position;
            // Snapshots come at the frame rate and the newest replaces one not yet taken, so a
            // shot can arrive a frame or two in; it is heard whole, that much later.
            if (v.oneShot && !v.loop && v.position < kLateStartSeconds) m.cursor = 0, m.lead = position;
        }
        m.volume = v.volume;
        m.pitch = v.pitch;
        m.pan = v.pan;
        // A clip that loops again after it had finished starts over from where the game is.
        if (m.finished && v.loop) m.finished = false, m.cursor = position;
        m.loop = v.loop;
        next_.push_back(m);
    }
    voices_.swap(next_);
    retired_ = std::move(current_);
    current_ = std::move(snapshot);
}

void AudioMixer::Mix(std::span<float> stereo) {
    MixVoices(voices_, outputRate_, current_.masterVolume, current_.paused, stereo, &limiter_);
}

}  // namespace engine

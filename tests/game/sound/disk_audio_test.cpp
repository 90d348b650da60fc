// A short fight played through the real sound device path into SDL's disk audio driver, then
// measured with sox: every event audible over the music and panned to its side, nothing clipped,
// and no click where the music and the siren loop. Set NS_FIGHT_WAV=FILE to keep the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/listener_point.h"
#include "engine/audio/music_ducking.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/temp_data_dir.h"
#include "game/sound/action_sound_bank.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clip = std::shared_ptr<engine::AudioClip>;

constexpr float kBarSeconds = 0.2f;  // four bars: the music loops every 0.8 s
constexpr float kLoopsOnlyUntil = 2.6f;
constexpr float kFightEnds = 7.0f;

struct FightEvent {
    const char* what;
    float at;  // seconds after the first frame
    engine::Vector3 where;
    Clip clip;
    float volume;
    int side;  // -1 heard mostly on the left, +1 on the right, 0 either
};

// Runs COMMAND and answers what it wrote on stdout and stderr.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        pclose(pipe);
    }
    return out;
}

// The "Overall" value of a sox stats line such as "RMS lev dB   -20.1  -19.8  -20.5".
double Stat(const std::string& stats, const std::string& name) {
    std::istringstream lines(stats);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size()));
    ADD_FAILURE() << "sox printed no " << name << ":\n" << stats;
    return 0;
}

struct Window {
    double rmsDb, peakDb, leftRmsDb, rightRmsDb;
};

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v sox").empty()) FAIL() << "sox is not installed; tools/setup installs it";
        ASSERT_TRUE(dirError.empty()) << dirError;
        raw = dir.path() / "fight.raw";
        wav = dir.path() / "fight.wav";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        engine::MusicDucking::Reset();
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        engine::MusicDucking::Reset();
    }

    Window Measure(double from, double seconds) const {
        const std::string trim = " trim " + std::to_string(std::max(0.0, from)) + " " + std::to_string(seconds);
        const std::string both = Shell("sox '" + wav.string() + "' -n" + trim + " stats");
        const std::string left = Shell("sox '" + wav.string() + "' -n" + trim + " remix 1 stats");
        const std::string right = Shell("sox '" + wav.string() + "' -n" + trim + " remix 2 stats");
        return {Stat(both, "RMS lev dB"), Stat(both, "Pk lev dB"), Stat(left, "RMS lev dB"), Stat(right, "RMS lev dB")};
    }

    std::string dirError;
    engine::TempDataDir dir{dirError};
    fs::path raw, wav;
};

TEST_F(DiskAudioTest, AFightIsAudibleUnclippedAndLoopsWithoutClicks) {
    const ActionSoundBank& bank = ActionSoundBank::Get();
    const Clip music = engine::ClipSynth::Loop("FightMusic", {220.0f, 174.6f, 261.6f, 196.0f}, kBarSeconds);
    // Spaced so that no event overlaps the one before (the reload is long, the blast last).
    const std::vector<FightEvent> fight = {
        {"pistol shot, left", 2.8f, {-6, 0, 2}, bank.pistolShots[0], 1.0f, -1},
        {"footstep, right", 3.35f, {1.5f, 0, 0.5f}, bank.footsteps[0][0], 0.6f, 1},
        {"footstep, right", 3.6f, {1.5f, 0, 0.8f}, bank.footsteps[0][1], 0.6f, 1},
        {"punch, ahead", 3.9f, {0, 0, 1.5f}, bank.punches[0], 1.0f, 0},
        {"empty click, ahead", 4.25f, {0, 0, 1}, bank.emptyClick, 0.8f, 0},
        {"body fall, right", 4.5f, {3, 0, 2}, bank.bodyFall, 0.9f, 1},
        {"reload, left", 5.4f, {-1.5f, 0, 1}, bank.pistolReload, 0.7f, -1},
        {"explosion, ahead", 6.8f, {0, 0, 15}, bank.explosion, 1.0f, 0},
    };

    float sirenPitch = 1.0f;
    std::vector<double> postedAt;  // how much the device had written when each event was played
    {
        auto output = engine::OpenAudioOutput(true);
        ASSERT_FALSE(output->silent()) << "the disk driver did not open";
        ASSERT_EQ(output->sampleRate(), 48000);
        engine::Runtime runtime;
        output->Attach(runtime);
        runtime.BeginBatch();
        runtime.CreateObject("Ear", nullptr)->AddComponent<engine::ListenerPoint>();
        auto* musicSource = runtime.CreateObject("Music", nullptr)->AddComponent<engine::AudioSource>();
        musicSource->clip = music;
        musicSource->loop = true;
        musicSource->volume = 0.3f;
        musicSource->ducksUnderGunfire = true;
        engine::GameObject* car = runtime.CreateObject("PoliceCar", nullptr);
        car->transform().set_position({-40, 0, 60});  // a block away, ahead left
        auto* siren = car->AddComponent<engine::AudioSource>();
        siren->clip = bank.sirenWail;
        siren->loop = true;
        siren->spatialBlend = 1;
        siren->minDistance = 8;
        siren->maxDistance = 220;
        siren->volume = 0.55f;
        sirenPitch = siren->pitch;
        std::vector<engine::AudioSource*> speakers;
        for (const FightEvent& e : fight) {
            engine::GameObject* go = runtime.CreateObject(e.what, nullptr);
            go->transform().set_position(e.where);
            auto* s = go->AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->spatialBlend = 1;
            s->maxDistance = 150;
            speakers.push_back(s);
        }
        runtime.EndBatch();

        // Frames are paced by the recording itself: a frame runs once the device has written that
        // much sound, so the game's clock and the mixer's agree however fast either side runs (the
        // disk driver only roughly keeps real time, the sanitizers slow the game).
        const auto written = [&] {
            std::error_code ec;
            const auto bytes = fs::exists(raw, ec) ? fs::file_size(raw, ec) : 0;
            return ec ? 0.0 : static_cast<double>(bytes) / (48000.0 * 2 * sizeof(float));
        };
        std::size_t next = 0;
        for (int frame = 0; frame / 60.0 <= kFightEnds; ++frame) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (written() < frame / 60.0) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device stopped writing";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            while (next < fight.size() && fight[next].at <= frame / 60.0) {
                speakers[next]->PlayOneShot(fight[next].clip, fight[next].volume);
                if (fight[next].clip == bank.pistolShots[0] || fight[next].clip == bank.explosion)
                    engine::MusicDucking::Trigger(engine::Time::unscaledTime);
                postedAt.push_back(written());
                ++next;
            }
            runtime.RunFrames(1);
        }
        output->Detach();
    }  // closing the device flushes the file

    // The raw float stereo the mixer wrote.
    std::ifstream in(raw, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote no file";
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> pcm(bytes.size() / sizeof(float));
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));
    const std::size_t frames = pcm.size() / 2;
    ASSERT_GT(frames, static_cast<std::size_t>(48000 * (kFightEnds - 1))) << "the recording is too short";
    const std::string convert =
        Shell("sox -t raw -r 48000 -e floating-point -b 32 -c 2 '" + raw.string() + "' '" + wav.string() + "'");
    ASSERT_TRUE(fs::exists(wav)) << convert;
    if (const char* keep = std::getenv("NS_FIGHT_WAV")) fs::copy_file(wav, keep, fs::copy_options::overwrite_existing);

    // The first sound is the music's first chord: everything else is timed from there.
    std::size_t first = 0;
    while (first < frames && std::max(std::abs(pcm[2 * first]), std::abs(pcm[2 * first + 1])) < 1e-4f) ++first;
    ASSERT_LT(first, frames) << "the recording is silent";
    const double t0 = static_cast<double>(first) / 48000.0;

    // No clipping anywhere: the bus limiter keeps every sample under its ceiling.
    std::size_t clipped = 0;
    for (float s : pcm) clipped += std::abs(s) >= 0.999f;
    EXPECT_EQ(clipped, 0u);
    const Window all = Measure(0, frames / 48000.0);
    std::cout << "whole fight: peak " << all.peakDb << " dBFS, RMS " << all.rmsDb << " dBFS\n";
    EXPECT_LT(all.peakDb, -0.3);

    // Each event stands clearly above what was sounding just before it, on the side it came from.
    // It starts within a few buffers of the moment it was played: its onset is the 5 ms block in
    // that span that rises most over the 20 ms before it.
    ASSERT_EQ(postedAt.size(), fight.size());
    auto energy = [&](std::size_t from, std::size_t count) {
        double e = 0;
        for (std::size_t f = from; f < std::min(frames, from + count); ++f)
            e += static_cast<double>(pcm[2 * f]) * pcm[2 * f] + static_cast<double>(pcm[2 * f + 1]) * pcm[2 * f + 1];
        return e / static_cast<double>(count);
    };
    for (std::size_t i = 0; i < fight.size(); ++i) {
        const FightEvent& e = fight[i];
        const auto posted = static_cast<std::size_t>(postedAt[i] * 48000);
        std::size_t onset = posted;
        double rise = 0;
        for (std::size_t f = posted > 960 ? posted - 960 : 0; f < posted + 4800 && f + 240 < frames; f += 48) {
            const double r = energy(f, 240) / (energy(f > 960 ? f - 960 : 0, 960) + 1e-12);
            if (r > rise) rise = r, onset = f;
        }
        const double at = static_cast<double>(onset) / 48000.0;
        const Window before = Measure(at - 0.16, 0.15);
        const Window during = Measure(at, std::min(0.1f, e.clip->length()));
        std::cout << e.what << " at " << at << " s (played at " << postedAt[i] << "): peak " << during.peakDb
                  << " dBFS, RMS " << during.rmsDb << " dBFS over " << before.rmsDb << " before, left "
                  << during.leftRmsDb << " right " << during.rightRmsDb << "\n";
        EXPECT_GT(during.rmsDb, before.rmsDb + 3.0) << e.what << " is not heard over the mix";
        if (e.side < 0) {
            EXPECT_GT(during.leftRmsDb, during.rightRmsDb + 2.0) << e.what;
        } else if (e.side > 0) {
            EXPECT_GT(during.rightRmsDb, during.leftRmsDb + 2.0) << e.what;
        }
    }

    // Loop points: the sample-to-sample step there is no larger than anywhere else in the music
    // and siren before the fight starts (a click is a step far larger than the waveform's own).
    auto step = [&](std::size_t f) {
        return std::max(std::abs(pcm[2 * f] - pcm[2 * f - 2]), std::abs(pcm[2 * f + 1] - pcm[2 * f - 1]));
    };
    std::vector<double> loopPoints;
    for (double t = 4 * kBarSeconds; t < kLoopsOnlyUntil; t += 4 * kBarSeconds) loopPoints.push_back(t0 + t);
    loopPoints.push_back(t0 + bank.sirenWail->length() / sirenPitch);
    const auto near = [&](std::size_t f) {
        const double t = static_cast<double>(f) / 48000.0;
        return std::any_of(loopPoints.begin(), loopPoints.end(), [t](double p) { return std::abs(t - p) < 0.004; });
    };
    float elsewhere = 0.0f;
    const auto from = static_cast<std::size_t>((t0 + 0.05) * 48000),
               to = static_cast<std::size_t>((t0 + kLoopsOnlyUntil) * 48000);
    for (std::size_t f = from; f < to; ++f)
        if (!near(f)) elsewhere = std::max(elsewhere, step(f));
    for (double p : loopPoints) {
        float at = 0.0f;
        for (auto f = static_cast<std::size_t>((p - 0.004) * 48000); f < static_cast<std::size_t>((p + 0.004) * 48000);
             ++f)
            at = std::max(at, step(f));
        std::cout << "loop point at " << p - t0 << " s: largest step " << at << " (elsewhere " << elsewhere << ")\n";
        EXPECT_LE(at, 1.3f * elsewhere) << "a click where a loop wraps, at " << p - t0 << " s";
    }
}

}  // namespace
}  // namespace game

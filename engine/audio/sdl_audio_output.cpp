/*
 * Chooses between a real SDL playback device and a silent output, and links the game to SDL's
 * audio thread. Submitted snapshots go into a mailbox; SDL's callback offers them to the mixer,
 * which then fills the device buffer. The mixer takes its rate from the opened device, so it is
 * built after opening and before playback starts.
 */
#include "engine/audio/sdl_audio_output.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/audio_mailbox.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    // On failure this returns null with the reason in error. The message is copied out of SDL
    // before the subsystem is shut down.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("the audio subsystem did not start: ") + SDL_GetError();
            return nullptr;
        }
        auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::Fill;
        want.userdata = output.get();
        SDL_AudioSpec have{};
        // Only the rate may differ from the request; SDL converts format and channel count itself,
        // so Fill can rely on float stereo. The device opens paused, so Fill does not run while
        // mixer_ is still null.
        output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (output->device_ == 0) {
            error = std::string("no audio device could be opened: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
            return nullptr;
        }
        output->mixer_ = std::make_unique<AudioMixer>(have.freq);
        // Unpausing lets the callbacks begin, and Fill dereferences mixer_, so this must stay
        // after the mixer is made.
        SDL_PauseAudioDevice(output->device_, 0);
        return output;
    }

    ~SdlAudioOutput() override {
        Detach();
        // Zero means Open failed and has already given back its subsystem reference; doing it
        // again here would unbalance SDL's count.
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);  // waits for the callback to return; no more calls after
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // see GameWindow: SDL's global state
        }
        mailbox_.Drain();
    }

    void Submit(AudioSnapshot snapshot) override { mailbox_.Post(std::move(snapshot)); }
    bool silent() const override { return false; }
    int sampleRate() const override { return mixer_->outputRate(); }

private:
    SdlAudioOutput() = default;

    // Runs on SDL's audio thread. The raw pointer in userdata stays valid because the object lives
    // on the heap and closes the device before its members go.
    static void SDLCALL Fill(void* userdata, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        self->mailbox_.TryDeliver(*self->mixer_);
        // SDL counts in bytes: 1024 stereo frames arrive as 8192 bytes, which makes a span of 2048
        // floats.
        std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
        self->mixer_->Mix(out);
    }

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<AudioMixer> mixer_;
    AudioMailbox mailbox_;
};

}  // namespace

namespace {

// Probing for devices on a machine with none costs SDL a good part of a second (ALSA tries every
// configuration it knows). A sound server's socket or a sound card in /proc says whether there
// is anything to find; an explicit SDL_AUDIODRIVER always gets its try.
bool AnySoundDeviceLikely() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return false;
    std::string first;
    std::getline(cards, first);
    return !first.empty() && first.find("no soundcards") == std::string::npos;
}

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(bool wantDevice) {
    if (!wantDevice) return std::make_unique<SilentAudioOutput>();
    if (!AnySoundDeviceLikely()) {
        Debug::LogWarning("sound: no sound card or sound server found; playing silently");
        return std::make_unique<SilentAudioOutput>();
    }
    std::string error;
    if (auto device = SdlAudioOutput::Open(error)) {
        Debug::Log("sound: playing through the audio device at " + std::to_string(device->sampleRate()) + " Hz");
        return device;
    }
    Debug::LogWarning("sound: " + error + "; playing silently");
    return std::make_unique<SilentAudioOutput>();
}

}  // namespace engine

/*
 * Plays clips through a single AudioSource, either one given clip or a random pick from a list.
 * The shorter Play forms fill in pitch, loop and volume from the component's fields or their
 * arguments and end in the four-argument form, which alone writes to the source. Since there is
 * one source, each play overwrites the clip and settings of the one before.
 */
#include "game/combat/util/audio_player.h"

#include "engine/math/random.h"

namespace game {

bool krAudioPlayer::IsPlaying() const {
    const engine::AudioSource* s = Source.Get();
    return s && s->isPlaying();
}

// A range of 0.2 gives a pitch between 0.8 and 1.2.
float krAudioPlayer::RandomPitch(float range) { return engine::Random::Default().Range(1 - range, 1 + range); }

void krAudioPlayer::Play(const Clip& clip, float pitch, bool loopPlay, float playVolume) {
    engine::AudioSource* s = Source.Get();
    if (!s) return;
    s->clip = clip;
    s->pitch = pitch;
    s->loop = loopPlay;
    s->volume = playVolume;
    s->Play();
}

void krAudioPlayer::Play(const Clip& clip) {
    // Checked here as well as in the full form because the pitch is drawn before that call:
    // without a source, no number is taken from the seeded generator.
    if (!Source) return;
    Play(clip, RandomPitch(pitchRange), loop, volume);
}

// The second argument is the spread around 1, not the pitch itself as in the four-argument form.
void krAudioPlayer::Play(const Clip& clip, float range, float playVolume) {
    if (!Source) return;
    Play(clip, RandomPitch(range), loop, playVolume);
}

void krAudioPlayer::StopAudio() {
    if (engine::AudioSource* s = Source.Get()) s->Stop();
}

void krAudioPlayer::Reflect(engine::TypeBuilder<krAudioPlayer>& t) {
    t.Base<engine::Behaviour>()
        .Field("Source", &krAudioPlayer::Source)
        .Field("volume", &krAudioPlayer::volume)
        .Field("pitchRange", &krAudioPlayer::pitchRange)
        .Field("loop", &krAudioPlayer::loop)
        .Property("IsPlaying", [](krAudioPlayer& p) { return p.IsPlaying(); })
        .Operation("Play", static_cast<void (krAudioPlayer::*)(const Clip&)>(&krAudioPlayer::Play))
        .Operation("Play", static_cast<void (krAudioPlayer::*)(const Clip&, float, float)>(&krAudioPlayer::Play))
        .Operation("Play", static_cast<void (krAudioPlayer::*)(const Clip&, float, bool, float)>(&krAudioPlayer::Play))
        .Operation("StopAudio", &krAudioPlayer::StopAudio);
}

void krAudioClipPlayer::Play() {
    if (!Source || !clip) return;
    // Resolves to the inherited one-argument Play, so this does not call itself.
    Play(clip);
}

void krAudioClipPlayer::Reflect(engine::TypeBuilder<krAudioClipPlayer>& t) {
    t.Base<krAudioPlayer>().Field("clip", &krAudioClipPlayer::clip).Action("Play", [](krAudioClipPlayer& p) {
        p.Play();
    });
}

void krAudioClipListPlayer::Play() {
    if (!Source || !audioClipList || audioClipList->list.empty()) return;
    PlayRandom(audioClipList->list, loop, pitchRange, volume);
}

void krAudioClipListPlayer::PlayRandom(std::span<const Clip> clips, bool loopPlay, float range, float playVolume) {
    if (!Source || clips.empty()) return;
    // The index is used unchecked, so the upper bound must be exclusive: three clips give 0, 1 or
    // 2.
    const int index = engine::Random::Default().Range(0, static_cast<int>(clips.size()));
    const Clip& picked = clips[static_cast<std::size_t>(index)];
    // An empty entry ends the play without a second pick, though its draw has been spent.
    if (!picked) return;
    krAudioPlayer::Play(picked, RandomPitch(range), loopPlay, playVolume);
}

void krAudioClipListPlayer::Reflect(engine::TypeBuilder<krAudioClipListPlayer>& t) {
    t.Base<krAudioPlayer>()
        .Field("audioClipList", &krAudioClipListPlayer::audioClipList)
        .Action("Play", [](krAudioClipListPlayer& p) { p.Play(); })
        .Operation("PlayRandom", &krAudioClipListPlayer::PlayRandom);
}

}  // namespace game

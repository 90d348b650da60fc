#pragma once
// krAudioPlayer: plays combat sounds through one AudioSource with a little random pitch, so
// repeated hits and footsteps do not sound machine-made. The pitch of a random play is drawn
// uniformly from [1 - pitchRange, 1 + pitchRange] from the game's seeded generator. Without a
// source nothing plays and nothing fails.
//
// krAudioClipPlayer plays its one clip; krAudioClipListPlayer picks one clip of a shared list
// (krAudioClipListSO) uniformly.

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class krAudioPlayer : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::Ref<engine::AudioSource> Source;
    float volume = 1;
    float pitchRange = 0.2f;
    bool loop = false;

    bool IsPlaying() const;

    void Play(const Clip& clip, float pitch, bool loop, float volume);
    void Play(const Clip& clip);
    void Play(const Clip& clip, float pitchRange, float volume);
    void StopAudio();

    static float RandomPitch(float pitchRange);
    static void Reflect(engine::TypeBuilder<krAudioPlayer>& t);
};

class krAudioClipPlayer : public krAudioPlayer {
public:
    Clip clip;

    using krAudioPlayer::Play;
    void Play();

    static void Reflect(engine::TypeBuilder<krAudioClipPlayer>& t);
};

// A shared list of clips, authored in code by whoever builds the scene (the game has no asset files).
class krAudioClipListSO : public engine::Object {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> list;
};

class krAudioClipListPlayer : public krAudioPlayer {
public:
    std::shared_ptr<krAudioClipListSO> audioClipList;

    using krAudioPlayer::Play;
    void Play();
    // Picks a clip of CLIPS uniformly; empty entries and an empty list play nothing.
    void PlayRandom(std::span<const Clip> clips, bool loop, float pitchRange, float volume);

    static void Reflect(engine::TypeBuilder<krAudioClipListPlayer>& t);
};

}  // namespace game

/*
 * Synthesises the game's set of clips on the first call to Get and hands out the same set
 * afterwards.
 */
#include "scenes/game_audio.h"

#include "engine/audio/clip_synth.h"

namespace game::scenes {

const GameAudio& GameAudio::Get() {
    // A function-local static is initialised once, even if threads race to the first call. Its
    // const covers the pointers and the vector, not the clips, which all callers share.
    static const GameAudio audio = [] {
        using engine::ClipSynth;
        GameAudio a;
        a.menuMusic = ClipSynth::Loop("MenuTheme", {220.0f, 174.6f, 261.6f, 196.0f}, 2.0f);
        a.radioTracks = {
            ClipSynth::Loop("Radio_NightDrive", {164.8f, 146.8f, 130.8f, 146.8f}, 1.6f),
            ClipSynth::Loop("Radio_NeonPulse", {196.0f, 246.9f, 220.0f, 174.6f}, 1.2f),
            ClipSynth::Loop("Radio_Harbour", {130.8f, 174.6f, 196.0f, 130.8f}, 2.2f),
            ClipSynth::Loop("Radio_Overpass", {233.1f, 207.7f, 185.0f, 207.7f}, 1.4f),
        };
        a.buttonClick = ClipSynth::Tone("ButtonClick", 880.0f, 0.06f, 0.4f);
        a.levelComplete = ClipSynth::Arpeggio("LevelComplete", {523.3f, 659.3f, 784.0f, 1046.5f}, 0.15f);
        a.levelFailed = ClipSynth::Arpeggio("LevelFailed", {392.0f, 349.2f, 311.1f, 261.6f}, 0.22f);
        return a;
    }();
    return audio;
}

}  // namespace game::scenes

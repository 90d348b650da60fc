#pragma once
// The game's clips, synthesised once at start-up and shared by every scene that plays them.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game::scenes {

struct GameAudio {
    std::shared_ptr<engine::AudioClip> menuMusic;
    std::vector<std::shared_ptr<engine::AudioClip>> radioTracks;
    std::shared_ptr<engine::AudioClip> buttonClick;
    std::shared_ptr<engine::AudioClip> levelComplete;
    std::shared_ptr<engine::AudioClip> levelFailed;

    static const GameAudio& Get();
};

}  // namespace game::scenes

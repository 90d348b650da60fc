#pragma once
// MenuMusic: starts the menu theme when the main menu comes up, through the scene's SoundManager.

#include "engine/core/behaviour.h"

namespace game::scenes {

class MenuMusic : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game::scenes

#pragma once
// krStateMachineBehaviour: the combat layer's base for behaviours attached to animator states.
// It adds one editor-only field, the tab its editor panel last showed, and nothing the
// animator reads; every combat state behaviour derives from it so tools can treat them alike.

#include "engine/anim/state_machine_behaviour.h"

namespace game {

class krStateMachineBehaviour : public engine::StateMachineBehaviour {
public:
    int toolbarIndex = 0;
};

}  // namespace game

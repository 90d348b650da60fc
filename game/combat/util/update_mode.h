#pragma once
// krUpdateMode: which moment of the frame a combat component does its work in. The values are
// saved in content, so they never change.

namespace game {

enum class krUpdateMode {
    FixedUpdate = 0,  // the physics step
    Update = 1,       // the frame update
    LateUpdate = 2,   // after every frame update
};

}  // namespace game

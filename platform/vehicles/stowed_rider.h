#pragma once
// StowedRider: the player put away while she sits in a vehicle. She stays an active object (so the
// parts of her that belong to the world go on: the wanted level's spawner on her raises officers
// round wherever she drives, her enemy groups keep waking, the police find her by her tag), but
// everything that makes her a body on foot stops: every enabled behaviour in her hierarchy (her
// renderers, colliders, rigid bodies, animator, motor, input, weapons) is switched off, except the
// types named in the keep list, and switched back on when she gets out. Switching her whole object
// off did the same for her body, but it also switched off those world parts, and the spawner's
// switching off clears every officer it had sent.
//
// Invariants: only behaviours that were enabled when she was stowed are switched on again, so a
// part that was off (the jet pack's flight, a holstered weapon) stays off; a behaviour destroyed
// meanwhile is skipped.

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace platform::vehicles {

class StowedRider {
public:
    // Switches off RIDER's behaviours but those whose registered type is named in KEEP.
    void Stow(engine::GameObject& rider, const std::vector<std::string>& keep);
    // Switches back on what Stow switched off.
    void Restore();
    bool stowed() const { return stowed_; }

private:
    std::vector<engine::Ref<engine::Behaviour>> switchedOff_;
    bool stowed_ = false;
};

}  // namespace platform::vehicles

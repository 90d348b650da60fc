#pragma once
// Whether the one getting into a vehicle is dead or dying, read from whatever health component
// the character carries (its registered "isDead" flag, or a "currentHealth" down to 0). The
// vehicle package knows no character package, so it asks by name; a rider with neither counts
// as alive.

namespace engine {
class GameObject;
}

namespace platform::vehicles {

bool RiderIsDead(const engine::GameObject& rider);

}  // namespace platform::vehicles

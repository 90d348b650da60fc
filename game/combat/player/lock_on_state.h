#pragma once
// LockOnState: what the motor asks of the lock-on component beside it — is lock-on usable, and
// does it hold a target. The targeting layer's lock-on driver implements it; a player without one
// simply never locks on.

namespace game {

class LockOnState {
public:
    virtual ~LockOnState() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool HasTarget() const = 0;
};

}  // namespace game

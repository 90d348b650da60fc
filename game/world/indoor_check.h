#pragma once
// IndoorCheck: the indoor area's volume. `isIndoorCheck` is false on every physics step the
// player spends inside it and becomes true when she leaves it, which also clears the HUD's
// calling text (a call she took indoors does not follow her out).

#include "engine/core/behaviour.h"

namespace game {

class IndoorCheck : public engine::Behaviour {
public:
    static inline bool isIndoorCheck = false;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<IndoorCheck>& t);
};

}  // namespace game

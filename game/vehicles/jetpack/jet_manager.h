#pragma once
// JetManager: puts the jet pack on the player and takes it off. On, her character stops checking
// the ground and stands as grounded while an action (the flight) carries the body, the flight
// component takes over, the body gets a drag of 50, the on-foot buttons hide and the jet-pack model
// shows, its exhaust lighting half a second later; "Injet" records it across reloads. Off, all of it
// goes back and a parachute opens under her when she is still in the air. Dying while flying takes
// the pack off.
//
// The thrusts of the flight are sized for a light body: while she flies the body's mass is
// flyingMass, and her own mass comes back when the jet pack comes off.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class JetManager : public engine::Behaviour {
public:
    bool inJet = false;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::Animator> jetAnimator;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::GameObject> parachuteBtn;
    engine::Ref<engine::Behaviour> tpInput;
    std::vector<engine::Ref<engine::GameObject>> btns;
    std::vector<engine::Ref<engine::GameObject>> particles;
    static inline engine::Ref<JetManager> instance;
    bool jetEnable = false;

    float flyingMass = 1;       // kg while the jet pack carries her
    float parachuteHeight = 2;  // metres above the ground below which no parachute opens on JetOut

    void Update() override;
    void OnDestroy() override;

    void JetIn();
    void JetOut();

    static void Reflect(engine::TypeBuilder<JetManager>& t);

private:
    engine::Routine LightTheExhaust();
    void SetFlight(bool on);
    float walkingMass_ = 0;
};

}  // namespace game

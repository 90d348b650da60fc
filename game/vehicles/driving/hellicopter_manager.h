#pragma once
// HellicopterManager: boarding and leaving the helicopter behind a fade. Boarding shows the fade,
// and a second later hides the player (body, HUD, third-person camera, the weapon-inventory
// button) and brings up the helicopter's control panel and camera, with its engine running.
// Leaving shows the fade, and a second later puts the panel and camera away, sets the player down
// at the helicopter's drop point with her parachute open ("Parachute Open function call here")
// and gives her back her body, HUD and camera.
//
// Registration: `instance` is the manager woken last.
//
// Which helicopter: the one nearest her when she boards (the one on the pad, or one the phone
// brought), kept while she is aboard and leaving and afterwards, so the engine button removes the
// one she flew.
//
// Invariants: one boarding or leaving at a time, and only the one that makes sense: a boarding
// while aboard (or already boarding), a leaving while on foot, or a boarding with no helicopter in
// the scene or a dead player does nothing, so a doubled button press cannot teleport her.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "platform/vehicles/helicopter_controller.h"

namespace game {

class HellicopterManager : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static inline engine::Ref<HellicopterManager> instance;

    engine::Ref<engine::GameObject> playerBody;
    engine::Ref<engine::GameObject> playerUI;
    engine::Ref<engine::GameObject> tpsPlayerCamera;
    engine::Ref<engine::GameObject> helicopterController_UI;
    engine::Ref<engine::GameObject> fadeInScreen;

    // Where she is: on foot, on her way in, aboard, on her way out.
    enum class Stage { OnFoot, Boarding, Aboard, Leaving };
    Stage stage = Stage::OnFoot;

    void Awake() override;

    // True when the boarding (leaving) was started.
    bool EnterHelicopter();
    bool ExitFromHelicopter();
    void SetPlayerObjectsActive(bool active);
    void SetHelicopterObjectsActive(bool active);

    bool aboard() const { return stage == Stage::Aboard; }
    // The helicopter she is in, or last left; else the one nearest her. Null when none is left.
    platform::vehicles::HelicopterController* Helicopter() const;
    // The live helicopter nearest TO (any one when TO is null), or null.
    static platform::vehicles::HelicopterController* NearestHelicopter(const engine::GameObject* to);

    static void Reflect(engine::TypeBuilder<HellicopterManager>& t);

private:
    engine::Routine Board();
    engine::Routine Leave();
    bool PlayerDead() const;

    engine::Ref<platform::vehicles::HelicopterController> boarded_;
};

}  // namespace game

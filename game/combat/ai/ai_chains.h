#pragma once
// The game's layers inside the character package's AI class chains, composed here in chain order
// (see player_chains.h for the idea). Only declarations live here; each layer's behaviour is in
// its own .cpp file.
//
//   AI:     HealthController, krHealthController, CharacterBase (krAICharacterBase), AIMotor,
//           krAIMotor, AIController, krControlAI, AICombatController, krControlAICombat, then
//           AIShooterController, krControlAIShooter  or  AIMeleeController, krControlAIMelee
//   Beside: AIShooterManager, krAIShooterManager; AICompanion, krAICompanion;
//           AIHeadtrack, krAIHeadtrack

#include "engine/core/ref.h"
#include "game/combat/ai/on_update_event.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/ai_combat_controller.h"
#include "platform/character/ai_companion.h"
#include "platform/character/ai_controller.h"
#include "platform/character/ai_headtrack.h"
#include "platform/character/ai_melee_controller.h"
#include "platform/character/ai_motor.h"
#include "platform/character/ai_shooter_controller.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/ragdoll.h"

namespace game {

// Per-step events for scene scripts and the game's AI add-ons; the root-motion rule of the game.
class krAIMotor : public platform::character::AIMotor<krAICharacterBase> {
public:
    using Base = platform::character::AIMotor<krAICharacterBase>;

    OnUpdateEvent onUpdate;
    OnUpdateEvent onAnimatorMove;
    OnUpdateEvent onLateUpdate;

    void Start() override;
    void UpdateAI() override;
    void OnAnimatorMove() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<krAIMotor>& t);
};

class krControlAI : public platform::character::AIController<krAIMotor> {
public:
    using Base = platform::character::AIController<krAIMotor>;

    bool debugMode = false;
    engine::Ref<platform::character::Ragdoll> ragdoll;

    void Start() override;
    virtual void SetUseNavMeshAgent(bool enable);
    virtual int GetDetectionLayerMask() const;
    virtual const std::vector<std::string>& GetDetectionTags() const;
    virtual int GetObstacleLayerMask() const;
    virtual bool IsRagdolled() const;

    static void Reflect(engine::TypeBuilder<krControlAI>& t);
};

class krControlAICombat : public platform::character::AICombatController<krControlAI> {
public:
    static void Reflect(engine::TypeBuilder<krControlAICombat>& t);
};

class krControlAIShooter : public platform::character::AIShooterController<krControlAICombat> {
public:
    using Base = platform::character::AIShooterController<krControlAICombat>;

    float oldMinTimeShooting = 0;
    float oldMaxTimeShooting = 0;
    float oldMinShotWaiting = 0;
    float oldMaxShotWaiting = 0;

    void UpdateShooterAnimator() override;
    void CheckCanAiming() override;
    void ChangeShootingFrequency(float minTimeShooting, float maxTimeShooting, float minShotWaiting,
                                 float maxShotWaiting);
    void RestoreShootingFrequency();

    static void Reflect(engine::TypeBuilder<krControlAIShooter>& t);
};

class krControlAIMelee : public platform::character::AIMeleeController<krControlAICombat> {
public:
    static void Reflect(engine::TypeBuilder<krControlAIMelee>& t);
};

// The guns are the ones in the character's hands; its own tag joins the ignored tags.
class krAIShooterManager : public platform::character::AIShooterManager {
public:
    void Init() override;

    static void Reflect(engine::TypeBuilder<krAIShooterManager>& t);
};

class krAICompanion : public platform::character::AICompanion {
public:
    static void Reflect(engine::TypeBuilder<krAICompanion>& t);
};

class krAIHeadtrack : public platform::character::AIHeadtrack {
public:
    static void Reflect(engine::TypeBuilder<krAIHeadtrack>& t);
};

}  // namespace game

// As with the player's chains: each package class is compiled once, in the file named beside it.
#if NS_CHAINS_COMPILED_ONCE
extern template class platform::character::AIMotor<game::krAICharacterBase>;              // kr_ai_motor.cpp
extern template class platform::character::AIController<game::krAIMotor>;                 // kr_control_ai.cpp
extern template class platform::character::AICombatController<game::krControlAI>;         // kr_control_ai.cpp
extern template class platform::character::AIMeleeController<game::krControlAICombat>;    // kr_control_ai.cpp
extern template class platform::character::AIShooterController<game::krControlAICombat>;  // kr_control_ai_shooter.cpp
#endif

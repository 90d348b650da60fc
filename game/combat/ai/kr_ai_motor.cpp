/*
 * Adds subscriber events to the AI motor's steps and decides how root motion moves the character.
 * Update and late update run the package's step first and then raise their event. The animator
 * step replaces the package's version without calling it, and either places the character from the
 * animation or sets a speed through ControlSpeed.
 */
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::AIMotor<game::krAICharacterBase>;
#endif

namespace game {

void krAIMotor::Start() { Base::Start(); }

void krAIMotor::UpdateAI() {
    Base::UpdateAI();
    // Raised after the base step, so subscribers see its results.
    if (onUpdate.HasSubscribers()) onUpdate.Invoke();
}

void krAIMotor::OnAnimatorMove() {
    engine::Animator* a = animator.Get();
    // In the air or as a ragdoll, root motion is ignored altogether.
    if (!a || !isGrounded || ragdolled) return;
    engine::Rigidbody* body = _rigidbody;
    const engine::Vector3 rootPosition = RootPosition();
    const engine::Quaternion rootRotation = RootRotation();

    // Standing (or acted on): the animation alone places the character, and a drifting body is
    // stopped so it does not slide off that place in the next physics step.
    if (customAction || input.magnitude() < 0.1f) {
        // A kinematic body is left out, as velocity does not drive it.
        if (body && !body->isKinematic()) body->set_velocity(engine::Vector3::zero());
        transform().set_position(rootPosition);
        transform().set_rotation(rootRotation);
        return;
    }
    // Locked movement ends the step here, so no speed is set and onAnimatorMove is not raised.
    if (lockMovement) {
        if (body) body->set_position(rootPosition);
        else transform().set_position(rootPosition);
        if (lockRotation) transform().set_rotation(rootRotation);
        return;
    }
    // With only the rotation locked, the animation turns the character and the code goes on to set
    // its speed.
    if (lockRotation) {
        if (body) body->set_rotation(rootRotation);
        else transform().set_rotation(rootRotation);
    }

    const platform::character::MovementSpeed& speeds = isStrafing ? strafeSpeed : freeSpeed;
    // The sign is dropped while strafing, so a strafeMagnitude of -1 picks the same speed as 1.
    const float level = isStrafing ? std::fabs(strafeMagnitude) : input.magnitude();
    ControlSpeed(SpeedForLevel(speeds, level));
    if (isCrouching) ControlSpeed(speeds.crouchSpeed);

    // Reached only on the moving path: standing, a custom action or locked movement has returned
    // above.
    if (animator.Get() && !ragdolled && onAnimatorMove.HasSubscribers()) onAnimatorMove.Invoke();
}

void krAIMotor::LateUpdate() {
    Base::LateUpdate();
    if (onLateUpdate.HasSubscribers()) onLateUpdate.Invoke();
}

void krAIMotor::Reflect(engine::TypeBuilder<krAIMotor>& t) {
    t.Base<Base>()
        .Property("onUpdate", [](krAIMotor& m) { return static_cast<int>(m.onUpdate.Count()); })
        .Property("onAnimatorMove", [](krAIMotor& m) { return static_cast<int>(m.onAnimatorMove.Count()); })
        .Property("onLateUpdate", [](krAIMotor& m) { return static_cast<int>(m.onLateUpdate.Count()); })
        .Operation("UpdateAI", &krAIMotor::UpdateAI)
        .Action("OnAnimatorMove", [](krAIMotor& m) { m.OnAnimatorMove(); });
}

}  // namespace game

/*
 * Extends the character controller into the one the AI uses. Parameters are added first, then
 * reload and equip states are wired into the upper-body layer, which is found by name, and last a
 * separate arms layer is appended.
 */
#include "platform/character/ai_animator_controller.h"

#include "engine/anim/avatar_types.h"
#include "platform/character/character_animator_controller.h"

namespace platform::character {

std::shared_ptr<engine::AnimatorController> BuildAIAnimatorController() {
    using engine::AnimatorConditionMode;
    std::shared_ptr<engine::AnimatorController> c = BuildCharacterAnimatorController();
    c->set_name("AIController");
    c->AddBool("CanAim");
    c->AddInt("Shot_ID");
    c->AddInt("UpperBody_ID");
    c->AddTrigger("Reload");
    c->AddTrigger("Equip");
    c->layers.front().iKPass = true;

    for (engine::AnimatorControllerLayer& layer : c->layers) {
        if (layer.name != "UpperBody") continue;
        engine::AnimatorStateMachine& u = *layer.stateMachine;
        engine::AnimatorState* empty = u.FindState("Empty");
        engine::AnimatorState* aim = u.FindState("Aim");
        // Without both states nothing is added to this layer, yet the parameters and the arms
        // layer are still set up.
        if (!empty || !aim) break;
        aim->tag = "Upperbody Pose";
        // The pointers and references to states are used after further AddState calls, so adding a
        // state must not move the existing ones.
        engine::AnimatorState& reload = u.AddState("Reload");
        reload.pose = "idle";
        reload.length = 1.2f;
        reload.loop = false;
        reload.tag = "IsReloading";
        engine::AnimatorState& equip = u.AddState("Equip");
        equip.pose = "aim";
        equip.length = 0.5f;
        equip.loop = false;
        equip.tag = "IsEquipping";
        for (engine::AnimatorState* from : {empty, aim}) {
            auto& r = from->AddTransition(reload);
            // No exit time, so the trigger can act at once instead of waiting for a set point in
            // the current state.
            r.hasExitTime = false;
            r.duration = 0.1f;
            r.AddCondition(AnimatorConditionMode::If, 0, "Reload");
            auto& e = from->AddTransition(equip);
            e.hasExitTime = false;
            e.duration = 0.1f;
            e.AddCondition(AnimatorConditionMode::If, 0, "Equip");
        }
        for (engine::AnimatorState* s : {&reload, &equip}) {
            // Both return to Empty, even when entered from Aim, at 95% of their length: 1.14 s
            // into the reload, 0.475 s into the equip.
            auto& back = s->AddTransition(*empty);
            back.hasExitTime = true;
            back.exitTime = 0.95f;
            back.duration = 0.1f;
        }
    }

    engine::AnimatorControllerLayer& arms = c->AddLayer("OnlyArms");
    arms.defaultWeight = 0;
    for (engine::HumanBodyBones b : {engine::HumanBodyBones::LeftShoulder, engine::HumanBodyBones::RightShoulder,
                                     engine::HumanBodyBones::LeftUpperArm, engine::HumanBodyBones::RightUpperArm,
                                     engine::HumanBodyBones::LeftLowerArm, engine::HumanBodyBones::RightLowerArm,
                                     engine::HumanBodyBones::LeftHand, engine::HumanBodyBones::RightHand})
        arms.boneMask.push_back(static_cast<int>(b));
    engine::AnimatorState& hold = arms.stateMachine->AddState("HoldWeapon");
    hold.pose = "aim";
    hold.loop = true;
    // The state added here is also the layer's entry, so the pose is held without any transition
    // or parameter.
    arms.stateMachine->defaultState = &hold;
    return c;
}

}  // namespace platform::character

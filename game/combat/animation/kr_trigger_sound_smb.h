#pragma once
// krTriggerSoundSMB: plays one clip, picked at random from its list, when its state is entered,
// at a moment of each loop of the state (see LoopMoment), or when the state is left — footsteps,
// swings, grunts. The sound comes from a copy of audioSourceTemplate made on first use at the
// animator's position, left unparented so it finishes even when the character goes, and reused
// for every later play; a copy that was destroyed (a scene change) is made again. Each play draws
// the clip and then a pitch in [1 - randomPitchRange, 1 + randomPitchRange] from the game's
// seeded generator, and plays over whatever the source is already playing.
//
// With no template or no clips nothing is made and nothing plays; a template without an audio
// source is copied once and then plays nothing. A pitch range that is not a number counts as 0.

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/combat/animation/kr_state_machine_behaviour.h"
#include "game/combat/animation/loop_moment.h"

namespace game {

class krTriggerSoundSMB : public krStateMachineBehaviour {
public:
    enum class TriggerType { EnterState = 0, NormalizedTime = 1, ExitState = 2 };

    TriggerType triggerType = TriggerType::EnterState;
    float normalizedTime = 0.5f;  // within the state's current loop, for NormalizedTime
    // An object made from a prefab (see engine/core/prefab.h) carrying an AudioSource.
    engine::Ref<engine::GameObject> audioSourceTemplate;
    std::vector<std::shared_ptr<engine::AudioClip>> clipList;
    float randomPitchRange = 0.2f;
    engine::Ref<engine::GameObject> audioSourceObject;  // the copy of the template, kept for reuse
    bool hasTriggered = false;                          // the moment has fired for the current loop

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    void PlayClip(engine::Animator& animator);

private:
    LoopMoment moment_;
};

}  // namespace game

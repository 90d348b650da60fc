/*
 * Plays a random clip through a lazily made copy of the template. The three state callbacks each
 * compare triggerType and lead to PlayClip, which makes the copy if needed, then draws the clip
 * and the pitch.
 */
#include "game/combat/animation/kr_trigger_sound_smb.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"

namespace game {

void krTriggerSoundSMB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    moment_.Rearm(hasTriggered);
    if (triggerType == TriggerType::EnterState) PlayClip(animator);
}

// Only the NormalizedTime trigger looks at the moment, so an enter or exit sound is not heard a
// second time half way through its state.
void krTriggerSoundSMB::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) {
    if (triggerType != TriggerType::NormalizedTime) return;
    if (moment_.Check(info, normalizedTime, hasTriggered)) PlayClip(animator);
}

void krTriggerSoundSMB::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (triggerType == TriggerType::ExitState) PlayClip(animator);
}

void krTriggerSoundSMB::PlayClip(engine::Animator& animator) {
    engine::GameObject* original = audioSourceTemplate.Get();
    // Checked on every play, so once the template is gone nothing sounds, even if a copy is still
    // alive.
    if (!original || clipList.empty()) return;
    if (!audioSourceObject) {
        // The position is set only here; a reused copy is not moved to the animator again.
        audioSourceObject = engine::Instantiate(*original, animator.transform().position(),
                                                engine::Quaternion::identity());
        if (!audioSourceObject) return;  // Instantiate has said why
    }
    auto* source = audioSourceObject->GetComponent<engine::AudioSource>();
    if (!source) return;
    engine::Random& random = engine::Random::Default();
    const int index = random.Range(0, static_cast<int>(clipList.size()));
    // An infinite range is also treated as 0, giving pitch 1; a range of 0.2 gives 0.8 to 1.2.
    const float range = std::isfinite(randomPitchRange) ? randomPitchRange : 0.0f;
    source->pitch = random.Range(1 - range, 1 + range);
    source->PlayOneShot(clipList[static_cast<std::size_t>(index)]);
}

}  // namespace game

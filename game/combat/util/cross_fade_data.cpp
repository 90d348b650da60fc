/*
 * Unpacks a blend description into the animator's two cross-fade calls, passing duration before
 * layer and offset, unlike the struct's field order.
 */
#include "game/combat/util/cross_fade_data.h"

#include "engine/anim/animator.h"

namespace game {

void krCrossFadeExtension::CrossFade(engine::Animator& animator, const krCrossFadeData& s) {
    animator.CrossFade(s.stateName, s.transitionDuration, s.layer, s.timeOffset);
}

void krCrossFadeExtension::CrossFadeInFixedTime(engine::Animator& animator, const krCrossFadeData& s) {
    animator.CrossFadeInFixedTime(s.stateName, s.transitionDuration, s.layer, s.timeOffset);
}

}  // namespace game

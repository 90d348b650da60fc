#pragma once
// krCrossFadeData and krCrossFadeExtension: a blend into an animator state described as data, so
// attacks and reactions can name their blend in content. CrossFade reads transitionDuration and
// timeOffset as fractions of the state's length, CrossFadeInFixedTime as seconds.

#include <string>

namespace engine {
class Animator;
}

namespace game {

struct krCrossFadeData {
    std::string stateName;
    int layer = 0;
    float timeOffset = 0;
    float transitionDuration = 0;
};

struct krCrossFadeExtension {
    static void CrossFade(engine::Animator& animator, const krCrossFadeData& settings);
    static void CrossFadeInFixedTime(engine::Animator& animator, const krCrossFadeData& settings);
};

}  // namespace game

#pragma once
// Components of the QA scenes at the end of the build list: a manager built on Singleton<T> and a
// caller that asks for it, so scenarios can check the single-instance rules in a real scene.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/flow/singleton.h"

namespace game::scenes {

class SingletonProbe : public Singleton<SingletonProbe> {
public:
    static void Reflect(engine::TypeBuilder<SingletonProbe>& t);
};

class SingletonCaller : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> found;  // the object Instance answered with

    void Ask();
    static void Reflect(engine::TypeBuilder<SingletonCaller>& t);
};

}  // namespace game::scenes

#pragma once
// EnableDisableEvents: scene events raised when its object is enabled (onEnable) and disabled
// (onDisable). An event with no handlers does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class EnableDisableEvents : public engine::Behaviour {
public:
    engine::Event<> onEnable;
    engine::Event<> onDisable;

    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }

    static void Reflect(engine::TypeBuilder<EnableDisableEvents>& t) {
        t.Base<engine::Behaviour>()
            .Listeners("onEnable", &EnableDisableEvents::onEnable)
            .Listeners("onDisable", &EnableDisableEvents::onDisable);
    }
};

}  // namespace game

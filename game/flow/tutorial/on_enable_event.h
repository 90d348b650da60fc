#pragma once
// OnEnableEvent: a countdown in scaled seconds, restarted from `delay` every time its object is
// enabled. loadText shows the seconds left, one step a second (3, 2, 1 with the default delay);
// when none are left the object switches itself off and onEnableThis fires. Disabling the
// component or its object abandons the countdown; time scale 0 holds it where it is.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// A float as the game's texts show one: the shortest decimal form that reads back the same, with
// no trailing zeros ("3", "2.5", "-0.5").
std::string FloatText(float value);

class OnEnableEvent : public engine::Behaviour {
public:
    float delay = 3.0f;
    engine::Ref<engine::Text> loadText;
    float adtimeLeft = 0.0f;
    engine::Event<> onEnableThis;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<OnEnableEvent>& t);

private:
    engine::Routine Countdown();
    void ShowTimeLeft();
};

}  // namespace game

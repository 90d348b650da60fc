#include "game/flow/tutorial/on_enable_event.h"

#include <charconv>

#include "engine/core/game_object.h"

namespace game {

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

void OnEnableEvent::OnEnable() { StartCoroutine(Countdown()); }

// Only the object's deactivation stops routines by itself; a disabled component must not keep
// counting, or enabling it again would run two countdowns side by side.
void OnEnableEvent::OnDisable() { StopAllCoroutines(); }

void OnEnableEvent::ShowTimeLeft() {
    if (auto* text = loadText.Get()) text->text = FloatText(adtimeLeft);
}

engine::Routine OnEnableEvent::Countdown() {
    adtimeLeft = delay;
    ShowTimeLeft();
    while (adtimeLeft > 0) {
        co_await engine::WaitForSeconds{1.0f};
        adtimeLeft -= 1.0f;
        ShowTimeLeft();
    }
    adtimeLeft = 0;
    gameObject().SetActive(false);
    onEnableThis.Invoke();
}

void OnEnableEvent::Reflect(engine::TypeBuilder<OnEnableEvent>& t) {
    t.Base<engine::Behaviour>()
        .Field("delay", &OnEnableEvent::delay)
        .Field("loadText", &OnEnableEvent::loadText)
        .Field("adtimeLeft", &OnEnableEvent::adtimeLeft)
        .Listeners("onEnableThis", &OnEnableEvent::onEnableThis);
}

}  // namespace game

/*
 * Turns a reward action into a yes/no callback that acts on its first answer only.
 */
#include "ads/reward_callback.h"

#include <memory>

namespace game {

std::function<void(bool)> WrapReward(RewardAction action,
                                     std::function<void(const char* title, const char* text)> tellPlayer) {
    // Copies of the returned std::function share both pointers, so an answer through one copy
    // silences the rest; a yes after a no grants nothing.
    auto pending = std::make_shared<RewardAction>(std::move(action));
    auto answered = std::make_shared<bool>(false);
    return [pending, answered, tellPlayer = std::move(tellPlayer)](bool earned) {
        if (*answered) return;
        *answered = true;
        if (earned) {
            RewardAction run = std::move(*pending);
            if (run) run();
        } else if (tellPlayer) {
            tellPlayer("Attention", "Watch the full ad to receive your reward.");
        }
    };
}

}  // namespace game

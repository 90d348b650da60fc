#include "ads/adapter_support/reward_gate.h"

#include <utility>

namespace game {

std::shared_ptr<RewardGate::Shown> RewardGate::Begin(Callback callback) {
    current_ = std::make_shared<Shown>();
    current_->callback = std::move(callback);
    return current_;
}

void RewardGate::Answer(const std::shared_ptr<Shown>& shown, bool earned) {
    if (!shown || shown->answered) return;
    shown->answered = true;  // before the call: a callback that throws still answered
    Callback callback = std::move(shown->callback);
    if (callback) callback(earned);
}

}  // namespace game

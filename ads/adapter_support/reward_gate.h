#pragma once
// The answer one shown rewarded ad gives the game. Networks misbehave: some report the reward
// twice, some report it after the ad has closed, some report a failure after the reward. The game
// hears the first answer of each shown ad and nothing after it, so a reward is granted at most
// once per ad, and a reward that comes after the close still counts, once.

#include <functional>
#include <memory>

namespace game {

class RewardGate {
public:
    using Callback = std::function<void(bool earned)>;
    struct Shown {
        Callback callback;
        bool answered = false;
    };

    // A new rewarded ad is being shown and CALLBACK is what it answers; an earlier ad keeps its
    // own callback for a late answer of its own (see Answer(shown, ...)).
    std::shared_ptr<Shown> Begin(Callback callback);
    // The current ad answers (networks whose events name no particular ad).
    void Answer(bool earned) { Answer(current_, earned); }
    // SHOWN answers; only its first answer reaches its callback.
    static void Answer(const std::shared_ptr<Shown>& shown, bool earned);

    const std::shared_ptr<Shown>& current() const { return current_; }

private:
    std::shared_ptr<Shown> current_;
};

}  // namespace game

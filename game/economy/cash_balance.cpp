/*
 * Reads the saved cash balance and does the arithmetic on it; storing a result is left to the
 * caller.
 */
#include "game/economy/cash_balance.h"

#include <algorithm>
#include <climits>

#include "engine/prefs/player_prefs.h"

namespace game::cash {

int Balance() { return engine::PlayerPrefs::GetInt(kBalanceKey); }

int Credited(int balance, long long amount) {
    // A balance of 50 and an amount of -80 give -30, which becomes 0.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

bool Covers(int balance, int price) { return price >= 0 && balance >= price; }

}  // namespace game::cash

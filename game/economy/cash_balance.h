#pragma once
// The cash balance the wardrobe and the shop read, spend and credit. Both item-button variants
// use this one key: nothing in the game credits "coins", so items priced against it could never
// be bought.
//
// Sums are taken in 64 bits and kept within 0..INT_MAX, so a large pack on a large balance never
// wraps into a debt, and a spend never leaves less than nothing.

#include <string_view>

#include "keys/save_keys.h"

namespace game::cash {

inline constexpr std::string_view kBalanceKey = SaveKeys::TotalCash;

int Balance();
// BALANCE + AMOUNT, kept within 0..INT_MAX.
int Credited(int balance, long long amount);
// Whether BALANCE covers PRICE (a price below 0 is never payable).
bool Covers(int balance, int price);

}  // namespace game::cash

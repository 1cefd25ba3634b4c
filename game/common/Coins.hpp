#pragma once
// Coins credited to the balance. The balance is a 32-bit count: a credit that would carry it
// past the largest one stops there, since a wrapped balance reads as a debt and the loading
// screen would replace it with a fresh start's balance.
#include <algorithm>
#include <cstdint>

/// `balance + amount`, held within the 32-bit range instead of wrapping.
inline int32_t AddCoins(int32_t balance, int32_t amount) {
  const int64_t sum = int64_t{balance} + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

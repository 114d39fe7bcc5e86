// Amounts as exact integers of a list's last decimal: 12.345 at 2 decimals is 1235. The list
// engine rounds every row value into this form, sums it without error, and writes totals and
// cells from it. Two rounding rules meet here, both on the exact binary value:
//  - the text round trip (extended "e" columns, and the amounts the reports round): the value
//    written with N decimals and read back, ties away from zero as text::FormatFixed does;
//  - the six-byte real "r" columns: ties to the even neighbour.
// Scaled values stay below 10^38 in magnitude, so 18 decimals leave totals up to 10^20.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/text/amount.h"

namespace brolaj {

using Scaled = __int128;

constexpr int kMaxListDecimals = 18;
// Scaled values and totals must stay below this magnitude.
inline constexpr Scaled kScaledLimit = Scaled(10'000'000'000'000'000'000ULL) * Scaled(10'000'000'000'000'000'000ULL);

enum class TieRule {
  kAwayFromZero,  // the text round trip
  kToEven,        // six-byte real columns
};

// `value` × 10^decimals rounded to an integer by `rule`; none for values that are not finite
// or whose result reaches kScaledLimit. `decimals` is 0 to kMaxListDecimals.
std::optional<Scaled> ScaleAmount(text::Amount value, int decimals, TieRule rule);
// ScaleAmount of each of `values` into `scaled` (as many), 0 for a value that has none; false
// when any has none. One call for an account's amounts.
bool ScaleAmounts(std::span<const text::Amount> values, int decimals, TieRule rule, std::span<Scaled> scaled);
// The same for amounts stored one after the other in their 10-byte form from `stored` on, as
// many as `scaled` takes.
bool ScaleStoredAmounts(const uint8_t* stored, int decimals, TieRule rule, std::span<Scaled> scaled);

// a + b, for values below kScaledLimit in magnitude; none when the sum reaches it.
std::optional<Scaled> AddScaled(Scaled a, Scaled b);

// The 80-bit value nearest to scaled / 10^decimals: what reading the decimal text back gives.
text::Amount ScaledToAmount(Scaled scaled, int decimals);

// The longest text FormatScaled writes: 38 digits, 12 delimiters, a sign and a point.
constexpr size_t kScaledTextMax = 56;

// Writes the decimal text of scaled / 10^decimals into `out` (kScaledTextMax bytes) with
// exactly `decimals` decimals (no point when 0); with `delimiters`, full stops between
// thousands and a decimal comma (1.539.223,05). Returns its length.
size_t FormatScaled(char* out, Scaled scaled, int decimals, bool delimiters);

// FormatScaled appended to `out`.
void AppendScaledText(std::string& out, Scaled scaled, int decimals, bool delimiters);
std::string ScaledText(Scaled scaled, int decimals, bool delimiters);

}  // namespace brolaj

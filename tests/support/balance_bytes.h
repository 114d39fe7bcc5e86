// Balance files written out byte by byte, as another program of the suite lays them out:
// collections (type 60002: count, limit, delta, items, duplicates) of accounts (type 60003:
// number, name, side, kind, six 80-bit amounts, analytics or the word 0).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace balance_bytes {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

inline std::string Word(unsigned v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF)}); }

// An 80-bit extended real: 64-bit mantissa (explicit integer bit), then exponent and sign.
inline std::string Real80(bool negative, unsigned exponent, uint64_t mantissa) {
  std::string s;
  for (int i = 0; i < 8; ++i) s += char((mantissa >> (8 * i)) & 0xFF);
  return s + Word(exponent | (negative ? 0x8000u : 0u));
}

inline const std::string kZero = Real80(false, 0, 0);
inline const std::string kOne = Real80(false, 0x3FFF, 0x8000000000000000u);

inline std::string Amounts(const std::string& a1, const std::string& a2 = kZero, const std::string& a3 = kZero,
                           const std::string& a4 = kZero, const std::string& a5 = kZero,
                           const std::string& a6 = kZero) {
  return a1 + a2 + a3 + a4 + a5 + a6;
}

inline const std::string kNoAnalytics = Word(0);

inline std::string Account(unsigned number, const std::string& cp437Name, unsigned side, unsigned kind,
                           const std::string& amounts, const std::string& analytics = kNoAnalytics) {
  return Word(60003) + Word(number) + char(cp437Name.size()) + cp437Name + Word(side) + Word(kind) + amounts +
         analytics;
}

inline std::string Collection(unsigned count, unsigned limit, unsigned delta, const std::string& items,
                              int duplicates) {
  return Word(60002) + Word(count) + Word(limit) + Word(delta) + items + Bytes({duplicates});
}

// 401 "Furnizori" (side 1, kind 1) with analytic 12 "Alfa" (kind 1) and its analytic 3,
// then 5121 "Banca" (side 0): the shape of a real balance, two levels of analytics deep.
inline std::string NestedBalance() {
  const std::string credit = Amounts(kZero, kOne, kZero, kZero, kOne);
  const std::string a3 = Account(3, "", 1, 0, credit);
  const std::string a12 = Account(12, "Alfa", 1, 1, credit, Collection(1, 1, 1, a3, 1));
  const std::string a401 = Account(401, "Furnizori", 1, 1, credit, Collection(1, 1, 1, a12, 1));
  const std::string a5121 = Account(5121, "Banca", 0, 0, Amounts(kOne, kZero, kOne));
  return Collection(2, 2, 1, a401 + a5121, 1);
}

}  // namespace balance_bytes

// Balance files written out by hand, byte by byte, the way the suite's accounting modules
// store them: the fixtures that the readers are checked against.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testing_support {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

inline const std::string kAmountOne = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});  // 1.0
inline const std::string kAmountZero(10, '\0');

// An account record: type id 60003, number, name, side, kind, six amounts (60 bytes), then
// the analytics record (the word 0, or a collection record).
inline std::string AccountBytes(uint16_t number, const std::string& name, uint16_t side, uint16_t kind,
                                const std::string& amounts, const std::string& analytics) {
  return Bytes({0x63, 0xEA, number & 0xFF, number >> 8, int(name.size())}) + name +
         Bytes({side & 0xFF, side >> 8, kind & 0xFF, kind >> 8}) + amounts + analytics;
}

// A collection record of type 60002: id, count, limit, delta, the items, Duplicates.
inline std::string CollectionBytes(int16_t count, int16_t limit, int16_t delta, const std::string& items, int dup) {
  return Bytes({0x62, 0xEA, count & 0xFF, (count >> 8) & 0xFF, limit & 0xFF, (limit >> 8) & 0xFF, delta & 0xFF,
                (delta >> 8) & 0xFF}) +
         items + Bytes({dup});
}

// 401 "Furnizori" (side 1, kind 1) with analytic 12 "Alfa" (kind 1) and its analytic 3,
// then 5121 "Banca" (side 0): the shape of a real balance, two levels of analytics deep.
inline std::string NestedBalanceBytes() {
  const std::string credit = kAmountZero + kAmountOne + kAmountZero + kAmountZero + kAmountOne + kAmountZero;
  const std::string debit = kAmountOne + kAmountZero + kAmountOne + kAmountZero + kAmountZero + kAmountZero;
  const std::string a3 = AccountBytes(3, "", 1, 0, credit, Bytes({0, 0}));
  const std::string a12 = AccountBytes(12, "Alfa", 1, 1, credit, CollectionBytes(1, 1, 1, a3, 1));
  const std::string a401 = AccountBytes(401, "Furnizori", 1, 1, credit, CollectionBytes(1, 1, 1, a12, 1));
  const std::string a5121 = AccountBytes(5121, "Banca", 0, 0, debit, Bytes({0, 0}));
  return CollectionBytes(2, 2, 1, a401 + a5121, 1);
}

}  // namespace testing_support

#include "print/scaled_amount.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/text/number_text.h"

namespace brolaj {
namespace {

using Unsigned = unsigned __int128;

// 10^0 to 10^19; the last is the largest power of ten that fits in 64 bits.
constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
  std::array<uint64_t, 20> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

int BitLength(Unsigned v) {
  const auto high = static_cast<uint64_t>(v >> 64);
  if (high != 0) return 128 - __builtin_clzll(high);
  const auto low = static_cast<uint64_t>(v);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

}  // namespace

namespace {

// ScaleAmount of the amount whose 10 bytes are at `stored`, inlined into every entry.
inline std::optional<Scaled> Scale(const uint8_t* stored, int decimals, TieRule rule) {
  // value = ±mantissa × 2^exponent with the 64-bit integer mantissa of the 80-bit format, so
  // value × 10^decimals is mantissa × 10^decimals (below 2^124) shifted by the exponent:
  // exact in 128 bits. The fields are read as integers: no 80-bit arithmetic on the way.
  uint64_t mantissa = 0;
  uint16_t signAndExponent = 0;
  std::memcpy(&mantissa, stored, sizeof mantissa);
  std::memcpy(&signAndExponent, stored + sizeof mantissa, sizeof signAndExponent);
  const int biased = signAndExponent & 0x7FFF;
  const bool normal = biased != 0 && biased != 0x7FFF && (mantissa >> 63) != 0;
  if (!normal) {  // zero, tiny, infinite, not a number, or an encoding no arithmetic makes
    text::Amount value = 0;
    std::memcpy(&value, stored, text::kAmountSize);
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) return Scaled(0);
  }
  const bool negative = (signAndExponent & 0x8000) != 0;
  int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  Unsigned product = Unsigned(mantissa) * kPowersOfTen[size_t(decimals)];
  Unsigned magnitude = 0;
  if (exponent >= 0) {
    if (BitLength(product) + exponent > 127) return std::nullopt;
    magnitude = product << exponent;
  } else {
    const int shift = -exponent;
    if (shift > 126) {
      magnitude = 0;  // below a quarter of the last decimal's unit
    } else {
      const Unsigned quotient = product >> shift;
      const Unsigned remainder = product & ((Unsigned(1) << shift) - 1);
      const Unsigned half = Unsigned(1) << (shift - 1);
      // Without branches: which way a remainder goes cannot be foretold.
      const bool tieUp = rule == TieRule::kAwayFromZero || (quotient & 1) != 0;
      magnitude = quotient + Unsigned((remainder > half) | ((remainder == half) & tieUp));
    }
  }
  if (magnitude >= Unsigned(kScaledLimit)) return std::nullopt;
  const Scaled scaled = Scaled(magnitude);
  return negative ? -scaled : scaled;
}

// Scale of `count` amounts from `first` on, `stride` bytes apart, into `scaled`.
bool ScaleEach(const uint8_t* first, size_t stride, size_t count, int decimals, TieRule rule, Scaled* scaled) {
  bool all = true;
  for (size_t i = 0; i < count; ++i, first += stride) {
    const std::optional<Scaled> one = Scale(first, decimals, rule);
    all = all && one.has_value();
    scaled[i] = one.value_or(0);
  }
  return all;
}

}  // namespace

std::optional<Scaled> ScaleAmount(text::Amount value, int decimals, TieRule rule) {
  return Scale(reinterpret_cast<const uint8_t*>(&value), decimals, rule);
}

bool ScaleAmounts(std::span<const text::Amount> values, int decimals, TieRule rule, std::span<Scaled> scaled) {
  return ScaleEach(reinterpret_cast<const uint8_t*>(values.data()), sizeof(text::Amount), values.size(), decimals,
                   rule, scaled.data());
}

bool ScaleStoredAmounts(const uint8_t* stored, int decimals, TieRule rule, std::span<Scaled> scaled) {
  return ScaleEach(stored, text::kAmountSize, scaled.size(), decimals, rule, scaled.data());
}

std::optional<Scaled> AddScaled(Scaled a, Scaled b) {
  Scaled sum = 0;  // two values below 10^38 can pass 2^127
  if (__builtin_add_overflow(a, b, &sum) || sum >= kScaledLimit || sum <= -kScaledLimit) return std::nullopt;
  return sum;
}

text::Amount ScaledToAmount(Scaled scaled, int decimals) {
  const Unsigned magnitude = scaled < 0 ? Unsigned(-scaled) : Unsigned(scaled);
  if (magnitude <= UINT64_MAX && size_t(decimals) < kPowersOfTen.size()) {
    // Both operands are exact in 80 bits, so the one division is correctly rounded: the same
    // value as reading the decimal text back.
    long double v = static_cast<long double>(static_cast<uint64_t>(magnitude));
    if (decimals > 0) v /= static_cast<long double>(kPowersOfTen[size_t(decimals)]);
    return scaled < 0 ? -v : v;
  }
  // A magnitude above 64 bits may not fit the mantissa exactly, so the text is parsed instead; it
  // is written without delimiters to keep a plain decimal point.
  return *text::ParseAmount(ScaledText(scaled, decimals, false));
}

namespace {

// FormatScaled for any magnitude: the digits least significant first, then written out.
size_t FormatAnyScaled(char* out, Scaled scaled, int decimals, bool delimiters) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[48];  // least significant first
  int count = 0;
  Unsigned magnitude = scaled < 0 ? Unsigned(-scaled) : Unsigned(scaled);
  while (magnitude > UINT64_MAX) {  // 128-bit division only for the digits above 2^64
    digits[count++] = char('0' + int(magnitude % 10));
    magnitude /= 10;
  }
  auto small = static_cast<uint64_t>(magnitude);
  while (small >= 100) {
    const auto pair = size_t(small % 100) * 2;
    small /= 100;
    digits[count++] = kPairs[pair + 1];
    digits[count++] = kPairs[pair];
  }
  if (small >= 10) {
    digits[count++] = kPairs[small * 2 + 1];
    digits[count++] = kPairs[small * 2];
  } else if (small != 0 || count == 0) {
    digits[count++] = char('0' + small);
  }
  while (count < decimals + 1) digits[count++] = '0';  // "0.05": a zero before the point
  char* p = out;
  if (scaled < 0) *p++ = '-';
  if (delimiters) {
    for (int i = count - 1; i >= decimals; --i) {
      *p++ = digits[i];
      const int left = i - decimals;  // integer digits still to come
      if (left > 0 && left % 3 == 0) *p++ = '.';
    }
  } else {
    for (int i = count - 1; i >= decimals; --i) *p++ = digits[i];
  }
  if (decimals > 0) {
    *p++ = delimiters ? ',' : '.';
    for (int i = decimals - 1; i >= 0; --i) *p++ = digits[i];
  }
  return size_t(p - out);
}

// "000" to "999", three characters each.
constexpr std::array<char, 3000> kTriples = [] {
  std::array<char, 3000> t{};
  for (size_t i = 0; i < 1000; ++i) {
    t[3 * i] = char('0' + i / 100);
    t[3 * i + 1] = char('0' + i / 10 % 10);
    t[3 * i + 2] = char('0' + i % 10);
  }
  return t;
}();

}  // namespace

size_t FormatScaled(char* out, Scaled scaled, int decimals, bool delimiters) {
  const Unsigned magnitude = scaled < 0 ? Unsigned(-scaled) : Unsigned(scaled);
  if (magnitude > UINT64_MAX) return FormatAnyScaled(out, scaled, decimals, delimiters);
  // Written from the right: the decimals, the point, the integer digits three at a time.
  char text[kScaledTextMax];
  char* const end = text + sizeof text;
  char* p = end;
  auto v = static_cast<uint64_t>(magnitude);
  for (int d = 0; d < decimals; ++d) {
    *--p = char('0' + v % 10);
    v /= 10;
  }
  if (decimals > 0) *--p = delimiters ? ',' : '.';
  while (v >= 1000) {
    const auto group = size_t(v % 1000);
    v /= 1000;
    p -= 3;
    std::memcpy(p, kTriples.data() + 3 * group, 3);
    if (delimiters) *--p = '.';
  }
  do {  // the first one to three digits; a lone 0 before the point
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (scaled < 0) *--p = '-';
  const auto length = size_t(end - p);
  std::memcpy(out, p, length);
  return length;
}

void AppendScaledText(std::string& out, Scaled scaled, int decimals, bool delimiters) {
  char text[kScaledTextMax];
  // FormatScaled writes no terminating zero, so its returned length bounds the append.
  out.append(text, FormatScaled(text, scaled, decimals, delimiters));
}

std::string ScaledText(Scaled scaled, int decimals, bool delimiters) {
  std::string out;
  AppendScaledText(out, scaled, decimals, delimiters);
  return out;
}

}  // namespace brolaj

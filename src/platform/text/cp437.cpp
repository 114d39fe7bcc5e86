// The 256-entry glyph table and its inverse.
#include "platform/text/cp437.h"

#include <array>
#include <unordered_map>

namespace text {
namespace {

// Converts between CP437 bytes and Unicode in both directions, one character at a time or over
// whole strings. The glyph table, indexed by code, drives the way out, and a hash map built from
// it on first use drives the way back. Whole-string encoding decodes UTF-8 and looks up each
// character, stopping at the first failure, while whole-string decoding cannot fail because all
// 256 codes have an entry. The map also holds look-alikes, so several characters can share a code
// and the round trip from Unicode may change them.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0103, 0x00E7,  // 80 (0x86: ă)
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Characters without a glyph of their own that still have an obvious code.
constexpr std::pair<char32_t, uint8_t> kAlternates[] = {
    {0x03B2, 0xE1},  // Greek beta, drawn like sharp s
    {0x03BC, 0xE6},  // Greek mu, drawn like the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2205, 0xED},  // empty set, drawn like phi
    {0x0219, 's'},  {0x015F, 's'},  {0x0218, 'S'}, {0x015E, 'S'},  // ș ş Ș Ş
    {0x021B, 't'},  {0x0163, 't'},  {0x021A, 'T'}, {0x0162, 'T'},  // ț ţ Ț Ţ
    {0x0102, 'A'},  {0x00C2, 'A'},  {0x00CE, 'I'},                 // Ă Â Î
};

const std::unordered_map<char32_t, uint8_t>& InverseTable() {
  // Built once, on the first call, and never deleted, so the returned reference stays valid until
  // the program ends.
  static const auto* table = [] {
    auto* map = new std::unordered_map<char32_t, uint8_t>();
    for (size_t code = 0; code < kGlyphs.size(); ++code) map->emplace(kGlyphs[code], uint8_t(code));
    // Runs after the glyphs because emplace keeps an existing key: an alternate can add a
    // character but never displace a real glyph.
    for (auto [ch, code] : kAlternates) map->emplace(ch, code);
    return map;
  }();
  return *table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  // Stops before 0x7F, whose code draws U+2302. U+007F itself is in neither table and gives none.
  if (ch >= 0x20 && ch < 0x7F) return uint8_t(ch);  // printable ASCII is its own code
  const auto& table = InverseTable();
  auto it = table.find(ch);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// The caller must pass `pos` below the size, since the lead byte is read unchecked. Each failure
// advances one byte, so a caller may resume at the next one.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  const uint8_t lead = byte(pos);
  size_t extra;
  char32_t ch;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The mask keeps the lead byte's payload bits. For C8 99, 0x08 is shifted by 6 and joined with
    // 0x19, giving U+0219.
    extra = 1, ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, ch = lead & 0x07;
  } else {
    ++pos;
    return std::nullopt;
  }
  // The last byte needed is at `pos + extra`, so that index must lie inside the text.
  if (pos + extra >= utf8.size()) {  // truncated
    ++pos;
    return std::nullopt;
  }
  for (size_t i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    ch = (ch << 6) | (byte(pos + i) & 0x3F);
  }
  // Indexed by `extra`: the least value that needs that many continuation bytes. C0 80 decodes to
  // 0, below 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (ch < kSmallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += extra + 1;
  return ch;
}

// Does not check for surrogates or values above U+10FFFF. U+2592 takes the three-byte branch and
// becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += char(ch);
  } else if (ch < 0x800) {
    out += char(0xC0 | (ch >> 6));
    out += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += char(0xE0 | (ch >> 12));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  } else {
    out += char(0xF0 | (ch >> 18));
    out += char(0x80 | ((ch >> 12) & 0x3F));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

void AppendTextUtf8(std::string& out, uint8_t code) {
  // These codes also have glyphs, so the table would turn a line feed into U+25D9 instead of a
  // line break.
  if (code == '\r' || code == '\n' || code == '\f' || code == '\t') {
    out += char(code);
  } else {
    AppendUtf8(out, code == 0 ? U' ' : Cp437ToUnicode(code));
  }
}

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (char c : cp437) AppendTextUtf8(out, uint8_t(c));
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  // Enough for any result, as each UTF-8 sequence yields one byte.
  out.reserve(utf8.size());
  // DecodeUtf8 moves `pos`, so the loop has no step of its own. A line feed has no code here and
  // makes the whole text fail.
  for (size_t pos = 0; pos < utf8.size();) {
    auto ch = DecodeUtf8(utf8, pos);
    if (!ch) return std::nullopt;
    auto code = UnicodeToCp437(*ch);
    if (!code) return std::nullopt;
    out += char(*code);
  }
  return out;
}

}  // namespace text

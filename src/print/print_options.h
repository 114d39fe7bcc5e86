// PrintOptions: what the print dialog asks for (pages, copies, odd or even pages, centring),
// kept from start-up to the end of the program; every "O~K~" of the dialog stores its values.
// The record is never written to a file, so its page numbers are 32-bit: a print of any
// length can be cut to any range.
//
// The dialog's data record (15 bytes, little-endian), in the order of its controls:
//   Range (2)  FromPage (4)  ToPage (4)  Copies (1)  WhichPages (2)  Centred (2)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brolaj {

enum PrintRange : uint16_t { prAll = 0, prPartial = 1 };
enum WhichPagesChoice : uint16_t { wpBoth = 0, wpOdd = 1, wpEven = 2 };

struct PrintOptionsRecord {
  uint16_t Range = prAll;
  int32_t FromPage = 1;  // first and last page printed with prPartial
  int32_t ToPage = 255;
  uint8_t Copies = 1;
  uint16_t WhichPages = wpBoth;
  uint16_t Centred = 0;  // bit 0: the table centred on the paper

  bool operator==(const PrintOptionsRecord&) const = default;
};

// The options in use.
extern PrintOptionsRecord PrintOptions;

constexpr size_t kPrintOptionsDataSize = 2 + 4 + 4 + 1 + 2 + 2;
static_assert(kPrintOptionsDataSize == 15);
using PrintOptionsData = std::array<uint8_t, kPrintOptionsDataSize>;

PrintOptionsData EncodePrintOptions(const PrintOptionsRecord& options);
PrintOptionsRecord DecodePrintOptions(const PrintOptionsData& data);

}  // namespace brolaj

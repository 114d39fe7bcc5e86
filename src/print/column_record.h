// ColumnRecord: one column of a configurable list, a record of the suite root's
// "CONFIG.LST\Col" + key + ".dat" (one record per data field of the list, in field order).
//
// Byte map, 439 bytes:
//   DataType (4)       length-prefixed, at most 3 characters; its first one gives the type
//   ColumnWidth (1)    width in characters
//   TotalKind (1)      0 no total, 1 total, 2 carries the total's label, 3 total and marked,
//                      4 no total, marked
//   Header[1..5] (5 x 76)  length-prefixed, at most 75 characters each
//   Active (2)         16-bit: 0 printed (" Da"), other hidden (" Nu")
//   Filter (51)        length-prefixed, at most 50 characters; empty = no filter
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "print/column_value.h"

namespace brolaj {

constexpr size_t kDataTypeMax = 3;
constexpr size_t kHeaderLines = 5;
constexpr size_t kHeaderMax = 75;
constexpr size_t kFilterMax = 50;
constexpr size_t kColumnRecordSize = (1 + kDataTypeMax) + 1 + 1 + kHeaderLines * (1 + kHeaderMax) + 2 + (1 + kFilterMax);
static_assert(kColumnRecordSize == 439);

// Offsets of the fields.
constexpr size_t kDataTypeAt = 0, kColumnWidthAt = 4, kTotalKindAt = 5, kHeaderAt = 6, kActiveAt = 386,
                 kFilterAt = 388;

enum TotalKind : uint8_t {
  tkNoTotal = 0,
  tkTotal = 1,
  tkTotalLabel = 2,
  tkTotalMarked = 3,
  tkNoTotalMarked = 4,
};

struct ColumnRecord {
  std::string DataType;  // CP437, at most kDataTypeMax
  uint8_t ColumnWidth = 0;
  uint8_t TotalKind = tkNoTotal;
  std::array<std::string, kHeaderLines> Header;  // each at most kHeaderMax
  uint16_t Active = 0;
  std::string Filter;  // at most kFilterMax

  bool IsPrinted() const { return Active == 0; }
  // The type of the column's data; none for a DataType the suite does not know.
  std::optional<ColumnType> Type() const { return ColumnTypeOf(DataType); }
  // Whether the filter follows the text rules: DataType exactly "s".
  bool HasTextFilter() const { return DataType == "s"; }

  bool operator==(const ColumnRecord&) const = default;
};

// Decodes the kColumnRecordSize bytes at `in`. None when a text's length exceeds its field;
// `badField` then names the field ("DataType", "Header3", "Filter").
std::optional<ColumnRecord> DecodeColumnRecord(const uint8_t* in, std::string* badField = nullptr);

// Writes the record into kColumnRecordSize bytes at `out` (the bytes after each text are 0).
// Every text must fit its field.
void EncodeColumnRecord(const ColumnRecord& record, uint8_t* out);

}  // namespace brolaj

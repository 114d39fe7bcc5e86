/*
 * Converts one column between its 439 file bytes and a ColumnRecord, both ways at the same fixed
 * offsets. Only an overlong text makes decoding fail; numbers are taken as they are, so a
 * TotalKind above 4 passes through.
 */
#include "print/column_record.h"

#include "platform/text/coding.h"
#include "platform/text/short_str.h"

namespace brolaj {

std::optional<ColumnRecord> DecodeColumnRecord(const uint8_t* in, std::string* badField) {
  // Reports the first overlong field in decoding order and gives up the partly filled record;
  // callers may pass no `badField`.
  const auto fail = [&](std::string field) -> std::optional<ColumnRecord> {
    if (badField) *badField = std::move(field);
    return std::nullopt;
  };
  ColumnRecord record;
  const auto dataType = text::DecodeFixedStr(in + kDataTypeAt, kDataTypeMax);
  if (!dataType) return fail("DataType");
  record.DataType = *dataType;
  record.ColumnWidth = in[kColumnWidthAt];
  record.TotalKind = in[kTotalKindAt];
  for (size_t line = 0; line < kHeaderLines; ++line) {
    // Each header line takes 76 bytes, so Header3 (index 2) starts at 6 + 2 * 76 = 158.
    const auto header = text::DecodeFixedStr(in + kHeaderAt + line * (1 + kHeaderMax), kHeaderMax);
    if (!header) return fail("Header" + std::to_string(line + 1));
    record.Header[line] = *header;
  }
  record.Active = text::DecodeU16(in + kActiveAt);
  const auto filter = text::DecodeFixedStr(in + kFilterAt, kFilterMax);
  if (!filter) return fail("Filter");
  record.Filter = *filter;
  return record;
}

void EncodeColumnRecord(const ColumnRecord& record, uint8_t* out) {
  text::EncodeFixedStr(out + kDataTypeAt, record.DataType, kDataTypeMax);
  out[kColumnWidthAt] = record.ColumnWidth;
  out[kTotalKindAt] = record.TotalKind;
  for (size_t line = 0; line < kHeaderLines; ++line)
    text::EncodeFixedStr(out + kHeaderAt + line * (1 + kHeaderMax), record.Header[line], kHeaderMax);
  text::EncodeU16(out + kActiveAt, record.Active);
  text::EncodeFixedStr(out + kFilterAt, record.Filter, kFilterMax);
}

}  // namespace brolaj

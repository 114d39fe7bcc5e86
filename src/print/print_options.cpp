/*
 * Packs the options into the dialog's bytes and back, field by field, so struct padding never
 * enters the record. Both directions share the same offsets, and neither checks a value's range.
 */
#include "print/print_options.h"

#include "platform/text/coding.h"

namespace brolaj {
namespace {

// Each offset is the sum of the widths before it: Copies is at 2 + 4 + 4 = 10 and takes one byte,
// so WhichPages starts at 11.
constexpr size_t kFromPageAt = 2, kToPageAt = 6, kCopiesAt = 10, kWhichPagesAt = 11, kCentredAt = 13;

}  // namespace

PrintOptionsRecord PrintOptions;

PrintOptionsData EncodePrintOptions(const PrintOptionsRecord& options) {
  PrintOptionsData data{};
  text::EncodeU16(data.data(), options.Range);
  text::EncodeI32(data.data() + kFromPageAt, options.FromPage);
  text::EncodeI32(data.data() + kToPageAt, options.ToPage);
  data[kCopiesAt] = options.Copies;
  text::EncodeU16(data.data() + kWhichPagesAt, options.WhichPages);
  text::EncodeU16(data.data() + kCentredAt, options.Centred);
  return data;
}

PrintOptionsRecord DecodePrintOptions(const PrintOptionsData& data) {
  PrintOptionsRecord options;
  options.Range = text::DecodeU16(data.data());
  options.FromPage = text::DecodeI32(data.data() + kFromPageAt);
  options.ToPage = text::DecodeI32(data.data() + kToPageAt);
  options.Copies = data[kCopiesAt];
  options.WhichPages = text::DecodeU16(data.data() + kWhichPagesAt);
  options.Centred = text::DecodeU16(data.data() + kCentredAt);
  return options;
}

}  // namespace brolaj

// The pieces of text that every export of a report writes the same way: code page 437 texts
// as UTF-8, the name of a line's kind, and amounts as plain decimal text.
#pragma once

#include <string>
#include <string_view>

#include "print/report_rows.h"
#include "print/scaled_amount.h"

namespace brolaj {

// `cp437` as UTF-8, each code as the screen shows it, but line breaks (CR, LF) kept as such
// and the NUL that pads a field as a blank.
std::string ExportText(std::string_view cp437);
void AppendExportText(std::string& out, std::string_view cp437);

// "account", "analytic", "class_total" or "general_total".
const char* ReportRowKindName(ReportRowKind kind);

// The amount with exactly `decimals` decimals, a minus sign when negative, no thousands
// separators, and a full stop or (with `decimalComma`) a comma before the decimals.
void AppendPlainAmount(std::string& out, Scaled amount, int decimals, bool decimalComma);

}  // namespace brolaj

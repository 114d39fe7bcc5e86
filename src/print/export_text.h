// The pieces of text that the CSV and JSON exports of a report write the same way: the name
// of a line's kind and amounts as plain decimal text. Texts go through CellText.
#pragma once

#include <string>

#include "print/report_rows.h"
#include "print/scaled_amount.h"

namespace brolaj {

// "account", "analytic", "class_total" or "general_total".
const char* ReportRowKindName(ReportRowKind kind);

// The amount with exactly `decimals` decimals, a minus sign when negative, no thousands
// separators, and a full stop or (with `decimalComma`) a comma before the decimals.
void AppendPlainAmount(std::string& out, Scaled amount, int decimals, bool decimalComma);

}  // namespace brolaj

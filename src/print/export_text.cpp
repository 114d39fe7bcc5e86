/*
 * Gives the CSV and JSON exports their shared names for row kinds and their plain amounts.
 */
#include "print/export_text.h"

namespace brolaj {

const char* ReportRowKindName(ReportRowKind kind) {
  switch (kind) {
    case ReportRowKind::kAccount: return "account";
    case ReportRowKind::kAnalytic: return "analytic";
    case ReportRowKind::kClassTotal: return "class_total";
    case ReportRowKind::kGeneralTotal: return "general_total";
  }
  return "account";
}

void AppendPlainAmount(std::string& out, Scaled amount, int decimals, bool decimalComma) {
  char digits[kScaledTextMax];
  const size_t length = FormatScaled(digits, amount, decimals, false);
  // The full stop sits just before the decimals: "1234.50" has length 7, so with 2 decimals it is
  // at 7 - 2 - 1 = 4. With 0 decimals there is none to replace.
  if (decimalComma && decimals > 0) digits[length - size_t(decimals) - 1] = ',';
  out.append(digits, length);
}

}  // namespace brolaj

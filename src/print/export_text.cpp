#include "print/export_text.h"

#include "platform/text/cp437.h"

namespace brolaj {

void AppendExportText(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    if (c == '\n' || c == '\r') {
      out += c;
    } else if (c == '\0') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) {
      out += c;
    } else {
      text::AppendUtf8(out, text::Cp437ToUnicode(static_cast<uint8_t>(c)));
    }
  }
}

std::string ExportText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  AppendExportText(out, cp437);
  return out;
}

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
  if (decimalComma && decimals > 0) digits[length - size_t(decimals) - 1] = ',';
  out.append(digits, length);
}

}  // namespace brolaj

#include "balance/set_dialog.h"

#include <memory>

#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "tools/path_input_line.h"
#include "tools/tape_view.h"

namespace brolaj {
namespace {

// Desktop columns 2 to 78, rows 1 to 20.
const tv::TRect kBounds(2, 1, 78, 20);
constexpr int32_t kTitleRow = 3;
constexpr int32_t kLineLeft = 14, kLineWidth = 40;
// A label draws its text one column in: the firms' ten characters ("9 Date F10") need 11.
constexpr int32_t kTitleLabelWidth = 10, kFirmLabelWidth = 11;
constexpr int32_t kBoxLeft = 55, kBoxRight = 75;

// "~0~ Date F 1" for firm 1 up to "~9~ Date F10" for firm 10.
std::string FirmLabel(int firm) {
  std::string number = std::to_string(firm);
  if (number.size() < 2) number.insert(0, " ");
  return "~" + std::to_string(firm - 1) + "~ Date F" + number;
}

}  // namespace

SetDialog::SetDialog(const std::string& setName, FirmTable& table)
    : RecordDialog(kBounds, setName + ": Date despre BROLAJ"), table_(table) {
  for (int k = 0; k < kFirmTableEntries; ++k) {
    const int32_t row = kTitleRow + k;
    auto* line = Insert(std::make_unique<PathInputLine>(
        tv::TRect(kLineLeft, row, kLineLeft + kLineWidth, row + 1), int32_t(kFirmPathMax)));
    if (k == 0) line->options &= uint16_t(~ofPathLine);  // the set's title is no path
    const int32_t labelLeft = kLineLeft - (k == 0 ? kTitleLabelWidth : kFirmLabelWidth);
    Insert(std::make_unique<tv::TLabel>(tv::TRect(labelLeft, row, kLineLeft, row + 1),
                                        k == 0 ? std::string("~N~ume") : FirmLabel(k), line));
    Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(kBoxLeft, row, kBoxRight, row + 1),
                                             std::vector<std::string>{k == 0 ? "?" : "Intrusi?"}));
  }
  InsertOkCancel();
  SetData(table_.Bytes());
  SelectNext(false);
}

void SetDialog::Accept() {
  std::array<uint8_t, kFirmTableSize> bytes{};
  GetData(bytes);
  table_.SetBytes(bytes);
}

}  // namespace brolaj

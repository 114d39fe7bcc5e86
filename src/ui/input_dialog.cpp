/*
 * Builds a one-line question box, runs it modally and copies the typed text back. InputBox first
 * has InputBoxBounds size the box from the label and limit, then InputBoxRect lays out the
 * controls from that rectangle's width and height. The text travels in both directions through a
 * byte record that starts with its length.
 */
#include "ui/input_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "ui/message_box.h"
#include "ui/message_dialog.h"
#include "ui/num_input_line.h"

namespace brolaj {
namespace {

constexpr int32_t kMinWidth = 30;
constexpr int32_t kHeight = 7;
// Columns the input line keeps (fewer when the limit is smaller) when the box was narrowed
// to the screen and its label would leave the line less.
constexpr int32_t kMinLineWidth = 10;

bool HasHistoryMark(const std::string& label) { return !label.empty() && label[0] == kHistoryMark; }

tv::TPoint DesktopSize() {
  // Without a desktop, bounds are still computed, for an assumed 80 by 23 area.
  return tv::TProgram::deskTop ? tv::TProgram::deskTop->size : tv::TPoint{80, 23};
}

}  // namespace

void InputDialog::HandleEvent(tv::TEvent& event) {
  // The conversion must come first, so that the dialog handles the key and not the click.
  RightClickAsEnter(event);
  tv::TDialog::HandleEvent(event);
}

uint16_t InputBoxRect(const tv::TRect& bounds, const std::string& title, const std::string& label,
                      std::string& value, uint8_t limit, uint16_t extra) {
  if (!tv::TProgram::deskTop) return cmCancel;
  auto dialog = std::make_unique<InputDialog>(bounds, title);
  const bool history = HasHistoryMark(label);
  const std::string shown = history ? label.substr(1) : label;
  // `extra` has two roles: with the mark it is the history id passed to THistory below, so it must
  // not also serve as a help context.
  dialog->helpCtx = history ? tv::hcNoContext : extra;
  const int32_t width = bounds.Width();
  const int32_t height = bounds.Height();

  // A label too long for the box gives way to the line, which scrolls its text.
  const int32_t lineRight = history ? width - 6 : width - 3;
  // For a box 80 wide with no mark, a 90-column label and limit 20, lineRight is 77 and keep is
  // 10, so the line starts at min(94, 67) = 67 and the label is cut at column 66. The inner max
  // stops a limit of 0 from making keep negative.
  const int32_t keep = std::min(kMinLineWidth, std::max(int32_t(limit) - 1, 0));
  const int32_t lineLeft = std::min(tv::CStrLen(shown) + 4, lineRight - keep);
  auto* line = dialog->Insert(
      std::make_unique<NumInputLine>(tv::TRect(lineLeft, 2, lineRight, 3), limit, kTextFormat));
  if (history) {
    dialog->Insert(std::make_unique<tv::THistory>(tv::TRect(width - 6, 2, width - 3, 3), line, extra));
  }
  dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, lineLeft - 1, 3), shown, line));
  dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(width - 24, height - 3, width - 14, height - 1),
                                               "O~K~", cmOK, tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(width - 12, height - 3, width - 2, height - 1),
                                               "Cancel", cmCancel, tv::bfNormal));
  dialog->SelectNext(false);

  // The dialog's record is the line's: a length byte and `limit` bytes.
  std::vector<uint8_t> record(dialog->DataSize(), 0);
  // A longer initial text is cut to the limit, which also makes the length fit its byte: "abc" is
  // stored as 3, 'a', 'b', 'c', then zeros.
  const size_t length = std::min(value.size(), size_t(limit));
  record[0] = uint8_t(length);
  std::copy_n(value.begin(), length, record.begin() + 1);
  dialog->SetData(record);

  // The dialog still belongs to this function after the modal run, so its line can be read below.
  const uint16_t result = tv::TProgram::deskTop->ExecView(dialog.get());
  if (result != cmCancel) {
    dialog->GetData(record);
    // The length byte decides how much is taken, so the unused tail of the record never reaches
    // `value`.
    value.assign(record.begin() + 1, record.begin() + 1 + record[0]);
  }
  return result;
}

tv::TRect InputBoxBounds(const std::string& label, uint8_t limit) {
  const tv::TPoint desk = DesktopSize();
  // "Name" with limit 20 gives 4 + 20 + 6 = 30 columns; "@Name" gives 5 + 20 + 6 + 3 = 34, the 3
  // being the history button's columns.
  int32_t width = tv::CStrLen(label) + limit + 6 + (HasHistoryMark(label) ? 3 : 0);
  // The inner max keeps the upper limit from falling below the minimum, so a desktop under 30
  // columns still gets a 30-column box.
  width = std::min(std::max(width, kMinWidth), std::max(desk.x, kMinWidth));
  const int32_t x = (desk.x - width) / 2;
  const int32_t y = (desk.y - kHeight) / 2;
  return tv::TRect(x, y, x + width, y + kHeight);
}

uint16_t InputBox(const std::string& title, const std::string& label, std::string& value, uint8_t limit,
                  uint16_t extra) {
  return InputBoxRect(InputBoxBounds(label, limit), title, label, value, limit, extra);
}

}  // namespace brolaj

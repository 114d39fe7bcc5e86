/*
 * Lays out the print choices on the left and the file's preview on the right. PrintOptions is
 * encoded into the controls on construction, decoded from them by Options() and stored again by
 * Accept(). RunPrintDialog runs the dialog only if a desktop exists and the application finds the
 * dialog valid.
 */
#include "print/print_dialog.h"

#include <memory>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "print/report_viewer.h"
#include "ui/num_input_line.h"

namespace brolaj {
namespace {

using tv::TRect;

// Page numbers take any count of pages; copies stay one byte.
constexpr FieldFormat kPageFormat{0, 2147483647.0L, fkLong, 10, 0};
// The largest page number, 2147483647, has ten digits; a one-byte copy count needs at most three.
constexpr int32_t kPageDigits = 10;
constexpr int32_t kCopiesDigits = 3;

// The dialog takes ownership of the control, so the label is linked through the pointer that
// Insert returns.
template <typename V>
V* InsertLabelled(tv::TDialog& dialog, std::unique_ptr<V> control, const TRect& labelBounds, const char* label) {
  V* p = dialog.Insert(std::move(control));
  dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, p));
  return p;
}

// With ofPostProcess the bar is offered the keys that the focused view left unused.
std::unique_ptr<tv::TScrollBar> KeyboardBar(const TRect& bounds) {
  auto bar = std::make_unique<tv::TScrollBar>(bounds);
  bar->options |= tv::ofPostProcess;
  return bar;
}

}  // namespace

PrintDialog::PrintDialog(const std::string& fileName) : RecordDialog(TRect(0, 0, 79, 22), "Print:" + fileName) {
  helpCtx = hcPrintDialog;
  using Items = std::vector<std::string>;
  // The controls go in in the order of PrintOptionsData, with matching widths (2, 4, 4, 1, 2, 2
  // bytes); moving one shifts the fields after it.
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(2, 2, 17, 4), Items{"Tot", "Partial"}),
                 TRect(2, 1, 17, 2), "~P~rintez:");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 4, 17, 5), kPageDigits, kPageFormat),
                 TRect(1, 4, 11, 5), "~d~e la pag");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 5, 17, 6), kPageDigits, kPageFormat),
                 TRect(1, 5, 11, 6), "   ~l~a pag");
  InsertLabelled(*this, std::make_unique<NumInputLine>(TRect(12, 7, 17, 8), kCopiesDigits, kByteFormat),
                 TRect(1, 7, 11, 8), "~E~xemplare");
  InsertLabelled(*this, std::make_unique<tv::TRadioButtons>(TRect(2, 10, 17, 13), Items{"Ambele", "Impare", "Pare"}),
                 TRect(1, 9, 17, 10), "~C~are pagini ?");
  InsertLabelled(*this, std::make_unique<tv::TCheckBoxes>(TRect(1, 15, 18, 16), Items{"Centr~a~t"}),
                 TRect(1, 14, 18, 15), "Pozitie \x8Cn pag.");
  Insert(std::make_unique<tv::TButton>(TRect(4, 17, 14, 19), "O~K~", tv::cmOK, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(TRect(4, 19, 14, 21), "Cancel", tv::cmCancel, tv::bfNormal));
  const std::string bar(20, '\xDE');
  Insert(std::make_unique<tv::TStaticText>(TRect(18, 1, 19, 21), bar));
  Insert(std::make_unique<tv::TStaticText>(TRect(0, 1, 1, 21), bar));
  // Both bars are inserted before the viewer, which takes their pointers. At 79 by 22 this one
  // stands in column 78, rows 1 to 20.
  tv::TScrollBar* vBar = Insert(KeyboardBar(TRect(size.x - 1, 1, size.x, size.y - 1)));
  tv::TScrollBar* hBar = Insert(KeyboardBar(TRect(2, size.y - 1, size.x - 2, size.y)));
  preview_ = Insert(std::make_unique<ReportViewer>(TRect(20, 1, 77, 21), hBar, vBar, fileName, 0, 0));
  const PrintOptionsData data = EncodePrintOptions(PrintOptions);
  // Needs all the data controls in place.
  SetData(data);
  SelectNext(false);
}

PrintOptionsRecord PrintDialog::Options() {
  PrintOptionsData data{};
  GetData(data);
  return DecodePrintOptions(data);
}

void PrintDialog::Accept() { PrintOptions = Options(); }

bool RunPrintDialog(const std::string& fileName) {
  if (!tv::TProgram::deskTop) return false;
  auto dialog = tv::TProgram::application->ValidView(std::make_unique<PrintDialog>(fileName));
  // An invalid dialog comes back null and is not run.
  return dialog && tv::TProgram::deskTop->ExecView(dialog.get()) == tv::cmOK;
}

}  // namespace brolaj

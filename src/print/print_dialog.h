// PrintDialog: asks how a list file is printed (all pages or a range, copies, odd or even
// pages, centring) beside a preview of the file. Its data record is PrintOptions; "O~K~"
// stores the choice there, Esc and the close icon cancel, and no command but Cancel passes
// while a number is not valid.
#pragma once

#include <cstdint>
#include <string>

#include "print/print_options.h"
#include "tools/record_dialog.h"

namespace brolaj {

class ReportViewer;

constexpr uint16_t hcPrintDialog = 1190;

class PrintDialog : public RecordDialog {
 public:
  // Bounds (0, 0, 79, 22), title "Print:" + the file's name, showing PrintOptions.
  explicit PrintDialog(const std::string& fileName);

  // The choice as the controls hold it.
  PrintOptionsRecord Options();
  ReportViewer* Preview() const { return preview_; }

 protected:
  void Accept() override;

 private:
  ReportViewer* preview_ = nullptr;
};

// Runs the dialog on the desktop; true when it ended with "O~K~" (PrintOptions then holds
// the choice). False at once when the file cannot be shown (the preview says so).
bool RunPrintDialog(const std::string& fileName);

}  // namespace brolaj

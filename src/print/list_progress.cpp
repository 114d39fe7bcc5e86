/*
 * Shows a list's progress in a window that the desktop holds from construction to destruction; the
 * caller's object keeps only a plain pointer to it and passes each step on.
 */
#include "print/list_progress.h"

#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/progress_window.h"

namespace brolaj {
namespace {

class DesktopProgress : public ListProgress {
 public:
  DesktopProgress(const std::string& title, int32_t total)
      : window_(tv::TProgram::deskTop->Insert(std::make_unique<ProgressWindow>(title, total))) {}
  ~DesktopProgress() override {
    // The desktop may be gone before this object; window_ is then left alone.
    if (tv::TProgram::deskTop) tv::TProgram::deskTop->Remove(window_);
  }
  bool Step(int32_t amount) override { return window_->Step(amount); }

 private:
  ProgressWindow* window_;
};

}  // namespace

std::unique_ptr<ListProgress> OpenDesktopProgress(const std::string& title, int32_t total) {
  if (!tv::TProgram::deskTop) return nullptr;
  return std::make_unique<DesktopProgress>(title, total);
}

}  // namespace brolaj

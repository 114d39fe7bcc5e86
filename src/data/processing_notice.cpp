/*
 * Keeps the notice in a single slot that showing and hiding share, so both act on the same notice;
 * without a desktop, showing does nothing.
 */
#include "data/processing_notice.h"

#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/desktop_notices.h"

namespace brolaj {
namespace {

NoticeSlot& ProcessingSlot() {
  static NoticeSlot slot;
  return slot;
}

}  // namespace

void ShowProcessing(const std::string& text) {
  if (tv::TProgram::deskTop) {
    ProcessingSlot().Show(ShowWaitNotice("Asteapta!...Prelucrez:", text), *tv::TProgram::deskTop);
  }
}

void HideProcessing() { ProcessingSlot().Hide(); }

}  // namespace brolaj

/*
 * Shows the twelve months as radio buttons and reduces keys, mouse and close icon to two commands,
 * cmOK and cmCancel, before the base dialog sees the event. The radio buttons count months from 0
 * while Month() counts from 1, so the constructor subtracts one and HandleEvent adds it back.
 * Month() keeps 0 until a cmOK passes through.
 */
#include "data/month_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/commands.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "ui/message_box.h"

namespace brolaj {

MonthDialog::MonthDialog(uint8_t month) : tv::TDialog(tv::TRect(0, 0, 24, 19), "Alegere luna") {
  options |= tv::ofCentered;
  months_ = Insert(std::make_unique<tv::TRadioButtons>(
      tv::TRect(4, 3, 20, 15),
      std::vector<std::string>{"~I~anuarie", "~F~ebruarie", "Ma~r~tie", "~A~prilie", "~M~ai", "I~u~nie", "Iu~l~ie",
                               "Au~g~ust", "~S~eptembrie", "~O~ctombrie", "~N~oiembrie", "~D~ecembrie"}));
  Insert(std::make_unique<tv::TLabel>(tv::TRect(4, 2, 20, 3), "Luna ~c~urenta:", months_));
  Insert(std::make_unique<tv::TButton>(tv::TRect(1, size.y - 3, 11, size.y - 1), "O~K~", cmOK, tv::bfNormal));
  // Month 3 gives button 2, "Ma~r~tie"; 0 and 13 both give button 0.
  const uint8_t start = month >= 1 && month <= 12 ? uint8_t(month - 1) : 0;
  const uint8_t record[2] = {start, 0};
  months_->SetData(record);
  months_->Select();
}

void MonthDialog::HandleEvent(tv::TEvent& event) {
  const bool escape = event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc;
  const bool close = event.what == tv::evCommand && event.message.command == tv::cmClose;
  const bool enter = event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter;
  const bool doubleClick = event.what == tv::evMouseDown && event.mouse.doubleClick;
  if (escape || close) event = tv::TEvent::Command(cmCancel);
  if (enter || doubleClick) event = tv::TEvent::Command(cmOK);
  // Must follow the translations above, so that Enter and a double click store the month too.
  // Value() 11 is kept as 12.
  if (event.what == tv::evCommand && event.message.command == cmOK) month_ = uint8_t(months_->Value() + 1);
  tv::TDialog::HandleEvent(event);
}

}  // namespace brolaj

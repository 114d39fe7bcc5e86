// The month question of the start-up: "Alegere luna", twelve radio buttons from "~I~anuarie"
// to "~D~ecembrie" under "Luna ~c~urenta:" and an "O~K~" button. Enter, a double click and
// "O~K~" confirm the month shown as chosen; Esc and the close icon leave without one.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

namespace tv {
class TRadioButtons;
}

namespace brolaj {

class MonthDialog : public tv::TDialog {
 public:
  // 24 x 19, centred; the buttons start on `month` (January for 0 or a month past December).
  explicit MonthDialog(uint8_t month);

  // Esc and cmClose become cmCancel, Enter and a double click cmOK; on cmOK the chosen
  // month (1 to 12) is kept in Month(). Then the dialog's handling.
  void HandleEvent(tv::TEvent& event) override;

  // The month confirmed, 0 until one is.
  uint8_t Month() const { return month_; }

 private:
  tv::TRadioButtons* months_;
  uint8_t month_ = 0;
};

}  // namespace brolaj

#include "data/choose_between_two.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"

namespace brolaj {

bool ChoiceConfirmed = false;

void ChooseBetweenTwo(bool& flag, const std::string& title, const std::string& option1,
                      const std::string& option2) {
  // Cleared before the desktop test, so that a call without a desktop does not leave the previous
  // box's outcome standing.
  ChoiceConfirmed = false;
  if (!tv::TProgram::deskTop) return;
  int32_t w = int32_t(std::max(option1.size(), option2.size()));
  // A longest option of 19 gives w = 30 and a box 40 wide; one of 20 gives 30.
  if (w < 20) w = 30;
  auto dialog = std::make_unique<InputDialog>(tv::TRect(0, 0, w + 10, 8), title);
  dialog->options |= tv::ofCentered;
  auto* choice = dialog->Insert(std::make_unique<tv::TRadioButtons>(
      tv::TRect(3, 2, w + 8, 4), std::vector<std::string>{option1, option2}));
  dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(w - 14, 5, w - 4, 7), "O~k~", cmOK, tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(w - 2, 5, w + 8, 7), "Cancel", cmCancel, tv::bfNormal));
  const uint16_t start = flag ? 0 : 1;
  const uint8_t record[2] = {uint8_t(start), 0};
  choice->SetData(record);
  choice->Select();

  if (tv::TProgram::deskTop->ExecView(dialog.get()) == cmOK) {
    flag = choice->Value() == 0;
    ChoiceConfirmed = true;
  }
}

}  // namespace brolaj

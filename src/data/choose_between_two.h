// The two-choice box: a title, two radio buttons, "O~k~" and "Cancel". The choice made is
// kept in the caller's flag (true for the first option) and whether it was confirmed in
// ChoiceConfirmed.
#pragma once

#include <string>

namespace brolaj {

// The outcome of the last two-choice box: true after "O~k~", false after a cancel.
extern bool ChoiceConfirmed;

// Starts on `option1` when `flag` is true, else on `option2`; on "O~k~" sets `flag` to
// whether `option1` was chosen, otherwise leaves it. The box is as wide as the longer
// option + 10 (40 when both are shorter than 20), 8 rows, centred on the desktop.
void ChooseBetweenTwo(bool& flag, const std::string& title, const std::string& option1,
                      const std::string& option2);

}  // namespace brolaj

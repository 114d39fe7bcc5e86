// The bar of the progress window: 60 columns whose blocks show the work still to do,
// shrinking from the left in half-column steps as the work advances.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

constexpr int kProgressBarWidth = 60;

// The work per half column: the total divided by 121, held as a six-byte real; 1 when that is 0.
long double ProgressStepSize(int32_t total);

// The 60 CP437 columns of the bar after `done` units of work.
std::string ProgressBarText(int32_t done, long double stepSize);

}  // namespace brolaj

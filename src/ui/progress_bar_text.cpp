#include "ui/progress_bar_text.h"

#include <cmath>

#include "platform/text/real48.h"

namespace brolaj {

long double ProgressStepSize(int32_t total) {
  const auto stored = text::EncodeReal48(total / 121.0L);
  const long double step = stored ? text::DecodeReal48(stored->data()) : 0;
  return step == 0 ? 1 : step;
}

std::string ProgressBarText(int32_t done, long double stepSize) {
  // Half columns done, rounded to the nearest, an exact half to the even neighbour.
  const long double halves = std::nearbyint(done / stepSize);
  const int s = halves < 0 ? 0 : halves > 121 ? 121 : int(halves);
  std::string bar(s / 2, ' ');
  if (s % 2) bar += '\xDE';
  bar.resize(kProgressBarWidth, '\xDB');
  return bar;
}

}  // namespace brolaj

/*
 * The constructor swaps in a background sized by the desktop's own extent, not its bounds.
 */
#include "app/suite_desktop.h"

#include <memory>

namespace brolaj {

SuiteDesktop::SuiteDesktop(const tv::TRect& bounds) : tv::TDesktop(bounds) {
  growMode = tv::gfGrowHiX | tv::gfGrowHiY;
  ReplaceBackground(std::make_unique<SuiteBackground>(GetExtent()));
}

}  // namespace brolaj

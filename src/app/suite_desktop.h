// The suite's desktop: it grows with the application and lies over the suite's background,
// the whole area filled with the pattern character 0xB0 (░) in the desktop colour. cmNext
// and cmPrev cycle the windows as the toolkit's desktop does.
#pragma once

#include <cstdint>

#include "platform/tv/background.h"
#include "platform/tv/desktop.h"

namespace brolaj {

constexpr uint8_t kSuitePattern = 0xB0;

class SuiteBackground : public tv::TBackground {
 public:
  explicit SuiteBackground(const tv::TRect& bounds) : tv::TBackground(bounds, kSuitePattern) {}
};

class SuiteDesktop : public tv::TDesktop {
 public:
  explicit SuiteDesktop(const tv::TRect& bounds);
};

}  // namespace brolaj

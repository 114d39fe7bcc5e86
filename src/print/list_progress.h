// The progress window of a list being written: stepped once a row; a step tells whether the
// user pressed Esc to ask for a stop. On the module's desktop it is the progress window;
// without a desktop (the command-line balance) a list has none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brolaj {

class ListProgress {
 public:
  virtual ~ListProgress() = default;
  // Advances by `amount`; false when Esc was pressed.
  virtual bool Step(int32_t amount) = 0;
};

// A progress window titled `title` for `total` steps, inserted into the desktop and removed
// again when the result is destroyed; none when no desktop exists.
std::unique_ptr<ListProgress> OpenDesktopProgress(const std::string& title, int32_t total);

}  // namespace brolaj

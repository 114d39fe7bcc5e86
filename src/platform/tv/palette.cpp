/*
 * Writes one palette entry; the range test covers index 0 too, because index - 1 would wrap round
 * there.
 */
#include "platform/tv/palette.h"

#include <stdexcept>
#include <string>

namespace tv {

void TPalette::Set(size_t index, uint8_t value) {
  if (index < 1 || index > entries_.size()) {
    throw std::logic_error("palette entry " + std::to_string(index) + " outside a palette of " +
                           std::to_string(entries_.size()));
  }
  entries_[index - 1] = value;
}

}  // namespace tv

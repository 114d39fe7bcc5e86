/*
 * Keeps one errno value per thread, so only the thread that noted a failure can take its text.
 */
#include "platform/dos/system_failure.h"

#include <cstring>

namespace dos {
namespace {

thread_local int lastFailure = 0;

}  // namespace

void NoteSystemFailure(int error) { lastFailure = error; }

std::optional<std::string> TakeSystemFailure() {
  if (lastFailure == 0) return std::nullopt;
  const int error = lastFailure;
  lastFailure = 0;
  return std::string(std::strerror(error));
}

}  // namespace dos

// The reason the system gave for the last file operation that failed ("Permission denied",
// "No space left on device"), kept for the programs that report a failure in a line of their
// own, where a DOS error number alone does not tell the user what to mend. Taken once.
#pragma once

#include <optional>
#include <string>

namespace dos {

// Records `error` (an errno value) as the last failure; 0 forgets it.
void NoteSystemFailure(int error);
// The last failure's text, forgotten once taken; none when nothing failed since.
std::optional<std::string> TakeSystemFailure();

}  // namespace dos

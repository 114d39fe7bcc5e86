// Whole-file writes that never leave half a file, through the module's own replace-file
// helper (WriteWholeFile): the bytes go to a temporary file beside the target, which is
// flushed and renamed over it; a failure removes the temporary and leaves the previous file
// exactly as it was, and a temporary left by a killed write is removed by the next one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj::suite {

// Writes `bytes` as the whole content of `file`. An existing file keeps its permissions, but a
// read-only one is not replaced (as DOS refuses); a new one gets the usual ones (0666 less
// the umask). The result is the reason of a failure, or none when the file was written.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace brolaj::suite

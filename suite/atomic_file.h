// Whole-file writes that never leave half a file: the bytes go to a temporary file in the
// same directory, which is flushed to disk and then renamed over the target. A failure at
// any step removes the temporary file and leaves the previous file exactly as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj::suite {

// Writes `bytes` as the whole content of `file`. An existing file keeps its permissions; a
// new one gets the usual ones (0666 less the umask). The result is the reason of a failure,
// or none when the file was written.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace brolaj::suite

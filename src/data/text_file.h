// The suite's text files: lines ended by CR LF (LF alone is read too), at most 255
// characters a line (the rest of a longer line is skipped, as a string of 255 reads it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

constexpr size_t kTextLineMax = 255;

// The lines of `bytes`; a last line without its line end counts.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// The lines joined, each ended by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The lines of a file, or none when it cannot be read.
std::optional<std::vector<std::string>> ReadTextFile(const std::string& fileName);

}  // namespace brolaj

// Reading the suite's files for the dump commands: the start of a file, at most a given
// number of bytes, with the whole file's size, so that a huge file costs nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brolaj::suite {

// Fills `bytes` with at most `maxBytes` bytes from the start of `file` and `size` with the
// file's size. The result is the reason of a failure, or none.
std::optional<std::string> ReadFileStart(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                                         uint64_t& size);

}  // namespace brolaj::suite

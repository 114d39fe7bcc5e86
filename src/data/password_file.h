// "Driver.dat" in the suite root: the suite's access password, one signed 32-bit
// little-endian record per character, scrambled reversibly (the suite's program that writes
// the file reads it back the same way, so it cannot be a one-way hash).
// Scrambling: the character c (CP437 code 1 to 255) at position i (from 0) is stored as
//   (c + 1) * 40503 + (i + 1) * 7919
// so equal characters give different records. A record that does not unscramble to such a
// character, a length that is not a multiple of 4, or more than 255 records (a password is a
// short string) means the file holds no valid password.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

constexpr const char* kPasswordFile = "Driver.dat";
constexpr size_t kPasswordMax = 255;

// The records for `password` (at most kPasswordMax characters, none of them NUL).
std::string ScramblePassword(std::string_view password);

// The password the records hold; none when they hold no valid password.
std::optional<std::string> UnscramblePassword(std::string_view records);

// The password of `suiteRoot`'s "Driver.dat" (a DOS name ending in a backslash, or empty for
// the current directory), read afresh: empty when the file is missing or empty, none when it
// cannot be read or holds no valid password.
std::optional<std::string> ReadExpectedPassword(const std::string& suiteRoot);

}  // namespace brolaj

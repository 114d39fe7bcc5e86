// "Bypass.dat" in the suite root: the text that opens the module without the password, kept
// only as one line holding its Argon2id hash in libsodium's string form ("$argon2id$v=19$m=
// ...,t=...,p=...$salt$hash"), ended by CR LF. Without the file there is no bypass; a damaged
// file, or a hash whose cost is beyond what the module ever writes, opens nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brolaj {

constexpr const char* kBypassFile = "Bypass.dat";

// The cost of the hashes the module writes (libsodium's interactive limits).
struct HashCost {
  uint64_t opsLimit;
  size_t memLimit;  // bytes
};
HashCost InteractiveHashCost();
// The cheapest cost libsodium allows; for tests.
HashCost MinimalHashCost();

// The file's line for `text` (not empty): the hash and CR LF; none when hashing fails.
std::optional<std::string> BypassFileLine(const std::string& text, HashCost cost);

// True when `fileBytes` (the whole file) is one hash line that `text` matches.
bool BypassMatches(const std::string& fileBytes, const std::string& text);

// True when `suiteRoot`'s "Bypass.dat" (a DOS name ending in a backslash, or empty for the
// current directory) exists and `text` matches it.
bool BypassOpens(const std::string& suiteRoot, const std::string& text);

}  // namespace brolaj

#include "data/bypass_file.h"

#include <sodium.h>

#include <string_view>

#include "platform/dos/attribute_wait.h"
#include "platform/dos/file.h"

namespace brolaj {

namespace {

// The most a hash may ask for before it is verified: a hostile file must not make the
// module allocate gigabytes or spin for minutes.
constexpr uint64_t kMaxOpsLimit = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr uint64_t kMaxMemKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
constexpr uint64_t kMaxParallelism = 1;

bool SodiumReady() { return sodium_init() >= 0; }

// Reads a decimal number of at most 12 digits at `at`, then expects `after`.
bool TakeNumber(std::string_view& at, std::string_view after, uint64_t& value) {
  value = 0;
  size_t digits = 0;
  while (digits < at.size() && at[digits] >= '0' && at[digits] <= '9') {
    if (digits == 12) return false;
    value = value * 10 + uint64_t(at[digits] - '0');
    ++digits;
  }
  if (digits == 0 || at.substr(digits, after.size()) != after) return false;
  at.remove_prefix(digits + after.size());
  return true;
}

// True when the hash is an Argon2id string whose cost stays within the limits above.
bool CostAcceptable(std::string_view hash) {
  constexpr std::string_view kPrefix = "$argon2id$v=19$m=";
  if (hash.substr(0, kPrefix.size()) != kPrefix) return false;
  hash.remove_prefix(kPrefix.size());
  uint64_t mem = 0, ops = 0, parallelism = 0;
  return TakeNumber(hash, ",t=", mem) && TakeNumber(hash, ",p=", ops) && TakeNumber(hash, "$", parallelism) &&
         mem <= kMaxMemKiB && ops <= kMaxOpsLimit && parallelism <= kMaxParallelism;
}

}  // namespace

HashCost InteractiveHashCost() { return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE}; }
HashCost MinimalHashCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::optional<std::string> BypassFileLine(const std::string& text, HashCost cost) {
  if (text.empty() || !SodiumReady()) return std::nullopt;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, text.data(), text.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(hash) + "\r\n";
}

bool BypassMatches(const std::string& fileBytes, const std::string& text) {
  if (text.empty() || !SodiumReady()) return false;
  std::string_view line = fileBytes;
  if (line.ends_with("\r\n"))
    line.remove_suffix(2);
  else if (line.ends_with('\n'))
    line.remove_suffix(1);
  // One line of printable characters that fits libsodium's buffer, NUL-terminated there.
  if (line.empty() || line.size() >= crypto_pwhash_STRBYTES) return false;
  for (const char c : line)
    if (c < 0x21 || c > 0x7E) return false;
  if (!CostAcceptable(line)) return false;
  char hash[crypto_pwhash_STRBYTES] = {};
  line.copy(hash, line.size());
  return crypto_pwhash_str_verify(hash, text.data(), text.size()) == 0;
}

bool BypassOpens(const std::string& suiteRoot, const std::string& text) {
  const std::string name = suiteRoot + kBypassFile;
  dos::WaitForAttributes(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return false;
  // A longer file cannot be one hash line: read one byte more than a line can hold.
  std::string bytes(crypto_pwhash_STRBYTES + 2, '\0');
  size_t got = 0;
  const bool read = file.Read(bytes.data(), bytes.size(), got) == dos::kOk;
  file.Close();
  bytes.resize(got);
  return read && got < crypto_pwhash_STRBYTES + 2 && BypassMatches(bytes, text);
}

}  // namespace brolaj

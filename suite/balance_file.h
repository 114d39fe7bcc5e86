// Balance files ("CSimplu.dat", "CIntrusi.dat") as whole files: one AccountCollection object
// on an object stream, nothing before it. Reading checks everything and names what is wrong;
// writing goes through a temporary file, so a failed write keeps the previous file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "balance/balance_account.h"

namespace brolaj::suite {

struct BalanceFile {
  std::unique_ptr<AccountCollection> balance;  // none when the file cannot be read
  std::string error;                           // why, naming the file
  uint64_t trailingBytes = 0;                  // bytes after the collection, not part of it
};

BalanceFile ReadBalanceFile(const std::filesystem::path& file, streams::TypeRegistry& registry = streams::Registry());

// The bytes of the file that holds `balance`.
std::string EncodeBalance(const AccountCollection& balance, streams::TypeRegistry& registry = streams::Registry());

// The reason of a failure, or none when the file was written.
std::optional<std::string> WriteBalanceFile(const std::filesystem::path& file, const AccountCollection& balance,
                                            streams::TypeRegistry& registry = streams::Registry());

}  // namespace brolaj::suite

// Reading a balance file from its bytes in one pass, straight into the in-memory form: the
// accounts of each collection in one array, every name a view into the bytes, which the
// collections keep. This is how a firm's balance is loaded: the object stream reads it field
// by field and account by account, many times slower.
//
// Only a well-formed balance is read here: a collection (60002) of accounts (60003) whose
// analytics are such collections, nested no deeper than the object stream allows, every
// count within the bytes left and every amount a finite number. Anything else gives none, and
// the object stream reads the bytes instead: it builds the same balance where the file is
// one, and gives the stream status that names the fault where it is not.
#pragma once

#include <memory>
#include <string_view>

#include "balance/balance_account.h"

namespace brolaj {

// The balance that `bytes` hold (bytes after it are not looked at), or none. `owner` keeps
// `bytes` alive; every collection of the result shares it. Read this way only while
// `registry` reads 60002 and 60003 as the balance types.
std::unique_ptr<AccountCollection> ReadBalance(std::shared_ptr<const void> owner, std::string_view bytes,
                                               const streams::TypeRegistry& registry = streams::Registry());

}  // namespace brolaj

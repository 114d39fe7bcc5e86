// Reading a balance file in one pass, straight into the in-memory form: the file in pieces of
// a buffer that stays in the processor's cache, the accounts of each collection in one array
// and the names beside them, all drawn from one arena that the balance's collections share.
// This is how a firm's balance is loaded; the object stream reads it field by field and
// account by account, many times slower.
//
// Only a well-formed balance is read here: a collection (60002) of accounts (60003) whose
// analytics are such collections, nested no deeper than the object stream allows, every
// count within the bytes left and every amount a finite number. Anything else gives none,
// and the object stream reads the file instead: it builds the same balance where the file is
// one, and gives the stream status that names the fault where it is not.
#pragma once

#include <memory>
#include <string_view>

#include "balance/balance_account.h"
#include "platform/dos/file.h"

namespace brolaj {

// Whether `registry` reads 60002 and 60003 as the balance types, as this reader assumes.
bool ReadsBalances(const streams::TypeRegistry& registry);

// The balance at the start of `bytes` (bytes after it are not looked at), or none. Read this
// way only while `registry` reads 60002 and 60003 as the balance types.
std::unique_ptr<AccountCollection> ReadBalance(std::string_view bytes,
                                               const streams::TypeRegistry& registry = streams::Registry());

// The same from an open file, from its start; none also when reading the file fails.
std::unique_ptr<AccountCollection> ReadBalance(dos::File& file,
                                               const streams::TypeRegistry& registry = streams::Registry());

}  // namespace brolaj

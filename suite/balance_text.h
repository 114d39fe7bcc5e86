// The readable form of a balance file, in which tests and people write and read balances.
// UTF-8 text, one account a line, ten fields separated by single tabs: the dotted key
// ("401", "401.12", "401.12.3"), the name (empty = no name), Side, Kind, then the six amounts.
//
// Reading is strict, because a balance written from a wrong text would be summed silently:
// a key is one to 16 account numbers (0 to 65535, no sign, no leading zero) and a parent's
// line comes before its analytics; a key may occur once; Side and Kind are whole numbers 0 to
// 65535; amounts are decimal numbers, read to the nearest 80-bit value (subnormals included);
// a name must have a code page 437 form of at most 255 bytes (letters that CP437 lacks, such
// as ș and ț, become their base letters). Lines may end in CR LF; empty lines are skipped,
// and a UTF-8 byte order mark at the start is ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "balance/balance_account.h"
#include "platform/streams/stream.h"

namespace brolaj::suite {

// Levels of a key: each level of analytics nests two objects in the file (a collection and
// an account), and the object stream reads no deeper than its nesting bound.
constexpr int kMaxKeyLevels = streams::kMaxObjectNesting / 2;

// Accounts under one parent (or at the top): a collection stores its count in 16 signed bits.
constexpr int kMaxAccountsPerLevel = 32767;

struct ParsedBalance {
  // Every account inserted into collections made by NewAccountCollection, so each level is
  // in ascending number order whatever the order of the lines; none when a line is malformed.
  std::unique_ptr<AccountCollection> balance;
  int line = 0;       // the first malformed line, counted from 1
  std::string error;  // what is wrong with it
};

ParsedBalance ParseBalanceText(std::string_view text);

// The accounts depth first, in the order the collections hold them, every analytic collection
// that exists included whatever the Kind. Amounts in the shortest decimal form that reads back
// to the same 80-bit value.
std::string PrintBalanceText(const AccountCollection& balance);

}  // namespace brolaj::suite

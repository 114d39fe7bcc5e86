// The automatic accounts of "AutoCont.dat" in the working directory: the accounts that the
// suite's modules post to on their own (closing, VAT, synthetic accounts of partners, ...).
// The file is 40 records of 42 bytes, each a Title (ShortStr of 20, 21 bytes) and an Account
// (ShortStr of 20, 21 bytes), in the order of the table in auto_accounts.cpp. Records are kept
// as the file holds them, so that other modules' bytes are written back unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brolaj {

constexpr size_t kAutoAccountTextMax = 20;
constexpr size_t kAutoAccountRecordSize = 2 * (kAutoAccountTextMax + 1);
static_assert(kAutoAccountRecordSize == 42);
constexpr size_t kAutoAccountCount = 40;

using AutoAccountRecord = std::array<uint8_t, kAutoAccountRecordSize>;

// The table, entry 1 at index 0; the defaults until LoadAutoAccounts reads the file.
extern std::array<AutoAccountRecord, kAutoAccountCount> AutoAccounts;

// The default entries.
std::array<AutoAccountRecord, kAutoAccountCount> DefaultAutoAccounts();

// Reads "AutoCont.dat" in file order. A record for a transfer entry (34, 36, 38) whose
// account begins with "37" (a merchandise account) is not taken: the entry keeps its value.
// A missing file is created from the table; one that cannot be opened is left alone, with
// three beeps. A short file (37 records or fewer) is completed: its records are kept, the
// entries it lacks get the table's values, and the file as it was is kept as "AutoCont.bak".
void LoadAutoAccounts();

// Writes the table to "AutoCont.dat" in one step (the old file stays whole when that fails);
// three beeps when it cannot be written.
void WriteAutoAccounts();

}  // namespace brolaj

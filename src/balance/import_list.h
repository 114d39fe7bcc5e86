// The import list: up to ten names of intruder data files that the suite's balance-building
// modules take into the balance with intruders; this module only edits it. In memory a block
// of 510 bytes, 10 entries of 51 (a length byte 0..50 and the CP437 name); in "CeImport.dat"
// in the data directory one name a line, the entries up to the first empty one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace brolaj {

constexpr int kImportEntries = 10;
constexpr size_t kImportNameMax = 50;
constexpr size_t kImportEntrySize = kImportNameMax + 1;
constexpr size_t kImportListSize = kImportEntries * kImportEntrySize;
static_assert(kImportListSize == 510);

constexpr const char* kImportListFile = "CeImport.dat";

using ImportListBlock = std::array<uint8_t, kImportListSize>;

// The module's list, the import dialog's data record.
extern ImportListBlock ImportList;

// Entry `index` (0 to 9) of `list`; a length byte beyond 50 reads as 50.
std::string ImportEntry(const ImportListBlock& list, int index);
// The name must fit its 50 characters (a longer one is a programming error).
void SetImportEntry(ImportListBlock& list, int index, std::string_view name);

struct ImportListRead {
  enum class Status {
    kRead,        // the list holds the file's lines
    kMissing,     // no file: an empty list
    kUnreadable,  // the file cannot be read
    kDamaged,     // not a list of names as the suite writes it (see `problem`)
  };
  Status status = Status::kRead;
  dos::DosError error = dos::kOk;
  std::string problem;  // what is wrong with a damaged file, in Romanian
};

// Empties `list` and fills it from the file: its first ten lines, empty ones included, so
// that no name after a gap is lost. A damaged file (a NUL byte, a line of more than 50
// characters, a name on an eleventh line or further) leaves the list empty: cutting or
// dropping a name would rewrite the file with another one.
ImportListRead ReadImportList(const std::string& fileName, ImportListBlock& list);

// The file's bytes: the names in their order without the empty entries, each ended by CR LF.
std::string EncodeImportList(const ImportListBlock& list);

}  // namespace brolaj

// Consolidation sets: which firms form a group and which balance of each is read. A set is
// kept in a ".BRL" file of FirmEntry records and nothing else: the title entry, then the
// firms up to (not including) the first one with an empty Path, so 1 to 11 records.
//
// FirmEntry (78 bytes): Path (76: length byte 0..75, then the CP437 text; the bytes after the
// text are not significant and are kept as they stand), Intruders (2: 16-bit word, 1 = the
// firm's balance with intruders is read). Entry 0 is the title entry: the set's name and a
// flag that is stored and used nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace brolaj {

constexpr size_t kFirmPathMax = 75;
constexpr size_t kFirmPathOffset = 0;
constexpr size_t kFirmIntrudersOffset = kFirmPathOffset + kFirmPathMax + 1;
constexpr size_t kFirmEntrySize = kFirmIntrudersOffset + 2;  // path (76), intruders (2)
static_assert(kFirmEntrySize == 78);

constexpr int kMaxFirms = 10;
constexpr int kFirmTableEntries = kMaxFirms + 1;  // the title entry and ten firms
constexpr size_t kFirmTableSize = kFirmTableEntries * kFirmEntrySize;
static_assert(kFirmTableSize == 858);

// One record of a set, in memory as in the file.
class FirmEntry {
 public:
  // The text of Path; a length byte beyond 75 (a damaged record) reads as 75 characters.
  std::string Path() const;
  // Replaces Path; the text must fit its 75 characters (a longer one is a programming error).
  void SetPath(std::string_view path);
  bool Empty() const { return bytes[kFirmPathOffset] == 0; }
  // Whether the length byte lies within the field.
  bool PathLengthValid() const { return bytes[kFirmPathOffset] <= kFirmPathMax; }
  uint16_t Intruders() const;
  void SetIntruders(uint16_t value);

  std::array<uint8_t, kFirmEntrySize> bytes{};
};

// The set being described or run: entry 0 is the title, entries 1 to 10 the firms.
class FirmTable {
 public:
  FirmEntry& operator[](int index) { return entries_.at(size_t(index)); }
  const FirmEntry& operator[](int index) const { return entries_.at(size_t(index)); }
  // Every entry back to zero bytes.
  void Clear();
  // The number of firms a run takes: those before the first empty Path.
  int FirmCount() const;
  // Closes the gaps between firms, keeping their order, so that every firm typed stands
  // before the first empty entry.
  void CloseGaps();

  // The 858 bytes of the 11 records in file order (the describe dialog's data record).
  std::array<uint8_t, kFirmTableSize> Bytes() const;
  void SetBytes(std::span<const uint8_t> bytes);  // exactly 858 bytes

 private:
  std::array<FirmEntry, kFirmTableEntries> entries_{};
};

// The table of the module, kept between commands.
extern FirmTable CurrentFirmTable;

// The bytes of the set file that holds `table`: the title record, then the firms up to the
// first empty one. Callers close the table's gaps first so that no firm is left out.
std::string EncodeSetFile(const FirmTable& table);

// How ReadSetFile treats a record that cannot be read (see below).
enum class SetReadForm {
  kDescribe,  // the describe command: a bad record stops the reading, the set is not edited
  kBalance,   // the balance report: a bad record empties that entry and the reading goes on
};

enum class SetFileStatus {
  kRead,        // the table holds the file
  kMissing,     // there is no such file (a new set)
  kUnreadable,  // the file exists but cannot be opened or read (`error` says why)
  kDamaged,     // the file is not a set file as the suite writes them (see the fields)
};

struct SetFileRead {
  SetFileStatus status = SetFileStatus::kRead;
  dos::DosError error = dos::kOk;  // the DOS error of kMissing and kUnreadable
  int64_t records = 0;             // whole 78-byte records in the file
  int64_t trailingBytes = 0;       // bytes of an incomplete last record
  // Entries whose record was incomplete or whose length byte exceeds 75, in order; the
  // balance form leaves their Path empty.
  std::vector<int> damagedEntries;
  // Records after the tenth firm, which are not read.
  int64_t extraRecords = 0;

  bool Ok() const { return status == SetFileStatus::kRead; }
  // A short Romanian description of what is wrong with the file, for the module's messages.
  std::string Problem() const;
};

// Empties `table` and fills it from the set file `fileName` (a DOS name): record 0 into the
// title entry, then the firm records that follow, at most ten, all of them, so a gap left by
// another program keeps the firms after it. A file that does not open is kMissing or
// kUnreadable and leaves the table empty. The describe form stops at the first bad record;
// the balance form empties that entry's Path and goes on. Either way the file's size (a
// multiple of 78 up to 858 bytes) and every length byte are checked, and any fault makes the
// result kDamaged.
SetFileRead ReadSetFile(const std::string& fileName, SetReadForm form, FirmTable& table);

// The same on a file already read: `head` is its first bytes (858 or all of them, if fewer),
// `size` the file's size.
SetFileRead DecodeSetFile(std::span<const uint8_t> head, int64_t size, SetReadForm form, FirmTable& table);

// The set file chosen last, kept between commands. The chosen name is kept whole and with
// its own spelling: both commands open exactly `fileName`.
struct CurrentSetFile {
  std::string fileName;   // the whole name as chosen (CP437)
  std::string name;       // directory and base name, without the extension
  std::string directory;  // up to and including the last \ or /; empty for a bare name
  std::string baseName;
  std::string extension;  // with its dot, in capitals; empty when the name has none
};

extern CurrentSetFile CurrentSet;

// `fileName` split into the parts above.
CurrentSetFile SplitSetFileName(std::string_view fileName);

// Whether the extension is ".BRL" (in any case as chosen).
bool HasSetExtension(const CurrentSetFile& set);

}  // namespace brolaj

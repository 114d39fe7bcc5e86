/*
 * Converts a set of firms between fixed 78-byte records, the table in memory and the set file.
 * Record 0 is the title and the firms follow it; the first empty firm ends the list for counting
 * and encoding. ReadSetFile fetches at most one table's worth of bytes and hands them, with the
 * true file size, to DecodeSetFile, which fills the table and records the damage that Problem
 * later puts into words.
 */
#include "balance/consolidation_set.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "platform/text/short_str.h"

namespace brolaj {

FirmTable CurrentFirmTable;
CurrentSetFile CurrentSet;

std::string FirmEntry::Path() const {
  // The length byte may come from a file and exceed 75; the limit keeps the copy inside the path
  // field.
  const size_t length = std::min<size_t>(bytes[kFirmPathOffset], kFirmPathMax);
  return std::string(reinterpret_cast<const char*>(bytes.data()) + kFirmPathOffset + 1, length);
}

// Bytes behind a shorter new path keep their old values; Path stops at the length byte and does
// not show them.
void FirmEntry::SetPath(std::string_view path) {
  if (path.size() > kFirmPathMax) throw std::logic_error("a firm path holds at most 75 characters");
  bytes[kFirmPathOffset] = uint8_t(path.size());
  std::copy(path.begin(), path.end(), bytes.begin() + kFirmPathOffset + 1);
}

uint16_t FirmEntry::Intruders() const { return text::DecodeU16(bytes.data() + kFirmIntrudersOffset); }

void FirmEntry::SetIntruders(uint16_t value) { text::EncodeU16(bytes.data() + kFirmIntrudersOffset, value); }

void FirmTable::Clear() { entries_.fill(FirmEntry{}); }

// Firms behind a gap are not counted: with entries 1 and 3 filled and 2 empty the result is 1.
int FirmTable::FirmCount() const {
  int count = 0;
  while (count < kMaxFirms && !entries_[size_t(count) + 1].Empty()) ++count;
  return count;
}

void FirmTable::CloseGaps() {
  auto firms = entries_.begin() + 1;
  // The stable partition keeps the firms in their order and leaves the title, entry 0, in place.
  // The entries behind them are then blanked, as a partition promises nothing useful about
  // leftover bytes in empty ones.
  auto end = std::stable_partition(firms, entries_.end(), [](const FirmEntry& e) { return !e.Empty(); });
  std::fill(end, entries_.end(), FirmEntry{});
}

std::array<uint8_t, kFirmTableSize> FirmTable::Bytes() const {
  std::array<uint8_t, kFirmTableSize> out{};
  for (size_t i = 0; i < entries_.size(); ++i)
    std::copy(entries_[i].bytes.begin(), entries_[i].bytes.end(), out.begin() + i * kFirmEntrySize);
  return out;
}

// Takes exactly the layout Bytes gives, entry i starting at i * 78; any other size throws before
// the table changes.
void FirmTable::SetBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() != kFirmTableSize) throw std::logic_error("a firm table is 858 bytes");
  for (size_t i = 0; i < entries_.size(); ++i)
    std::copy_n(bytes.begin() + i * kFirmEntrySize, kFirmEntrySize, entries_[i].bytes.begin());
}

// Writes the title even when there is no firm; two firms give 3 * 78 = 234 bytes. Run CloseGaps
// first if the table may have gaps, since firms behind one are not written.
std::string EncodeSetFile(const FirmTable& table) {
  std::string out;
  auto append = [&out](const FirmEntry& e) { out.append(e.bytes.begin(), e.bytes.end()); };
  append(table[0]);
  for (int k = 1; k <= kMaxFirms && !table[k].Empty(); ++k) append(table[k]);
  return out;
}

std::string SetFileRead::Problem() const {
  switch (status) {
    case SetFileStatus::kRead: return "";
    case SetFileStatus::kMissing: return "nu exista";
    case SetFileStatus::kUnreadable: return "nu poate fi citit (eroare DOS " + std::to_string(error) + ")";
    case SetFileStatus::kDamaged: break;
  }
  // A file of 0 bytes arrives here as damaged because decoding expects at least the title record.
  if (records == 0 && trailingBytes == 0) return "este gol";
  std::string problem;
  auto add = [&problem](const std::string& part) { problem += (problem.empty() ? "" : ", ") + part; };
  // Rebuilds the file size: 2 records and 44 trailing bytes give 200.
  if (trailingBytes != 0) add("are " + std::to_string(records * 78 + trailingBytes) + " octeti, nu un multiplu de 78");
  for (int entry : damagedEntries) {
    if (entry >= records) continue;  // the incomplete record, told by the size
    const std::string who = entry == 0 ? std::string("titlul") : "firma " + std::to_string(entry);
    add(who + " are un nume de peste 75 de caractere");
  }
  if (extraRecords != 0) add("are " + std::to_string(records) + " inregistrari, mai mult de 11");
  return problem;
}

SetFileRead ReadSetFile(const std::string& fileName, SetReadForm form, FirmTable& table) {
  // Cleared before opening, so a failed read leaves an empty table and not the previous set.
  table.Clear();
  SetFileRead read;
  dos::File file;
  if (dos::DosError e = file.Open(fileName, dos::OpenMode::kRead); e != dos::kOk) {
    read.status = e == dos::kFileNotFound ? SetFileStatus::kMissing : SetFileStatus::kUnreadable;
    read.error = e;
    return read;
  }
  int64_t size = 0;
  std::array<uint8_t, kFirmTableSize> bytes{};
  size_t got = 0;
  dos::DosError e = file.Size(size);
  // Reads no more than the 858 bytes the table holds; a longer file is still noticed because its
  // full size goes to DecodeSetFile.
  if (e == dos::kOk) e = file.Read(bytes.data(), std::min<size_t>(bytes.size(), size_t(size)), got);
  file.Close();
  if (e != dos::kOk) {
    read.status = SetFileStatus::kUnreadable;
    read.error = e;
    return read;
  }
  return DecodeSetFile(std::span<const uint8_t>(bytes.data(), got), size, form, table);
}

// Takes the file's size apart from its first bytes, so records beyond the table can be counted
// without being read. For 200 bytes it finds 2 whole records and 44 bytes over, tries 3 entries,
// and marks entry 2 as damaged because it would need 234 bytes.
SetFileRead DecodeSetFile(std::span<const uint8_t> head, int64_t size, SetReadForm form, FirmTable& table) {
  table.Clear();
  SetFileRead read;
  read.records = size / int64_t(kFirmEntrySize);
  read.trailingBytes = size % int64_t(kFirmEntrySize);
  read.extraRecords = std::max<int64_t>(read.records - kFirmTableEntries, 0);

  // The entries a reader that goes on to the end of the file or the tenth firm meets: every
  // whole record, and an incomplete one after them, which fails to read.
  const int64_t partial = read.trailingBytes != 0 ? 1 : 0;
  // An empty file fails on the title record.
  const int entries = int(std::clamp<int64_t>(read.records + partial, 1, kFirmTableEntries));
  for (int k = 0; k < entries; ++k) {
    const size_t start = size_t(k) * kFirmEntrySize;
    const bool whole = start + kFirmEntrySize <= head.size();
    FirmEntry entry;
    if (whole) std::copy_n(head.begin() + start, kFirmEntrySize, entry.bytes.begin());
    if (!whole || !entry.PathLengthValid()) {
      read.damagedEntries.push_back(k);
      // The describing form stops at the first damaged entry and leaves it and the later ones
      // blank. Otherwise the damaged entry is stored with path length 0 and reading goes on, so
      // several can be listed.
      if (form == SetReadForm::kDescribe) break;
      entry.bytes[kFirmPathOffset] = 0;
    }
    table[k] = entry;
  }
  if (!read.damagedEntries.empty() || read.trailingBytes != 0 || read.extraRecords != 0)
    read.status = SetFileStatus::kDamaged;
  return read;
}

// Splits "C:\DATE\luna.brl" into directory "C:\DATE\", base name "luna" and extension ".BRL"; name
// becomes "C:\DATE\luna", without extension.
CurrentSetFile SplitSetFileName(std::string_view fileName) {
  CurrentSetFile set;
  set.fileName = std::string(fileName);
  const size_t slash = fileName.find_last_of("\\/");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  set.directory = std::string(fileName.substr(0, nameStart));
  const std::string_view base = fileName.substr(nameStart);
  // Searched only after the last slash, so a full stop in a directory name starts no extension.
  // When there is none, substr takes the whole base name and the extension stays empty.
  const size_t dot = base.rfind('.');
  set.baseName = std::string(base.substr(0, dot));
  if (dot != std::string_view::npos) {
    set.extension = std::string(base.substr(dot));
    for (char& c : set.extension)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  set.name = set.directory + set.baseName;
  return set;
}

// Relies on SplitSetFileName having put the extension in capitals; a set filled in otherwise must
// do the same.
bool HasSetExtension(const CurrentSetFile& set) { return set.extension == ".BRL"; }

}  // namespace brolaj

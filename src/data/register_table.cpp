/*
 * Opens registers through their index and also offers a way to read them without it. OpenDataFile
 * does the general opening and reports failures, and the functions taking a kind supply the base
 * name and the common layout. For a register held elsewhere, IndexMarkedInUse looks only at the
 * index header, and FindByReading scans the data file from its start. Both open their file for
 * reading only.
 */
#include "data/register_table.h"

#include <algorithm>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

// With 251-byte records one read asks for 257,024 bytes.
constexpr int kRecordsPerRead = 1024;

const RecordLayout& RegisterLayout() {
  // Built once, on first use, as "w/x249": the 2-byte code and the other 249 bytes. The result of
  // Parse is used unchecked, so the constants must form a valid description.
  static const RecordLayout layout = [] {
    std::string error;
    return *RecordLayout::Parse(std::string(kRegisterStructure) + "/x" + std::to_string(kRegisterRecordSize - 2),
                                kRegisterKey, error);
  }();
  return layout;
}

// The size starts at -1, so a file that cannot be opened does not count as empty.
bool IsEmptyFile(const std::string& name) {
  dos::File file;
  int64_t size = -1;
  if (file.Open(name, dos::OpenMode::kRead) == dos::kOk) file.Size(size);
  file.Close();
  return size == 0;
}

}  // namespace

std::unique_ptr<IndexedFile> OpenDataFile(const std::string& base, std::string_view structSpec, std::string_view keySpec,
                                          int recordSize, int fixedSize) {
  const std::string dataName = base + ".dat";
  const std::string indexName = base + ".ndx";
  // An empty data file has no records for an old index to describe, so the index is erased before
  // the opening, which then builds it anew.
  if (IsEmptyFile(dataName)) EraseFile(indexName);
  // `fixedSize` must be the bytes that `structSpec` takes in the record, so that the opaque field
  // fills exactly the rest: 251 - 2 gives "/x249".
  const std::string structure = std::string(structSpec) + "/x" + std::to_string(recordSize - fixedSize);
  auto file = OpenIndexedFile(dataName, indexName, recordSize, structure, keySpec);
  if (!file) {
    MessageBox("Nu pot deschide fisierul " + base + "...", mfError | mfOKButton);
    return nullptr;
  }
  if (!file->Opened()) {
    std::string text = "Eroare la deschiderea fisierului " + base + "...";
    if (!file->OpenFailure().empty()) text += "\r" + file->OpenFailure();
    MessageBox(text, mfError | mfOKButton);
    return nullptr;
  }
  return file;
}

std::string RegisterBase(int kind) {
  switch (kind) {
    case kWarehouses: return "Gestiuni";
    case kWorks: return "Lucrari";
    case kAdvanceSettlements: return "AvDecont";
    default: return "Furn";
  }
}

std::unique_ptr<IndexedFile> OpenRegister(int kind) {
  // The 2 is the size of the structure's only described field, a "w".
  return OpenDataFile(RegisterBase(kind), kRegisterStructure, kRegisterKey, kRegisterRecordSize, 2);
}

// Destroying the object does the closing, so the merge and compaction happen during this call.
void CloseRegister(std::unique_ptr<IndexedFile>& file) { file.reset(); }

bool IndexMarkedInUse(const std::string& indexName) {
  dos::File index;
  if (index.Open(indexName, dos::OpenMode::kRead) != dos::kOk) return false;
  uint8_t head[3] = {};
  size_t got = 0;
  // A file too short for these three bytes, or starting with another type id, counts as not
  // marked.
  if (index.Read(head, sizeof head, got) != dos::kOk || got != sizeof head ||
      text::DecodeU16(head) != kIndexEntryId)
    return false;
  // The mark is the last byte of the header entry, after the key of its length.
  const size_t keyLength = head[2];
  // RecNo (4 bytes) and the mark. With a 2-byte key the seek goes to byte 5 and the mark is byte
  // 9, the last of a 10-byte entry.
  uint8_t tail[5] = {};
  if (index.Seek(int64_t(3 + keyLength)) != dos::kOk || index.Read(tail, sizeof tail, got) != dos::kOk ||
      got != sizeof tail)
    return false;
  return tail[4] != 0;
}

bool RegisterIndexInUse(int kind) { return IndexMarkedInUse(RegisterBase(kind) + ".ndx"); }

std::optional<std::string> FindByReading(const std::string& dataName, int recordSize, const RecordLayout& layout,
                                         std::string_view record) {
  dos::File data;
  if (data.Open(dataName, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  const std::string key = layout.BuildKey(record);
  // A whole number of records, so after a full read the next one starts on a record boundary
  // again.
  std::string chunk(size_t(recordSize) * kRecordsPerRead, '\0');
  for (;;) {
    size_t got = 0;
    if (data.Read(chunk.data(), chunk.size(), got) != dos::kOk || got < size_t(recordSize)) return std::nullopt;
    // An incomplete record at the end is left out: of 600 bytes, the 251-byte records at 0 and 251
    // are compared and the last 98 bytes ignored.
    for (size_t at = 0; at + size_t(recordSize) <= got; at += size_t(recordSize)) {
      const std::string_view candidate = std::string_view(chunk).substr(at, size_t(recordSize));
      // Without this test a search for an all-zero key would match an empty slot.
      const bool empty = std::all_of(candidate.begin(), candidate.end(), [](char c) { return c == '\0'; });
      if (!empty && layout.BuildKey(candidate) == key) return std::string(candidate);
    }
    // A read shorter than the buffer is taken as the end of the file.
    if (got < chunk.size()) return std::nullopt;
  }
}

std::optional<std::string> FindInRegisterData(int kind, std::string_view record) {
  return FindByReading(RegisterBase(kind) + ".dat", kRegisterRecordSize, RegisterLayout(), record);
}

}  // namespace brolaj

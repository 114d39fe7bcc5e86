/*
 * Moves the import list between its text file and a fixed block of length-prefixed names. Reading
 * keeps a name's line position, empty lines included, while encoding drops the empty entries, so a
 * gap lasts in memory but not past the next write.
 */
#include "balance/import_list.h"

#include <algorithm>
#include <stdexcept>

#include "data/file_access.h"
#include "platform/dos/file.h"

namespace brolaj {

ImportListBlock ImportList{};

std::string ImportEntry(const ImportListBlock& list, int index) {
  // Entry 2 starts at byte 102. The cap below keeps a stray length byte, say 200, from reading
  // into the next entry.
  const uint8_t* entry = list.data() + size_t(index) * kImportEntrySize;
  return std::string(reinterpret_cast<const char*>(entry) + 1, std::min<size_t>(entry[0], kImportNameMax));
}

void SetImportEntry(ImportListBlock& list, int index, std::string_view name) {
  if (name.size() > kImportNameMax) throw std::logic_error("an import entry holds at most 50 characters");
  uint8_t* entry = list.data() + size_t(index) * kImportEntrySize;
  std::fill_n(entry, kImportEntrySize, 0);
  entry[0] = uint8_t(name.size());
  std::copy(name.begin(), name.end(), entry + 1);
}

ImportListRead ReadImportList(const std::string& fileName, ImportListBlock& list) {
  list.fill(0);
  ImportListRead read;
  const auto bytes = ReadWholeFile(fileName);
  if (!bytes) {
    // ReadWholeFile gives no error code here, so a second open fetches one to tell a missing file
    // from an unreadable one.
    dos::File probe;
    read.error = probe.Open(fileName, dos::OpenMode::kRead);
    probe.Close();
    read.status = read.error == dos::kFileNotFound ? ImportListRead::Status::kMissing
                                                   : ImportListRead::Status::kUnreadable;
    return read;
  }
  auto damaged = [&read, &list](std::string problem) {
    // Names from earlier lines may already be in the block; a damaged file must leave none.
    list.fill(0);
    read.status = ImportListRead::Status::kDamaged;
    read.problem = std::move(problem);
    return read;
  };
  if (bytes->find('\0') != std::string::npos) return damaged("contine octeti nuli, nu este un fisier text");
  const std::string_view text = *bytes;
  size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view name = text.substr(start, end - start);
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    start = end + 1;
    if (name.size() > kImportNameMax)
      return damaged("linia " + std::to_string(line) + " are " + std::to_string(name.size()) +
                     " de caractere, mai mult de 50");
    // Blank lines past the tenth are let through; the loop goes on to find a name among them.
    if (line > kImportEntries) {
      if (!name.empty()) return damaged("are mai mult de 10 nume");
      continue;
    }
    SetImportEntry(list, line - 1, name);
  }
  return read;
}

std::string EncodeImportList(const ImportListBlock& list) {
  std::string text;
  for (int k = 0; k < kImportEntries; ++k) {
    const std::string name = ImportEntry(list, k);
    if (!name.empty()) text += name + "\r\n";
  }
  return text;
}

}  // namespace brolaj

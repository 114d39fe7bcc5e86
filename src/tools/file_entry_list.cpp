/*
 * Builds the chooser's entry list from two directory searches: one for the files that match the
 * mask, one for the sub-directories whatever the mask. Each record found becomes a FileEntry and
 * then gets its description, which for estimate and group files means opening the file and reading
 * its header. The parent entry is added after both searches; sorting and the removal of equal
 * names come last. Running out of memory during the searches is noted in the result, so the
 * entries gathered until then are still returned.
 */
#include "tools/file_entry_list.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "platform/dos/file_attributes.h"
#include "platform/dos/find_file.h"
#include "platform/text/short_str.h"

namespace brolaj {
namespace {

// Three full header texts and the two spaces between them make 3 * 40 + 2 = 122 characters, so a
// long description does get cut.
constexpr size_t kDescriptionMax = 95;
// An estimate's or group's header: three strings of 40 characters (length byte + 40 bytes)
// from byte 2 of the file.
constexpr int64_t kHeaderOffset = 2;
constexpr size_t kHeaderTextMax = 40;
constexpr size_t kHeaderSize = 3 * (1 + kHeaderTextMax);

// The packed date and time of "..", made when the directory does not list it: 1 January 1980.
constexpr uint32_t kParentTime = uint32_t(0x0021) << 16;

// `extension` (with its dot) occurs within `within`, ignoring case.
bool ExtensionWithin(std::string_view extension, std::string_view within) {
  // An empty string occurs in any string, so without this test a file with no extension would be
  // opened as an estimate.
  if (extension.empty()) return false;
  // Part of an extension is enough: ".GR" is found at 5 in ".DEV/.GRP". The bound is a sum because
  // a difference would wrap when the extension is the longer string.
  for (size_t i = 0; i + extension.size() <= within.size(); ++i) {
    if (dos::EqualIgnoringCase(within.substr(i, extension.size()), extension)) return true;
  }
  return false;
}

std::string EstimateDescription(std::string_view path) {
  dos::File file;
  if (file.Open(path, dos::OpenMode::kRead) != dos::kOk) return kEstimateUnreadable;
  std::array<uint8_t, kHeaderSize> header{};
  size_t done = 0;
  // The byte count is checked as well as the result: a file shorter than 2 + 123 = 125 bytes is
  // reported as badly formatted.
  const bool read = file.Seek(kHeaderOffset) == dos::kOk && file.Read(header.data(), header.size(), done) == dos::kOk &&
                    done == header.size();
  file.Close();
  if (!read) return kEstimateBadFormat;
  std::string description;
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t* field = header.data() + i * (1 + kHeaderTextMax);
    // A length byte can be as high as 255; the limit keeps the text inside its own field and the
    // last one inside the buffer.
    const size_t length = std::min(size_t(field[0]), kHeaderTextMax);
    if (i > 0) description += ' ';
    description.append(reinterpret_cast<const char*>(field + 1), length);
  }
  return text::CutTo(description, kDescriptionMax);
}

FileEntry FromSearch(const dos::SearchRec& found) {
  FileEntry entry;
  entry.Attr = found.attributes;
  // The date goes into the high word, where FileLine looks for it when it unpacks the value.
  entry.Time = uint32_t(found.date) << 16 | found.time;
  entry.Size = found.size;
  entry.Name = found.name;
  return entry;
}

// An empty string counts as a root too, so a pattern without a separator gets no ".." entry.
bool IsRoot(std::string_view directory) {
  return directory.find_first_not_of("\\/") == std::string_view::npos;
}

}  // namespace

const char* const kDirectoryHint =
    "...apas\x86 ENTER dac\x86 doresti s\x86 alegi un fisier din acest director ...";
const char* const kParentHint =
    "...apas\x86 ENTER dac\x86 doresti s\x86 alegi un fisier din directorul p\x86rinte (precedent) ...";
const char* const kPaletteFileNote = "Fisier paleta de culori";
const char* const kEstimateUnreadable = "..o fi deviz/grup ?????... ";
const char* const kEstimateBadFormat = "..format incorect...Probabil nu e un deviz/grup...";

int CompareFileEntries(const FileEntry& a, const FileEntry& b) {
  if (a.Name == b.Name) return 0;
  // Both tests for ".." must come before the directory test, or byte order would put it ahead of
  // directories whose names start with a letter.
  if (a.Name == "..") return 1;
  if (b.Name == "..") return -1;
  if (a.IsDirectory() != b.IsDirectory()) return a.IsDirectory() ? 1 : -1;
  return a.Name < b.Name ? -1 : 1;
}

std::string FileDescription(std::string_view path, std::string_view name) {
  const size_t dot = name.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  if (ExtensionWithin(extension, ".DEV/.GRP")) return EstimateDescription(path);
  if (ExtensionWithin(extension, ".SAV")) return kPaletteFileNote;
  return std::string();
}

FileEntryList ReadFileEntries(std::string_view pattern) {
  const size_t separator = pattern.find_last_of("\\/");
  const std::string directory(pattern.substr(0, separator == std::string_view::npos ? 0 : separator + 1));
  FileEntryList list;
  dos::SearchRec found;
  // The directory's own "..", as the search of the sub-directories finds it.
  std::optional<FileEntry> parent;

  try {
    for (dos::DosError e = dos::FindFirst(pattern, dos::kReadOnly | dos::kArchive, found); e == dos::kOk;
         e = dos::FindNext(found)) {
      if (found.attributes & dos::kDirectory) continue;
      FileEntry entry = FromSearch(found);
      entry.Description = FileDescription(directory + found.name, found.name);
      list.Entries.push_back(std::move(entry));
    }
    // The count is taken once the search has ended and before the record is reset, which would
    // lose it.
    list.Unlisted += found.unlistedFiles;
    found = dos::SearchRec();
    for (dos::DosError e = dos::FindFirst(directory + "*.*", dos::kDirectory, found); e == dos::kOk;
         e = dos::FindNext(found)) {
      // A search with the directory attribute also returns ordinary files, which the first search
      // has already dealt with.
      if (!(found.attributes & dos::kDirectory)) continue;
      // The parent is kept aside before the next line drops the names that begin with a dot.
      if (found.name == "..") parent = FromSearch(found);
      if (found.name.starts_with('.')) continue;
      FileEntry entry = FromSearch(found);
      entry.Description = kDirectoryHint;
      list.Entries.push_back(std::move(entry));
    }
    list.Unlisted += found.unlistedDirectories;
  } catch (const std::bad_alloc&) {
    list.OutOfMemory = true;
  }

  if (!IsRoot(directory)) {
    // A separate try lets ".." be added even when the searches ran out of memory.
    try {
      if (!parent) {
        parent.emplace();
        parent->Name = "..";
        parent->Attr = dos::kDirectory;
        parent->Time = kParentTime;
      }
      parent->Description = kParentHint;
      list.Entries.push_back(std::move(*parent));
    } catch (const std::bad_alloc&) {
      list.OutOfMemory = true;
    }
  }

  std::sort(list.Entries.begin(), list.Entries.end(),
            [](const FileEntry& a, const FileEntry& b) { return CompareFileEntries(a, b) < 0; });
  // unique removes only neighbours, so it has to follow the sort.
  list.Entries.erase(std::unique(list.Entries.begin(), list.Entries.end(),
                                 [](const FileEntry& a, const FileEntry& b) { return a.Name == b.Name; }),
                     list.Entries.end());
  return list;
}

}  // namespace brolaj

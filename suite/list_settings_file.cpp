/*
 * Reads a list's characteristics and column files under a suite root into one ListSettings, and
 * writes them back. Both directions check the key first and then let Locate find each path through
 * its DOS name. On reading, a missing file gives only a warning, while an unreadable or damaged
 * one ends the read without settings. On writing, only the parts that the settings hold are
 * encoded, and the directory is made first when Locate finds no way into it.
 */
#include "suite/list_settings_file.h"

#include <system_error>

#include "platform/dos/dos_path.h"
#include "platform/text/cp437.h"
#include "print/column_file.h"
#include "suite/atomic_file.h"
#include "suite/read_file.h"

namespace brolaj::suite {
namespace {

constexpr const char* kDirectory = "CONFIG.LST";

std::optional<std::string> CheckKey(const std::string& key) {
  const auto cp437Key = text::Utf8ToCp437(key);
  // The key becomes part of a file name, so a separator in it would lead to another directory. The
  // length 3 keeps the NUL in the set; a string made from the bare literal would end before it.
  if (key.empty() || !cp437Key || cp437Key->find_first_of(std::string("\\/\0", 3)) != std::string::npos)
    return "the list key \"" + key + "\" is not a name (empty, a \\ or /, or outside code page 437)";
  return std::nullopt;
}

// The Linux path of the prefix's file under the root's CONFIG.LST, each part in the spelling
// on disk, or the reason there is none. The key has passed CheckKey.
std::optional<std::string> Locate(const std::filesystem::path& root, const std::string& key, const char* prefix,
                                  std::filesystem::path& path) {
  // Dereferenced below without a test, because CheckKey has refused keys without a code page 437
  // form.
  const auto cp437Key = text::Utf8ToCp437(key);
  // A root typed with a trailing slash keeps it through lexically_normal, so it is taken off
  // before "\" is appended: "/a/demo/" becomes "/a/demo". A lone "/" stays.
  std::string absolute = std::filesystem::absolute(root).lexically_normal().string();
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  const auto dosRoot = dos::DiskPathToDos(absolute);
  if (!dosRoot) return root.string() + " has no DOS name";
  std::string resolved;
  // For prefix "Con" and key "X" the name ends in CONFIG.LST\ConX.dat. Success does not mean that
  // the file exists: the readers test for that, and WriteOne may create it.
  if (dos::ResolveDosName(*dosRoot + "\\" + kDirectory + "\\" + prefix + *cp437Key + ".dat", resolved) != dos::kOk)
    return "no directory " + (root / kDirectory).string();
  path = resolved;
  return std::nullopt;
}

std::string Describe(const ListFileStatus& status) {
  switch (status.code) {
    case ListFileStatus::kWrongSize: return "its size is no whole number of its records";
    case ListFileStatus::kDamaged:
      return "record " + std::to_string(status.record) + ": " + status.field + " is longer than its field";
    default: return "it cannot be read";
  }
}

// Reads one file of the list; false when it fails (the reason in `read.error`), true when it
// was read or is missing.
bool ReadCharacteristics(const std::filesystem::path& root, const std::string& key, ListSettingsRead& read,
                         ListSettings& settings) {
  std::filesystem::path path;
  // Without the directory there can be no file, so this counts as a missing file and not as a
  // failure. ReadColumns does the same, so the warning can appear twice.
  if (auto error = Locate(root, key, "Con", path)) {
    read.warnings.push_back(*error);
    return true;
  }
  if (!std::filesystem::exists(path)) {
    read.warnings.push_back("no characteristics file " + path.string());
    return true;
  }
  std::string bytes;
  uint64_t size = 0;
  // Reads at most the main record and kSignaturesMax signature records; `size` is kept to tell
  // below whether the file holds more.
  if (auto error = ReadFileStart(path, (1 + kSignaturesMax) * kCharacteristicsRecordSize, bytes, size)) {
    read.error = *error;
    return false;
  }
  const CharacteristicsRead decoded = DecodeListCharacteristics(bytes, path.string());
  if (!decoded.status.ok()) {
    read.error = path.string() + " is not a characteristics file: " + Describe(decoded.status);
    return false;
  }
  // One main record plus one for each signature piece: with 2 pieces, the bytes after the third
  // record are reported.
  const uint64_t shown = (1 + decoded.characteristics.SignaturePieces.size()) * kCharacteristicsRecordSize;
  if (size > shown)
    read.warnings.push_back(path.string() + " holds " + std::to_string(size - shown) +
                            " bytes after the signatures, which nothing reads");
  settings.characteristics = decoded.characteristics;
  return true;
}

bool ReadColumns(const std::filesystem::path& root, const std::string& key, ListSettingsRead& read,
                 ListSettings& settings) {
  std::filesystem::path path;
  if (auto error = Locate(root, key, "Col", path)) {
    read.warnings.push_back(*error);
    return true;
  }
  if (!std::filesystem::exists(path)) {
    read.warnings.push_back("no column file " + path.string());
    return true;
  }
  std::string bytes;
  uint64_t size = 0;
  // The one byte beyond the largest permitted file keeps a longer file from being cut to a length
  // that looks like whole records.
  if (auto error = ReadFileStart(path, kMaxColumnRecords * kColumnRecordSize + 1, bytes, size)) {
    read.error = *error;
    return false;
  }
  const ColumnFileRead decoded = DecodeColumnFile(bytes, path.string());
  if (!decoded.status.ok()) {
    read.error = path.string() + " is not a column file: " + Describe(decoded.status);
    return false;
  }
  settings.columns = decoded.records;
  return true;
}

std::optional<std::string> WriteOne(const std::filesystem::path& root, const std::string& key, const char* prefix,
                                    const std::string& bytes) {
  std::filesystem::path path;
  if (auto error = Locate(root, key, prefix, path)) return error;
  return WriteFileAtomically(path, bytes);
}

}  // namespace

ListSettingsRead ReadListSettings(const std::filesystem::path& root, const std::string& key) {
  ListSettingsRead read;
  if (auto error = CheckKey(key)) {
    read.error = *error;
    return read;
  }
  ListSettings settings;
  // A damaged characteristics file ends the read before the columns are tried. What was read so
  // far stays in the local `settings` and is dropped.
  if (!ReadCharacteristics(root, key, read, settings) || !ReadColumns(root, key, read, settings)) return read;
  if (!settings.characteristics && !settings.columns) {
    read.error = "list \"" + key + "\" has no settings files under " + (root / kDirectory).string();
    return read;
  }
  read.settings = std::move(settings);
  return read;
}

std::optional<std::string> WriteListSettings(const std::filesystem::path& root, const std::string& key,
                                             const ListSettings& settings) {
  if (auto error = CheckKey(key)) return error;
  std::filesystem::path probe;
  // Only a probe: the path is not used. If the reason was the root's DOS name and not the
  // directory, WriteOne meets the same failure again and returns it.
  if (auto error = Locate(root, key, "Con", probe)) {
    if (!std::filesystem::is_directory(root)) return "no directory " + root.string();
    std::error_code ec;
    // Makes one level only, hence the test of the root above. A directory that is already there is
    // no error.
    std::filesystem::create_directory(root / kDirectory, ec);
    if (ec) return "cannot create " + (root / kDirectory).string() + ": " + ec.message();
  }
  // Each file is replaced on its own, characteristics first, so a failure at the columns leaves
  // the new characteristics in place. A part that is not set leaves its file on disk as it was.
  if (settings.characteristics)
    if (auto error = WriteOne(root, key, "Con", EncodeListCharacteristics(*settings.characteristics))) return error;
  if (settings.columns)
    if (auto error = WriteOne(root, key, "Col", EncodeColumnFile(*settings.columns))) return error;
  return std::nullopt;
}

}  // namespace brolaj::suite

/*
 * Translates names between their DOS and disk forms. ResolveDosName walks a name component by
 * component, asks FindSpelling which spelling exists in the directory reached so far, and builds
 * the Linux path from the answers. ExpandDosName works on the text alone. DiskNameToDos serves the
 * way back, and FindSpelling uses it too, so that names are compared in CP437. While a path is
 * being built, "" stands for the current directory.
 */
#include "platform/dos/dos_path.h"

#include <algorithm>
#include <vector>

#include "platform/dos/file_system.h"
#include "platform/text/cp437.h"

namespace dos {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The spelling under which `component` (CP437) exists in directory `base`, or none.
// Components before the last must name a directory.
DosError FindSpelling(FileSystem& fs, const std::string& base, std::string_view component,
                      bool mustBeDirectory, std::optional<std::string>& spelling) {
  spelling.reset();
  const std::string exact = text::Cp437ToUtf8(component);
  FileStatus status;
  const DosError error = fs.Status(JoinDiskPath(base, exact), status);
  // A file where a directory is needed falls through to the search: "Data" may be a file while
  // "DATA" is a directory.
  if (error == kOk && (status.isDirectory || !mustBeDirectory)) {
    spelling = exact;
    return kOk;
  }
  if (error != kOk && error != kFileNotFound) return error;

  std::vector<std::string> names;
  if (const DosError listed = fs.ListDirectory(base.empty() ? "." : base, names); listed != kOk)
    return listed;
  // Sorting makes the choice repeatable when several spellings match: "CONFIG" comes before
  // "Config", because 'O' (0x4F) is below 'o' (0x6F).
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == exact) continue;  // already looked at
    const auto dosName = DiskNameToDos(name);
    if (!dosName || !EqualIgnoringCase(*dosName, component)) continue;
    if (mustBeDirectory && (fs.Status(JoinDiskPath(base, name), status) != kOk || !status.isDirectory)) continue;
    spelling = name;
    return kOk;
  }
  // No match is no error: the spelling stays empty, and the caller decides whether that means a
  // missing directory or a new name.
  return kOk;
}

}  // namespace

std::string_view StripDrive(std::string_view name) {
  const bool letter = name.size() >= 2 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return letter && name[1] == ':' ? name.substr(2) : name;
}

std::string ExpandDosName(std::string_view name, std::string_view base) {
  name = StripDrive(name);
  std::vector<std::string_view> components;
  const auto append = [&components](std::string_view part) {
    for (size_t start = 0; start < part.size();) {
      size_t end = start;
      while (end < part.size() && !IsSeparator(part[end])) ++end;
      const std::string_view component = part.substr(start, end - start);
      if (component == "..") {
        if (!components.empty()) components.pop_back();
      } else if (!component.empty() && component != ".") {
        components.push_back(component);
      }
      start = end + 1;
    }
  };
  // The base goes into the same list first, so that ".." in the name can remove its components:
  // "\home\A" with "..\B" goes from home, A to home and then to home, B. A bare "C:" is empty by
  // now and gives the base itself.
  if (name.empty() || !IsSeparator(name[0])) append(StripDrive(base));
  append(name);
  std::string expanded;
  for (const std::string_view component : components) {
    expanded += '\\';
    expanded += component;
  }
  // One test covers both cases, so the name "\" gives a single backslash and not two.
  if (expanded.empty() || (!name.empty() && IsSeparator(name.back()))) expanded += '\\';
  return expanded;
}

DosError ResolveDosName(std::string_view name, std::string& path) {
  // Linux calls take paths that end at the first NUL, so such a name would reach a different,
  // shorter one.
  if (name.find('\0') != std::string_view::npos) return kPathNotFound;
  name = StripDrive(name);

  std::vector<std::string_view> components;
  for (size_t start = 0; start < name.size();) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (end > start) components.push_back(name.substr(start, end - start));
    start = end + 1;
  }

  FileSystem& fs = CurrentFileSystem();
  std::string base = !name.empty() && IsSeparator(name[0]) ? "/" : "";
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string_view component = components[i];
    const bool last = i + 1 == components.size();
    if (component == ".") continue;
    if (component == "..") {
      // ".." stays in the path for the file system to follow, which matters when the directory is
      // a symbolic link: "a\..\b" becomes "a/../b", and "a" must exist.
      base = JoinDiskPath(base, "..");
      continue;
    }
    std::optional<std::string> spelling;
    if (const DosError error = FindSpelling(fs, base, component, !last, spelling); error != kOk)
      return error;
    if (!spelling && !last) return kPathNotFound;
    base = JoinDiskPath(base, spelling ? *spelling : text::Cp437ToUtf8(component));
  }
  // Names such as "", "C:" and "." add nothing to the path, but the caller needs one that can be
  // opened.
  path = base.empty() ? "." : base;
  return kOk;
}

std::optional<std::string> DiskNameToDos(std::string_view diskName) {
  // Printable ASCII without a backslash is its own CP437 form (most names: spare the work).
  if (std::all_of(diskName.begin(), diskName.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; }))
    return std::string(diskName);
  auto dosName = text::Utf8ToCp437(diskName);
  // Converting back must give the same bytes, or the DOS name would not lead to this disk name
  // again.
  if (!dosName || dosName->find('\\') != std::string::npos || text::Cp437ToUtf8(*dosName) != diskName)
    return std::nullopt;
  return dosName;
}

std::optional<std::string> DiskPathToDos(std::string_view diskPath) {
  std::string dosPath;
  for (size_t start = 0; start < diskPath.size();) {
    size_t end = diskPath.find('/', start);
    if (end == std::string_view::npos) end = diskPath.size();
    if (end > start) {
      const auto component = DiskNameToDos(diskPath.substr(start, end - start));
      if (!component) return std::nullopt;
      dosPath += '\\';
      dosPath += *component;
    }
    start = end + 1;
  }
  // Reached with nothing collected when the path has no components, as for "/".
  return dosPath.empty() ? "\\" : dosPath;
}

std::string JoinDiskPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

uint8_t FoldCase(uint8_t code) {
  if (code >= 'a' && code <= 'z') return uint8_t(code - 'a' + 'A');
  // Letters without a capital in the code page, such as á (0xA0), fall to the default and match
  // only themselves.
  switch (code) {
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x84: return 0x8E;  // ä
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0x94: return 0x99;  // ö
    case 0xA4: return 0xA5;  // ñ
    default: return code;
  }
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // With both ends given, std::equal compares the lengths too, so "A" does not match "AB".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldCase(uint8_t(x)) == FoldCase(uint8_t(y)); });
}

}  // namespace dos

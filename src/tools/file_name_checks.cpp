/*
 * Judges typed names partly by their text and partly by searching the disk. IsValidFileName splits
 * the name and hands its directory part to IsValidDirectory, which expands it and asks
 * IsExistingDirectory.
 */
#include "tools/file_name_checks.h"

#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_attributes.h"
#include "platform/dos/find_file.h"

namespace brolaj {
namespace {

constexpr std::string_view kIllegalChars = ";,=+<>|\"[] ";

std::string CurrentDirectory() {
  std::string current;
  // The root stands in when the current directory cannot be read, so expansion still has an
  // absolute base.
  return dos::GetCurrentDirectory(current) == dos::kOk ? current : std::string("\\");
}

}  // namespace

FileNameParts SplitFileName(std::string_view name) {
  FileNameParts parts;
  const size_t separator = name.find_last_of("\\/");
  const size_t start = separator == std::string_view::npos ? 0 : separator + 1;
  parts.Dir = name.substr(0, start);
  const std::string_view last = name.substr(start);
  // The dot is sought after the last separator only: "\A.B\C" has the name "C" and no extension.
  const size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || last == "." || last == "..") {
    parts.Name = last;
  } else {
    parts.Name = last.substr(0, dot);
    parts.Extension = last.substr(dot);
  }
  return parts;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

bool IsExistingDirectory(std::string_view name) {
  if (name.empty() || HasWildcards(name)) return false;
  dos::SearchRec found;
  for (dos::DosError e = dos::FindFirst(name, dos::kDirectory, found); e == dos::kOk; e = dos::FindNext(found)) {
    // The search can return ordinary files as well, so the attribute decides.
    if (found.attributes & dos::kDirectory) return true;
  }
  return false;
}

bool IsValidDirectory(std::string_view directory) {
  std::string expanded = dos::ExpandDosName(directory, CurrentDirectory());
  // The root is settled first, because without its backslash it would be empty and
  // IsExistingDirectory would refuse it.
  if (expanded == "\\") return true;
  if (expanded.back() == '\\') expanded.pop_back();
  return IsExistingDirectory(expanded);
}

bool IsValidFileName(std::string_view name) {
  const FileNameParts parts = SplitFileName(name);
  if (!parts.Dir.empty() && !IsValidDirectory(parts.Dir)) return false;
  // The characters ? and * pass this test; HasWildcards is the one that finds them.
  return (parts.Name + parts.Extension).find_first_of(kIllegalChars) == std::string::npos;
}

}  // namespace brolaj

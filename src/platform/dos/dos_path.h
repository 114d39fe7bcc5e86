// DOS names on Linux. The module names files as DOS does: CP437 bytes, backslash (or
// slash) separators, relative to the current directory or absolute, maybe after a drive
// letter; the suite's programs may have written any name in any case. ResolveDosName turns
// such a name into a Linux path by resolving every component case-insensitively against
// what exists, so an existing file is always reached under its own spelling and a new one is
// created under the spelling given. Names on disk are UTF-8.
//
//   std::string path;
//   if (ResolveDosName("CONFIG.LST\\ConBala.dat", path) == kOk) ...  // "config.lst/CONBALA.DAT"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

// Resolves `name` into `path`. "C:" at the start is dropped (DOS has one drive here: "C:\X"
// is "/X", "C:X" is "X" in the current directory); "." and ".." work. Each component takes
// the spelling that exists: the exact one if present, otherwise the first case-insensitive
// match in byte order of the disk names (directories only, for the components before the
// last). A last component that exists in no spelling keeps the one given. Results:
// kOk, kPathNotFound when a directory on the way is missing (or the name holds a NUL byte),
// or the error of the file system.
DosError ResolveDosName(std::string_view name, std::string& path);

// `name` without a leading drive letter and colon.
std::string_view StripDrive(std::string_view name);

// The absolute DOS form of `name`, looked up nowhere: a relative name is taken from `base`
// (an absolute DOS directory name), a name that starts with a backslash or a slash from the
// root; a drive letter is dropped, "." and ".." components are resolved (never above the
// root), separators become backslashes, and a trailing separator is kept.
// So "..\B\x.txt" from "\home\A" is "\home\B\x.txt", and ".." from "\home" is "\".
std::string ExpandDosName(std::string_view name, std::string_view base);

// The CP437 form of one name found on disk, for listings; none when the name has no exact
// CP437 form (then no DOS name can reach it) or holds a backslash.
std::optional<std::string> DiskNameToDos(std::string_view diskName);

// The DOS form of an absolute Linux path ("/home/x" gives "\home\x"); none when a component
// has no DOS form.
std::optional<std::string> DiskPathToDos(std::string_view diskPath);

// `name` appended to the Linux directory path `directory` ("" is the current directory).
std::string JoinDiskPath(const std::string& directory, const std::string& name);

// The letter case that DOS names ignore: ASCII letters and the accented CP437 letters that
// have both cases in the code page (é/É, ü/Ü, ä/Ä, ö/Ö, ç/Ç, æ/Æ, ñ/Ñ).
uint8_t FoldCase(uint8_t code);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dos

// The current directory as a DOS name, and changing it. The name is absolute and has no
// drive letter ("\home\ana\suite"), since Linux has no drives; names given to the rest of
// this layer may still carry one.
//
//   std::string root;
//   if (GetCurrentDirectory(root) == kOk) root += '\\';
//   ChangeDirectory("F0");
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

// kPathNotFound when the directory has no DOS name (a component without a CP437 form).
DosError GetCurrentDirectory(std::string& name);
// kPathNotFound when the directory does not exist or is not a directory.
DosError ChangeDirectory(std::string_view name);

}  // namespace dos

// The pieces of a safe rewrite of a whole file: the new content goes to a temporary file with
// a unique name beside the old one, is flushed, and is renamed over the old file, then the
// directory is flushed; so a crash or a full disk never leaves half a file or no file. A
// temporary file left by a crash is removed before the next save of the same file.
//
//   RemoveTemporariesBeside("Noises.dat");
//   File file; std::string temporary;
//   CreateTemporaryBeside("Noises.dat", file, temporary);   // then Write, Sync, Close
//   ReplaceFile(temporary, "Noises.dat");
//   SyncDirectoryOf("Noises.dat");
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/dos/file.h"

namespace dos {

// Creates and opens a new empty file in the directory of `name`, named `name` + ".~" + six
// letters or digits, and gives its DOS name in `temporaryName`. When `name` exists the new
// file takes its permissions (a read-only file stays read-only after its replacement).
// kPathNotFound when the directory is missing, kAccessDenied when `name` is a directory.
DosError CreateTemporaryBeside(std::string_view name, File& file, std::string& temporaryName);

// Deletes the temporary files of earlier saves of `name` (read-only or not). kOk when there
// were none; otherwise the first error met, after trying them all.
DosError RemoveTemporariesBeside(std::string_view name);

// Renames `from` over `to` in one step: `to` is replaced if it exists, and at every moment
// either the old or the new file is found under `to`.
DosError ReplaceFile(std::string_view from, std::string_view to);

// Flushes the directory that holds `name` to disk, so that its renames and links last.
DosError SyncDirectoryOf(std::string_view name);

}  // namespace dos

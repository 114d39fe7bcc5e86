// The pieces of a safe rewrite of a whole file: the new content goes to a temporary file with
// a unique, unpredictable name beside the old one, is flushed, and is renamed over the old
// file, then the directory is flushed; so a crash or a full disk never leaves half a file or
// no file. Each temporary is held by its writer until it is renamed or deleted: the clean-up
// before a save removes the temporaries left by writers that are gone (a crash), never one
// that another process (another station saving the same file) is still writing.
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
// random letters or digits, held for this process, and gives its DOS name in
// `temporaryName`. When `name` exists the new file takes its permissions (a read-only file
// stays read-only after its replacement), and its owner and group where the process may set
// them. kPathNotFound when the directory is missing, kAccessDenied when `name` is a directory.
DosError CreateTemporaryBeside(std::string_view name, File& file, std::string& temporaryName);

// Gives the existing file `existing` a second name beside `name`, named as a temporary of
// `name` and held like one, and gives that DOS name in `linkName`: ReplaceFile then makes
// `existing` the new `name` while keeping it (a backup without a copy). kLockViolation when
// another process holds the file at that moment, the link's error where the file system has
// no hard links; a copy must do then.
DosError LinkBeside(std::string_view existing, std::string_view name, std::string& linkName);

// Deletes the temporary files of earlier saves of `name` (read-only or not) whose writers are
// gone; those still held by a writer stay. kOk when there were none; otherwise the first
// error met, after trying them all (a temporary that cannot be judged stays).
DosError RemoveTemporariesBeside(std::string_view name);

// Renames `from` over `to` in one step: `to` is replaced if it exists, and at every moment
// either the old or the new file is found under `to`. A temporary is no longer held once it
// took the name `to`. Delete it (DeleteOwnFile) when this fails.
DosError ReplaceFile(std::string_view from, std::string_view to);

// Flushes the directory that holds `name` to disk, so that its renames and links last.
DosError SyncDirectoryOf(std::string_view name);

}  // namespace dos

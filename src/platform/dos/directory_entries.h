// Renaming, deleting and linking files, and making directories, under DOS names and with
// DOS rules: a rename never overwrites (kAccessDenied when the new name exists), a read-only
// file cannot be deleted (kAccessDenied; clear the attribute first), and a missing file or
// directory gives kFileNotFound or kPathNotFound.
//
//   if (Delete("Noises.bak") == kFileNotFound) ...   // nothing to delete
//   Rename("Noises.dat", "Noises.bak");
#pragma once

#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

DosError Rename(std::string_view from, std::string_view to);
DosError Delete(std::string_view name);
// Deletes a file the program wrote itself, read-only or not (a temporary file takes the
// permissions of the file it is to replace), without the DOS rules' refusal. A temporary of
// this process (atomic_replace.h) is no longer held once deleted, by this or by Delete.
DosError DeleteOwnFile(std::string_view name);
// Gives the existing file `existing` a second name `newName` (which must not exist:
// kFileExists), so that both names reach the same data.
DosError HardLink(std::string_view existing, std::string_view newName);
// kFileExists when something of that name exists already.
DosError MakeDirectory(std::string_view name);

}  // namespace dos

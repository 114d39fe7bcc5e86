// The file routines that every shared file goes through: the wait while another station
// holds a file (with the busy indicator), the deletion of a file whatever its attributes, and
// the move of a file to its backup name and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

// 0 when the file exists, 2 when it does not, 3 when its directory does not. Waits, with the
// busy indicator shown, while the file cannot be reached; when that lasts (another station
// keeps it locked) it says so and returns the DOS error code that kept coming.
uint16_t WaitFileAccess(const std::string& fileName);

// Deletes the file if it exists, read-only or not. Two beeps when it exists but cannot go.
void EraseFile(const std::string& fileName);

// Moves the file to its backup name in one step that replaces the old backup, and back.
// Nothing happens when the file to move does not exist (or another station moved it first). A failed rename is reported ("Eroare") and leaves the
// file where it was; the result is false then.
bool BackupFile(const std::string& fileName, const std::string& bakName);
bool RestoreBackup(const std::string& fileName, const std::string& bakName);

// Replaces the whole file with `bytes` through a temporary file beside it, so that a crash or
// a full disk never leaves half a file or none. A read-only file is left as it is (access
// denied, as DOS refuses to create over it). The DOS error code; nothing is reported.
uint16_t WriteWholeFile(const std::string& fileName, std::string_view bytes);

// The whole file, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

// The backup name of a file: its extension replaced by ".bak" (Noises.dat -> Noises.bak).
std::string BackupName(const std::string& fileName);

}  // namespace brolaj

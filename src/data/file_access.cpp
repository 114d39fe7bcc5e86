/*
 * Moves, deletes, reads and writes whole files through the DOS layer. Each operation opens and
 * closes what it needs, so no handle or other state lives on between calls. Waiting and moving
 * report a failure in a message box, deletion beeps, and reading and writing leave the report to
 * the caller. Both the moves and the whole-file write end in dos::ReplaceFile, after the handle on
 * the file to be moved is closed.
 */
#include "data/file_access.h"

#include "platform/dos/atomic_replace.h"
#include "platform/dos/attribute_wait.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/file.h"
#include "platform/dos/file_attributes.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

// A missing file or directory is an answer too: only the other errors mean that the file could not
// be reached.
bool Answered(dos::DosError e) { return e == dos::kOk || e == dos::kFileNotFound || e == dos::kPathNotFound; }

void ReportUnreachable(const std::string& fileName, dos::DosError e) {
  MessageBox("Fisierul " + fileName + "\rnu poate fi accesat (eroare DOS " + std::to_string(e) + ").",
             mfError | mfOKButton);
}

// Moves `from` to `to` when `from` exists, replacing `to` in one step: at every moment one of
// them is there, and another station moving the same file at once finds nothing left to move.
bool MoveFile(const std::string& from, const std::string& to) {
  dos::File file;
  if (file.Open(from, dos::OpenMode::kReadWrite) != dos::kOk) return true;  // nothing to move
  // The handle served only to show that the file is there; it is closed before the rename.
  if (dos::DosError e = file.Close(); e != dos::kOk) {
    MessageBox("Nu pot inchide " + from + " (eroare DOS " + std::to_string(e) + ").", mfError | mfOKButton);
    return false;
  }
  if (dos::DosError e = dos::ReplaceFile(from, to); e != dos::kOk && e != dos::kFileNotFound) {
    MessageBox("Nu pot redenumi " + from + "\rin " + to + " (eroare DOS " + std::to_string(e) + ").",
               mfError | mfOKButton);
    return false;
  }
  return true;
}

}  // namespace

uint16_t WaitFileAccess(const std::string& fileName) {
  UserInterface& ui = CurrentUserInterface();
  ui.ShowBusy();
  const dos::DosError e = dos::WaitForAttributes(fileName);
  ui.HideBusy();
  if (!Answered(e)) ReportUnreachable(fileName, e);
  return e;
}

void EraseFile(const std::string& fileName) {
  dos::WaitForAttributes(fileName);
  // Setting the attributes to kArchive alone clears read-only, which would make the read-write
  // open below fail.
  dos::SetAttributes(fileName, dos::kArchive);
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kReadWrite) != dos::kOk) return;
  const bool closed = file.Close() == dos::kOk;
  if (!closed || dos::Delete(fileName) != dos::kOk) {
    CurrentUserInterface().Beep();
    CurrentUserInterface().Beep();
  }
}

bool BackupFile(const std::string& fileName, const std::string& bakName) { return MoveFile(fileName, bakName); }

bool RestoreBackup(const std::string& fileName, const std::string& bakName) { return MoveFile(bakName, fileName); }

uint16_t WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  uint8_t attributes = 0;
  if (dos::GetAttributes(fileName, attributes) == dos::kOk && (attributes & dos::kReadOnly))
    return dos::kAccessDenied;  // as DOS: a read-only file cannot be created over
  dos::RemoveTemporariesBeside(fileName);
  dos::File file;
  std::string temporary;
  dos::DosError e = dos::CreateTemporaryBeside(fileName, file, temporary);
  if (e != dos::kOk) return e;
  e = file.Write(bytes.data(), bytes.size());
  // The bytes must be on disk before the name points to them, or a crash after the replacement
  // could leave the file without its contents.
  if (e == dos::kOk) e = file.Sync();
  // Close runs whatever came before, but its error counts only when there was no earlier one.
  if (const dos::DosError closed = file.Close(); e == dos::kOk) e = closed;
  if (e == dos::kOk) e = dos::ReplaceFile(temporary, fileName);
  if (e != dos::kOk) {
    dos::DeleteOwnFile(temporary);
    return e;
  }
  dos::SyncDirectoryOf(fileName);
  return dos::kOk;
}

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    size_t got = 0;
    // A failure part way gives none, not the bytes read so far.
    if (file.Read(buffer, sizeof buffer, got) != dos::kOk) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

std::string BackupName(const std::string& fileName) {
  const size_t nameStart = fileName.find_last_of("\\/:") == std::string::npos ? 0 : fileName.find_last_of("\\/:") + 1;
  const size_t dot = fileName.rfind('.');
  // A dot in the directory part starts no extension: in C:\DATA.V1\NOM the last dot lies before
  // nameStart, so the result is C:\DATA.V1\NOM.bak.
  const size_t stem = (dot == std::string::npos || dot < nameStart) ? fileName.size() : dot;
  return fileName.substr(0, stem) + ".bak";
}

}  // namespace brolaj

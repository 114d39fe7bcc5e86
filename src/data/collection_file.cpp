#include "data/collection_file.h"

#include "data/fatal_error.h"
#include "data/file_access.h"
#include "platform/dos/atomic_replace.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/file.h"
#include "platform/dos/file_attributes.h"
#include "platform/streams/dos_stream.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

constexpr uint16_t kQuestionFlags = mfWarning | mfYesButton | mfNoButton | mfCancelButton;  // 0x0B00

std::unique_ptr<streams::TCollection> NewSettingsCollection() {
  return std::make_unique<streams::TCollection>(256, 256);
}

}  // namespace

void FatalLoad(const std::string& fileName) {
  MessageBox("Eroare fatala:nu pot initializa " + fileName, mfError | mfOKButton);
  EndProgram(kExitCollectionFatal);
}

std::string CannotLoad(const std::string& fileName) {
  std::string text = "Nu pot incarca date din " + fileName;
  MessageBox(text, mfError | mfOKButton);
  return text;
}

std::unique_ptr<streams::TCollection> InitCollectionFile(const std::string& fileName) {
  std::unique_ptr<streams::TCollection> result;
  if (WaitFileAccess(fileName) == dos::kFileNotFound) return NewSettingsCollection();
  for (bool done = false; !done;) {
    int16_t status = streams::stOk;
    {
      streams::TDosStream stream(fileName, streams::stOpen);
      if (stream.Status() == streams::stOk) {
        ShowLoadNotice(fileName);
        auto root = stream.Get();
        HideNotice();
        if (stream.Status() == streams::stOk && root && !dynamic_cast<streams::TCollection*>(root.get()))
          stream.Error(streams::stReadError);  // a file of another kind
        if (stream.Status() == streams::stOk)
          result.reset(static_cast<streams::TCollection*>(root.release()));
        stream.Close();
      }
      status = stream.Status();
    }
    done = true;
    if (status != streams::stOk) {
      result.reset();
      if (AskStreamRetry(status)) {
        done = false;
      } else if (AskAbandonData(fileName)) {
        result = NewSettingsCollection();
      } else {
        done = false;
      }
    }
  }
  if (!result) FatalLoad(fileName);
  return result;
}

namespace {

// One attempt to write the collection into a temporary file beside `fileName`. The stream
// status, and the temporary file's name when it was created.
int16_t WriteTemporary(const streams::TCollection& collection, const std::string& fileName,
                       std::string& temporary) {
  dos::RemoveTemporariesBeside(fileName);
  uint8_t attributes = 0;
  if (dos::GetAttributes(fileName, attributes) == dos::kOk && (attributes & dos::kReadOnly))
    return streams::stInitError;  // as DOS: a read-only file cannot be created over
  dos::File file;
  if (dos::CreateTemporaryBeside(fileName, file, temporary) != dos::kOk) {
    temporary.clear();
    return streams::stInitError;
  }
  streams::TDosStream stream(std::move(file));
  ShowSaveNotice(fileName);
  stream.Put(&collection);
  stream.Sync();
  stream.Close();
  HideNotice();
  return stream.Status();
}

void ReportKeptFile(const std::string& action, const std::string& fileName, dos::DosError e) {
  MessageBox(action + " (eroare DOS " + std::to_string(e) + ").\rDatele vechi raman in " + fileName + ".",
             mfError | mfOKButton);
}

// A copy of `from` in a new temporary beside `bakName`, flushed to disk, named in `copy` once
// it exists: the backup where no hard link can be made (FAT disks, some network shares) or
// while another process holds the file.
dos::DosError CopyBeside(const std::string& from, const std::string& bakName, std::string& copy) {
  dos::File in, out;
  if (dos::DosError e = in.Open(from, dos::OpenMode::kRead); e != dos::kOk) return e;
  if (dos::DosError e = dos::CreateTemporaryBeside(bakName, out, copy); e != dos::kOk) return e;
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    size_t got = 0;
    if (dos::DosError e = in.Read(buffer.data(), buffer.size(), got); e != dos::kOk) return e;
    if (got == 0) break;
    if (dos::DosError e = out.Write(buffer.data(), got); e != dos::kOk) return e;
  }
  if (dos::DosError e = out.Sync(); e != dos::kOk) return e;
  return out.Close();
}

// The old file becomes the backup: a second name for it (or a copy), made beside the backup
// under a name of its own and then renamed over it, so that neither the file nor the old
// backup is ever missing, and stations saving the same file never meet on one name. Then the
// complete temporary file takes the file's name.
bool InstallTemporary(const std::string& temporary, const std::string& fileName, const std::string& bakName) {
  uint8_t attributes = 0;
  if (dos::GetAttributes(fileName, attributes) == dos::kOk) {
    dos::RemoveTemporariesBeside(bakName);
    std::string backup;
    dos::DosError e = dos::LinkBeside(fileName, bakName, backup);
    if (e != dos::kOk) e = CopyBeside(fileName, bakName, backup);
    if (e == dos::kOk) e = dos::ReplaceFile(backup, bakName);
    if (e != dos::kOk) {
      if (!backup.empty()) dos::DeleteOwnFile(backup);
      ReportKeptFile("Nu pot face copia " + bakName, fileName, e);
      return false;
    }
  }
  if (dos::DosError e = dos::ReplaceFile(temporary, fileName); e != dos::kOk) {
    ReportKeptFile("Nu pot inlocui " + fileName, fileName, e);
    return false;
  }
  dos::SyncDirectoryOf(fileName);
  return true;
}

}  // namespace

bool SaveCollectionFile(std::unique_ptr<streams::TCollection>& collection, const std::string& fileName) {
  if (!collection) {
    MessageBox("SysError(salvare " + fileName + "):\r\x03Nu exista colectie !", mfError | mfOKButton);
    return false;
  }
  if (WaitFileAccess(fileName) == dos::kPathNotFound) return false;
  if (collection->Count() == 0) {
    EraseFile(fileName);
  } else {
    const std::string bakName = BackupName(fileName);
    for (bool done = false; !done;) {
      std::string temporary;
      const int16_t status = WriteTemporary(*collection, fileName, temporary);
      if (status == streams::stOk) {
        if (!InstallTemporary(temporary, fileName, bakName)) dos::DeleteOwnFile(temporary);
        done = true;
        continue;
      }
      if (!temporary.empty()) dos::DeleteOwnFile(temporary);
      if (AskStreamRetry(status)) continue;
      done = AskAbandonData(fileName);
    }
  }
  collection.reset();
  return true;
}

void ShowLoadNotice(const std::string& fileName) {
  CurrentUserInterface().ShowNotice("INCARCARE DATE DIN COLECTIA:", fileName);
}

void ShowSaveNotice(const std::string& fileName) {
  CurrentUserInterface().ShowNotice("STOCARE DATE IN COLECTIA:", fileName);
}

void HideNotice() { CurrentUserInterface().HideNotice(); }

bool AskStreamRetry(int16_t status) {
  std::string reason;
  switch (status) {
    case streams::stError: reason = "Eroare de acces la colectie"; break;
    case streams::stInitError: reason = "Eroare la initializare stream"; break;
    case streams::stReadError: reason = "Eroare la citire din colectie"; break;
    case streams::stWriteError: reason = "Eroare la scriere in colectie"; break;
    default: reason = "STREAM ERROR-UNKNOWN (" + std::to_string(status) + ")...."; break;
  }
  return MessageBox("\x03" + reason + "\r\x03MAI INCERCAM ?", kQuestionFlags) == cmYes;
}

bool AskAbandonData(const std::string& fileName) {
  return MessageBox("\x03" "Daca existau date in\r\x03<" + fileName + ">\r\x03,vor fi pierdute...DECI:\r\x03SIGUR ABANDONEZI DATELE ?",
                    kQuestionFlags) == cmYes;
}

}  // namespace brolaj

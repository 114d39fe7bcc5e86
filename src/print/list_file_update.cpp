/*
 * Settings files are read and checked before a change, then written back whole. Both functions
 * show their own failures in a message box, so a caller need only stop on nullopt or false.
 */
#include "print/list_file_update.h"

#include "data/file_access.h"
#include "print/column_file.h"
#include "print/column_record.h"
#include "ui/message_box.h"

namespace brolaj {

std::optional<std::string> ReadColumnsToChange(const std::string& fileName, const ColumnFileMessages& messages,
                                               bool withHeader) {
  ColumnFileBytes file = ReadColumnFileBytes(fileName);
  if (!file.status.ok()) {
    // Only these two failures can be reworded by the caller; other codes take the reader's
    // message.
    const std::string& own = file.status.code == ListFileStatus::kCannotOpen  ? messages.cannotOpen
                             : file.status.code == ListFileStatus::kWrongSize ? messages.wrongSize
                                                                              : file.status.message;
    MessageBox(own.empty() ? file.status.message : own, mfError | mfOKButton);
    return std::nullopt;
  }
  const std::string_view columns = std::string_view(file.bytes).substr(withHeader ? kColumnRecordSize : 0);
  if (columns.empty()) return std::move(file.bytes);  // a ".FRM" of its header alone
  // Decoding serves only as a check: the result is dropped and the caller gets the raw bytes,
  // header record included. columns points into file.bytes, so the move has to come after it.
  if (const ColumnFileRead decoded = DecodeColumnFile(columns, fileName); !decoded.status.ok()) {
    MessageBox(decoded.status.message, mfError | mfOKButton);
    return std::nullopt;
  }
  return std::move(file.bytes);
}

bool ReplaceListFile(const std::string& fileName, std::string_view bytes) {
  // The message below promises that the old file is unchanged, so this call must not be replaced
  // by one that overwrites in place.
  const uint16_t e = WriteWholeFile(fileName, bytes);
  if (e == 0) return true;
  MessageBox("Nu pot scrie fisierul \r" + fileName + "\r(eroare DOS " + std::to_string(e) +
                 "). Fisierul vechi a ramas neschimbat.",
             mfError | mfOKButton);
  return false;
}

}  // namespace brolaj

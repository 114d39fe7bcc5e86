// Changing a list's settings files from the module's dialogs: a column file read whole for a
// change, with the messages of the column operations, and a settings file replaced whole
// through a temporary file, so that a failure half-way never loses the list's settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

// What ReadColumnsToChange says when the file cannot be opened or has a wrong size; an empty
// text stands for the reader's own ("*** COLOANE\rNu pot deschide descriptor lista:\r\x03" +
// name, "Format incorect al fisierului \r" + name).
struct ColumnFileMessages {
  std::string cannotOpen;
  std::string wrongSize;
};

// The bytes of the column file `fileName` (or of a ".FRM" file when `withHeader`: its first
// record is not a column); none once the failure was said. A read error, and a column whose
// texts do not fit their fields, are said naming the file.
std::optional<std::string> ReadColumnsToChange(const std::string& fileName, const ColumnFileMessages& messages,
                                               bool withHeader = false);

// Replaces the settings file `fileName` by `bytes` through a temporary file beside it. True
// when done; otherwise says that the file could not be written, with the DOS error, and that
// the old file stands as it was.
bool ReplaceListFile(const std::string& fileName, std::string_view bytes);

}  // namespace brolaj

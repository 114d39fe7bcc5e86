/*
 * Blanks a list's column filters directly in the file's raw bytes, then writes the whole file
 * back.
 */
#include "print/clear_filters.h"

#include "print/column_file.h"
#include "print/column_record.h"
#include "print/list_file_update.h"
#include "state/module_state.h"

namespace brolaj {

void ClearFilters(const std::string& listKey) {
  const std::string fileName = ColumnFileName(SuiteRoot, listKey);
  std::optional<std::string> columnFile =
      ReadColumnsToChange(fileName, {"", "Format incorect al fisierului \r" + listKey});
  if (!columnFile) return;
  // Touches bytes 388, 827, 1266 and so on; a zero length byte alone makes a filter empty, so the
  // old characters behind it may stay.
  for (size_t at = kFilterAt; at < columnFile->size(); at += kColumnRecordSize) (*columnFile)[at] = 0;
  ReplaceListFile(fileName, *columnFile);
}

}  // namespace brolaj

// The column file of a list: the suite root's "CONFIG.LST\Col" + key + ".dat", a sequence of
// 439-byte column records (column_record.h), one per data field of the list in field order.
// A valid file has a size that is a non-zero multiple of 439. The file comes with the suite;
// the module reads it whole each time it builds the list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "print/column_record.h"
#include "print/list_file_status.h"

namespace brolaj {

// No list has nearly so many fields; a bigger file is not a column file, and is refused
// before it is read.
constexpr size_t kMaxColumnRecords = 1024;

// `suiteRoot` + "CONFIG.LST\Col" + key + ".dat".
std::string ColumnFileName(const std::string& suiteRoot, const std::string& listKey);

struct ColumnFileRead {
  std::vector<ColumnRecord> records;  // every record in file order, when status is ok
  ListFileStatus status;
};

// Decodes a whole file's bytes; `fileName` names it in messages. A size of 0, one that is not
// a multiple of 439 or beyond kMaxColumnRecords records is kWrongSize; a text longer than its
// field is kDamaged (the message names the column and the field).
ColumnFileRead DecodeColumnFile(std::string_view bytes, const std::string& fileName);

// Waits for access to `fileName`, opens, checks and decodes it (kCannotOpen and kReadError as
// they come).
ColumnFileRead ReadColumnFile(const std::string& fileName);

struct ColumnFileBytes {
  std::string bytes;  // the whole file, when status is ok
  ListFileStatus status;
};

// Waits for access to `fileName`, opens it, checks its size (kWrongSize, before anything is
// read) and reads it whole, without decoding the records; `fileName` names it in messages.
ColumnFileBytes ReadColumnFileBytes(const std::string& fileName);

// The bytes of a column file holding `records`; every text must fit its field.
std::string EncodeColumnFile(const std::vector<ColumnRecord>& records);

}  // namespace brolaj

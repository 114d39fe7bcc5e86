/*
 * Reads, checks, decodes and encodes column files, returning failures as a status with a message
 * instead of showing them. ReadColumnFileBytes checks only the size and yields raw bytes,
 * DecodeColumnFile turns bytes into records, and ReadColumnFile chains the two. EncodeColumnFile
 * goes the other way.
 */
#include "print/column_file.h"

#include "data/file_access.h"
#include "platform/dos/file.h"

namespace brolaj {
namespace {

ColumnFileRead Failure(ListFileStatus::Code code, std::string message) {
  ColumnFileRead read;
  read.status = {code, std::move(message)};
  return read;
}

std::string BadFormat(const std::string& fileName) { return "Format incorect al fisierului \r" + fileName; }

// Sizes from 439 to 1024 * 439 = 449536 pass, in steps of 439.
bool ValidSize(int64_t size) {
  return size > 0 && size % int64_t(kColumnRecordSize) == 0 &&
         size / int64_t(kColumnRecordSize) <= int64_t(kMaxColumnRecords);
}

}  // namespace

std::string ColumnFileName(const std::string& suiteRoot, const std::string& listKey) {
  return suiteRoot + "CONFIG.LST\\Col" + listKey + ".dat";
}

// Checks the size itself because it can be called with bytes that did not come through
// ReadColumnFileBytes. One damaged record fails the whole file, and the records decoded before it
// are dropped.
ColumnFileRead DecodeColumnFile(std::string_view bytes, const std::string& fileName) {
  if (!ValidSize(int64_t(bytes.size()))) return Failure(ListFileStatus::kWrongSize, BadFormat(fileName));
  ColumnFileRead read;
  const size_t count = bytes.size() / kColumnRecordSize;
  read.records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::string field;
    auto record = DecodeColumnRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + i * kColumnRecordSize, &field);
    if (!record) {
      ColumnFileRead damaged = Failure(ListFileStatus::kDamaged, BadFormat(fileName) + "\r(coloana " +
                                                                     std::to_string(i + 1) + ": " + field +
                                                                     " mai lung decit campul)");
      // The status counts from 0 and the message from 1: the third column gives record 2 and
      // "coloana 3".
      damaged.status.record = i;
      damaged.status.field = field;
      return damaged;
    }
    read.records.push_back(std::move(*record));
  }
  return read;
}

ColumnFileBytes ReadColumnFileBytes(const std::string& fileName) {
  const auto failure = [](ListFileStatus::Code code, std::string message) {
    ColumnFileBytes read;
    read.status = {code, std::move(message)};
    return read;
  };
  WaitFileAccess(fileName);
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk)
    return failure(ListFileStatus::kCannotOpen, "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + fileName);
  int64_t size = 0;
  if (file.Size(size) != dos::kOk) {
    file.Close();
    return failure(ListFileStatus::kReadError, "Eroare la citirea fisierului \r" + fileName);
  }
  // Checked before the buffer is allocated, so the size of a wrong file never decides how much
  // memory is taken.
  if (!ValidSize(size)) {
    file.Close();
    return failure(ListFileStatus::kWrongSize, BadFormat(fileName));
  }
  ColumnFileBytes read;
  read.bytes.assign(size_t(size), '\0');
  size_t got = 0;
  const dos::DosError e = file.Read(read.bytes.data(), read.bytes.size(), got);
  file.Close();
  // A short read can come without an error, for instance when the file shrank after its size was
  // taken; the rest of the buffer would then be zeros posing as data.
  if (e != dos::kOk || got != read.bytes.size())
    return failure(ListFileStatus::kReadError, "Eroare la citirea fisierului \r" + fileName);
  return read;
}

ColumnFileRead ReadColumnFile(const std::string& fileName) {
  ColumnFileBytes file = ReadColumnFileBytes(fileName);
  if (!file.status.ok()) return Failure(file.status.code, std::move(file.status.message));
  return DecodeColumnFile(file.bytes, fileName);
}

std::string EncodeColumnFile(const std::vector<ColumnRecord>& records) {
  std::string bytes(records.size() * kColumnRecordSize, '\0');
  for (size_t i = 0; i < records.size(); ++i)
    EncodeColumnRecord(records[i], reinterpret_cast<uint8_t*>(bytes.data()) + i * kColumnRecordSize);
  return bytes;
}

}  // namespace brolaj

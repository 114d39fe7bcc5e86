/*
 * Builds and reads the fixed-size records of a print queue, and the job file names they carry.
 * QueueRecordText lays out the fields, QueueRecordBytes adds the length byte and the zeros, and
 * ParseQueueRecord finds the fields again by position, so the widths on both sides must agree.
 * WithQueueCount rewrites just the count of an existing record, and SafeJobName reduces a record's
 * path to a checked file name. Nothing here touches files or shared state.
 */
#include "print/queue_record.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos/dos_path.h"

namespace brolaj {
namespace {

constexpr char kBar = '\xB3';

std::string Fixed(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string CountText(int64_t linesPrinted) {
  // The clamp keeps the number at five digits, within the buffer: 7 gives "00007", 123456 gives
  // "99999".
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05lld", static_cast<long long>(std::clamp<int64_t>(linesPrinted, 0, kQueueCountMax)));
  return digits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string QueueRecordText(int64_t linesPrinted, std::string_view firmName, std::string_view listName,
                            std::string_view jobPath) {
  return CountText(linesPrinted) + kBar + Fixed(firmName, 15) + kBar + Fixed(listName, 15) + kBar +
         std::string(jobPath.substr(0, kQueuePathMax));
}

std::string QueueRecordBytes(std::string_view text) {
  std::string bytes(kQueueRecordSize, '\0');
  const size_t length = std::min(text.size(), kQueueTextMax);
  // A length above 127 may be negative as a char, so readers cast it back to uint8_t.
  bytes[0] = char(length);
  std::copy_n(text.begin(), length, bytes.begin() + 1);
  return bytes;
}

std::string BusyRecordBytes() { return QueueRecordBytes(kBusyText); }

QueueRecord ParseQueueRecord(std::string_view bytes) {
  QueueRecord record;
  if (bytes.empty()) return record;
  const size_t length = uint8_t(bytes[0]);
  record.fits = length <= kQueueTextMax;
  const std::string_view text = bytes.substr(1, std::min(length, kQueueTextMax));
  const std::string_view count = text.substr(0, kQueueCountDigits);
  // The size test comes first because all_of is true for an empty text, on which stoi would throw.
  if (count.size() == kQueueCountDigits && std::all_of(count.begin(), count.end(), IsDigit)) {
    record.linesPrinted = std::stoi(std::string(count));
  }
  if (text.size() > kQueuePathOffset) record.jobPath = std::string(text.substr(kQueuePathOffset));
  return record;
}

std::string WithQueueCount(std::string_view bytes, int64_t linesPrinted) {
  std::string record(bytes.substr(0, kQueueRecordSize));
  record.resize(kQueueRecordSize, '\0');
  const std::string count = CountText(linesPrinted);
  std::copy(count.begin(), count.end(), record.begin() + 1);
  // A length of 3 becomes 5, else a reader would cut the new count short.
  if (uint8_t(record[0]) < kQueueCountDigits) record[0] = char(kQueueCountDigits);
  return record;
}

std::optional<std::string> SafeJobName(std::string_view jobPath) {
  const std::string_view marker = "Print.mng\\";
  size_t start = std::string_view::npos;
  // The search goes on after a match, so the last marker wins.
  for (size_t at = 0; at + marker.size() <= jobPath.size(); ++at) {
    if (dos::EqualIgnoringCase(jobPath.substr(at, marker.size()), marker)) start = at + marker.size();
  }
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view name = jobPath.substr(start);
  // Twelve is "P", seven digits and ".dat"; testing the size first keeps the positions used below
  // in range.
  if (name.size() != 12 || (name[0] != 'P' && name[0] != 'p')) return std::nullopt;
  if (!std::all_of(name.begin() + 1, name.begin() + 8, IsDigit)) return std::nullopt;
  if (!dos::EqualIgnoringCase(name.substr(8), ".dat")) return std::nullopt;
  return std::string(name);
}

std::string JobFileName(int32_t n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%07d.dat", int(std::clamp(n, 0, 9999999)));
  return name;
}

}  // namespace brolaj

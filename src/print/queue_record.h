// The records of the shared print queue under the suite root's "Print.mng". "Queue.dat" (and
// its copy "Queue.!!!" while its first record is removed) holds one record per job, oldest
// first, 201 bytes each, a length-prefixed text of at most 200 characters:
//   length (1)        L
//   count (5)         lines of the job already printed, decimal with leading zeros
//   bar (1)           0xB3
//   firm (15)         the firm's name, cut or padded with spaces
//   bar (1)
//   list (15)         the printed list's file name, cut or padded
//   bar (1)
//   job path (L - 38) the job file as its writer named it
//   rest (200 - L)    not significant
// "Busy.dat" is one record of the same size: "Ocupat ! ..." as the text, zeros after it.
// Job files are "P" + seven digits + ".dat". A record comes from any station: its job path is
// trusted only for the job file's name, and only when that name has the job files' form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

constexpr size_t kQueueRecordSize = 201;
constexpr size_t kQueueTextMax = 200;
constexpr size_t kQueueCountDigits = 5;
// The count field holds five digits: a job of more lines stores 99999, so a job resumed
// after that line starts again from line 99 999 (some lines print twice), but the record
// keeps its layout for every reader.
constexpr int64_t kQueueCountMax = 99999;
// Where the job path starts in the text: the count, the firm, the list and three bars.
constexpr size_t kQueuePathOffset = kQueueCountDigits + 1 + 15 + 1 + 15 + 1;
// The longest job path a record holds.
constexpr size_t kQueuePathMax = kQueueTextMax - kQueuePathOffset;

constexpr const char* kQueueDirectory = "Print.mng";
constexpr const char* kBusyText = "Ocupat ! ...";

// The record's text (without its length byte) for a job: the count (at most 99999), the
// firm and list names cut or padded to 15, and the job path, which must fit (kQueuePathMax).
std::string QueueRecordText(int64_t linesPrinted, std::string_view firmName, std::string_view listName,
                            std::string_view jobPath);
// The 201 bytes of a record holding `text` (at most 200 characters), zeros after it.
std::string QueueRecordBytes(std::string_view text);
// The busy marker's 201 bytes.
std::string BusyRecordBytes();

struct QueueRecord {
  int32_t linesPrinted = 0;  // the first five characters; 0 when they are no number
  std::string jobPath;       // everything after the first 38 characters
  bool fits = true;          // false when the length byte says more than 200
};
// Reads one record of `bytes` (at most 201 are looked at; fewer are the record cut short).
QueueRecord ParseQueueRecord(std::string_view bytes);
// `bytes` (a whole record) with its count replaced by `linesPrinted` (at most 99999), the
// length raised to hold the count when the text was shorter.
std::string WithQueueCount(std::string_view bytes, int64_t linesPrinted);

// The job file's name ("P0000007.dat") of `jobPath`: the part after the last "Print.mng\"
// (in any letter case), taken only when it is "P" + seven digits + ".dat" (any case); none
// otherwise, so a record never reaches a file outside the suite's own "Print.mng".
std::optional<std::string> SafeJobName(std::string_view jobPath);
// The name of job file number `n` (1 to 9999999): "P0000001.dat".
std::string JobFileName(int32_t n);

}  // namespace brolaj

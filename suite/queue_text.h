// The readable form of the print queue "Print.mng\Queue.dat", for queue-write and
// queue-dump: one record a line, in queue order,
//
//   job Count=0 Firm="Firma SRL" List="Balanta.txt" Path="F:\\CONTA\\PRINT.MNG\\P0000003.DAT"
//
// (field_line.h gives the syntax). Count is the lines already printed (at most 99999), Firm
// and List at most 15 characters (padded with spaces in the file, the spaces dropped when
// dumped), Path at most 162, so that the record's text fits its 200 characters.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj::suite {

struct ParsedQueue {
  std::optional<std::string> bytes;  // the queue file, 201 bytes a record; none on an error
  int line = 0;                      // the first malformed line, from 1
  std::string error;
};

ParsedQueue ParseQueueText(std::string_view text);

struct QueueFileText {
  std::optional<std::string> text;    // none when the file cannot be read
  std::vector<std::string> warnings;  // records that are not as this module writes them
  std::string error;
};

// The text of a queue file, every whole record of it.
QueueFileText PrintQueueFile(const std::filesystem::path& file);

}  // namespace brolaj::suite

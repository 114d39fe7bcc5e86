/*
 * Translates the print queue between its fixed-size binary records and a text of one job a line.
 * Parsing turns each settings line into one record and gives up at the first bad line, leaving
 * `bytes` empty and the line number set. Dumping goes the other way but is lenient: it reads a
 * bounded part of the file, shows each whole record and collects warnings for whatever does not
 * fit the layout.
 */
#include "suite/queue_text.h"

#include <algorithm>

#include "print/queue_record.h"
#include "suite/field_line.h"
#include "suite/read_file.h"

namespace brolaj::suite {
namespace {

constexpr size_t kNameField = 15;
// The most bytes a dump reads: a queue of ten thousand jobs.
constexpr size_t kDumpMax = 10000 * kQueueRecordSize;

std::string WithoutTrailingSpaces(std::string text) {
  // For a text of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

ParsedQueue ParseQueueText(std::string_view text) {
  ParsedQueue parsed;
  std::string bytes;
  for (const auto& [number, line] : SettingsLines(text)) {
    std::string error;
    const auto fieldLine = ParseFieldLine(line, error);
    if (fieldLine && fieldLine->keyword != "job") error = "a line must start with job";
    if (!error.empty()) {
      parsed.line = number;
      parsed.error = error;
      return parsed;
    }
    FieldReader fields(*fieldLine);
    const unsigned count = fields.Number("Count", unsigned(kQueueCountMax));
    const std::string firm = fields.Text("Firm", kNameField);
    const std::string list = fields.Text("List", kNameField);
    const std::string path = fields.Text("Path", kQueuePathMax);
    // The readers above return plain values; a missing or unfit field is reported here, so no
    // record may be built before Finish.
    if (auto problem = fields.Finish()) {
      parsed.line = number;
      parsed.error = *problem;
      return parsed;
    }
    bytes += QueueRecordBytes(QueueRecordText(count, firm, list, path));
  }
  parsed.bytes = std::move(bytes);
  return parsed;
}

QueueFileText PrintQueueFile(const std::filesystem::path& file) {
  QueueFileText dump;
  std::string bytes;
  uint64_t size = 0;
  if (auto error = ReadFileStart(file, kDumpMax, bytes, size)) {
    dump.error = *error;
    return dump;
  }
  if (size > kDumpMax) dump.warnings.push_back("only the first 10000 records are shown");
  if (bytes.size() % kQueueRecordSize != 0)
    dump.warnings.push_back("the last " + std::to_string(bytes.size() % kQueueRecordSize) +
                            " bytes are no whole record and are not shown");
  std::string text;
  for (size_t at = 0; at + kQueueRecordSize <= bytes.size(); at += kQueueRecordSize) {
    const std::string_view record(bytes.data() + at, kQueueRecordSize);
    const size_t number = at / kQueueRecordSize + 1;
    const size_t length = uint8_t(record[0]);
    // The first byte is the text's length. A larger one, say 230, is cut to kQueueTextMax so that
    // `body` stays inside the record, and a warning tells of it.
    const std::string_view body = record.substr(1, std::min(length, kQueueTextMax));
    if (length > kQueueTextMax) dump.warnings.push_back("record " + std::to_string(number) + " says it holds " +
                                                        std::to_string(length) + " characters, more than 200");
    const QueueRecord read = ParseQueueRecord(record);
    if (body.size() < kQueuePathOffset || !std::all_of(body.begin(), body.begin() + 5, [](char c) { return c >= '0' && c <= '9'; }))
      dump.warnings.push_back("record " + std::to_string(number) + " is not laid out as a queue record");
    // substr throws when the offset lies beyond the end, so the offset is held to the body's size;
    // a short record then yields empty fields.
    const auto field = [&](size_t offset) {
      return WithoutTrailingSpaces(std::string(body.substr(std::min(offset, body.size()), kNameField)));
    };
    text += "job Count=" + std::to_string(read.linesPrinted) + " Firm=" + QuoteText(field(6)) +
            " List=" + QuoteText(field(22)) + " Path=" + QuoteText(read.jobPath) + "\n";
  }
  dump.text = std::move(text);
  return dump;
}

}  // namespace brolaj::suite

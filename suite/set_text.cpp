/*
 * Converts consolidation sets between text and the bytes of a set file. Parsing turns each
 * non-empty line into one fixed-size record and appends it, the first being the title, and returns
 * bytes only if every line is good. Printing decodes the file first and refuses a damaged one as a
 * whole, so it never gives part of a set.
 */
#include "suite/set_text.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

#include "balance/consolidation_set.h"
#include "platform/text/cp437.h"

namespace brolaj::suite {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The record of one line, or the reason there is none.
std::optional<std::string> ParseRecord(std::string_view line, FirmEntry& entry) {
  const size_t tab = line.find('\t');
  // A second tab is refused, as it would leave unclear where the text ends.
  if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos)
    return "expected a text, one tab and a flag";
  const std::string_view flag = line.substr(tab + 1);
  uint32_t value = 0;
  // The number must use up the whole flag, so "12x" fails. It is read into 32 bits so that 65536
  // is seen as too large; cut to 16 bits it would become 0.
  const auto [stop, ec] = std::from_chars(flag.data(), flag.data() + flag.size(), value);
  if (flag.empty() || ec != std::errc() || stop != flag.data() + flag.size() || value > 65535)
    return "the flag must be a whole number 0 to 65535 (1 = intruders), not \"" + std::string(flag) + "\"";
  std::string cp437;
  const std::string_view utf8 = line.substr(0, tab);
  for (size_t pos = 0; pos < utf8.size();) {
    const auto ch = text::DecodeUtf8(utf8, pos);
    if (!ch) return "the text is not valid UTF-8";
    const auto code = text::UnicodeToCp437(*ch);
    if (!code) return "the text holds a character that code page 437 lacks";
    cp437 += char(*code);
  }
  // Measured after conversion, because the limit counts code page bytes: a letter of two bytes in
  // UTF-8 takes one here.
  if (cp437.size() > kFirmPathMax)
    return "the text takes " + std::to_string(cp437.size()) + " characters, more than 75";
  entry.SetPath(cp437);
  entry.SetIntruders(uint16_t(value));
  return std::nullopt;
}

// What makes a file no set file, in the program's language.
std::string Problem(const SetFileRead& read) {
  // The order of the tests matters: the last case takes the front of damagedEntries, which is sure
  // to hold something only once the other faults are ruled out.
  if (read.records == 0 && read.trailingBytes == 0) return "it is empty";
  // Two whole records and 5 bytes more give 2 * 78 + 5 = 161.
  if (read.trailingBytes != 0)
    return "its size, " + std::to_string(read.records * 78 + read.trailingBytes) + " bytes, is no multiple of 78";
  if (read.extraRecords != 0) return "it has " + std::to_string(read.records) + " records, more than 11";
  const int entry = read.damagedEntries.front();
  return (entry == 0 ? std::string("the title record") : "the record of firm " + std::to_string(entry)) +
         " has a length byte above 75";
}

}  // namespace

ParsedSet ParseSetText(std::string_view text) {
  ParsedSet parsed;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string bytes;
  int records = 0;
  // Counts skipped empty lines too, so the number in an error matches the user's editor.
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    auto fail = [&](std::string error) {
      parsed.line = number;
      parsed.error = std::move(error);
      return parsed;
    };
    // The title takes one entry of the table, which leaves ten for firms.
    if (records == kFirmTableEntries) return fail("more than ten firms");
    FirmEntry entry;
    if (auto error = ParseRecord(line, entry)) return fail(*error);
    bytes.append(entry.bytes.begin(), entry.bytes.end());
    ++records;
  }
  if (records == 0) {
    parsed.line = 1;
    parsed.error = "no title line";
    return parsed;
  }
  parsed.bytes = std::move(bytes);
  return parsed;
}

std::optional<std::string> PrintSetFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  FirmTable table;
  const auto* head = reinterpret_cast<const uint8_t*>(bytes.data());
  // Only the table's worth of bytes is decoded, but the full size goes along, so surplus records
  // are still detected.
  const SetFileRead read = DecodeSetFile(std::span(head, std::min(bytes.size(), kFirmTableSize)),
                                         int64_t(bytes.size()), SetReadForm::kDescribe, table);
  if (!read.Ok()) {
    error = file.string() + " is no set file: " + Problem(read);
    return std::nullopt;
  }
  std::string out;
  for (int k = 0; k < read.records; ++k) {
    out += text::Cp437ToUtf8(table[k].Path()) + "\t" + std::to_string(table[k].Intruders()) + "\n";
  }
  return out;
}

}  // namespace brolaj::suite

// The readable form of a consolidation-set file (".BRL"), in which tests and people write and
// read sets. UTF-8 text: the title line, then one line per firm record, each "text<TAB>flag"
// where the text is the record's Path (at most 75 characters in code page 437; letters that
// CP437 lacks, such as ș and ț, become their base letters) and the flag its Intruders word:
// 1 reads the firm's balance with intruders, 0 the simple one (other values, which only
// other programs store, are taken as they are). At most ten firm lines. An empty firm path
// is allowed, so that the files of other programs, gaps included, can be made and shown.
// Lines may end in CR LF; empty lines are skipped, and a UTF-8 byte order mark at the start
// is ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj::suite {

struct ParsedSet {
  std::optional<std::string> bytes;  // the set file: one 78-byte record a line; none on an error
  int line = 0;                      // the first malformed line, counted from 1
  std::string error;                 // what is wrong with it
};

ParsedSet ParseSetText(std::string_view text);

// The text of a set file, every record of it; or none with `error` naming the file and what
// is wrong with it (it cannot be read, its size is no multiple of 78, it has more than 11
// records, a length byte exceeds 75).
std::optional<std::string> PrintSetFile(const std::filesystem::path& file, std::string& error);

}  // namespace brolaj::suite

/*
 * Turns the text of a settings file into checked partners and pairs, and back into text. Reading
 * first tells a missing file from an unreachable one, then splits the text into lines and hands
 * them in order to a parser that gathers the settings and the first fault in one result. Later
 * lines are checked against what earlier ones stored, so order decides which of two duplicates is
 * refused. Settings gathered before a fault stay in the result, so callers must test Ok() before
 * using them.
 */
#include "balance/elimination_settings.h"

#include <algorithm>
#include <charconv>

#include "data/file_access.h"

namespace brolaj {

namespace {

constexpr std::string_view kBlanks = " \t";

// Text of blanks alone gives an empty view, which the callers take as a missing word or path.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The next blank-separated word of `rest`, taken off it.
std::string_view NextWord(std::string_view& rest) {
  rest = Trimmed(rest);
  // With no blank left, find_first_of returns npos and min turns it into the full length, so the
  // last word is taken whole and `rest` becomes empty.
  const size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest = rest.substr(end);
  return word;
}

// Accepts one to five decimal digits up to 65535, with no sign: "00012" gives 12, while "70000",
// "-5" and "12a" give nothing. The length limit keeps the value well inside `unsigned`, and the
// end test refuses trailing characters.
std::optional<uint16_t> NumberOf(std::string_view word) {
  unsigned value = 0;
  if (word.empty() || word.size() > 5) return std::nullopt;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value > 65535) return std::nullopt;
  return uint16_t(value);
}

// `line` up to a '#' that starts it or follows a blank: a '#' inside a path is the path's.
std::string_view WithoutComment(std::string_view line) {
  // In "partner 12 C:\A#1 # nota" the first '#' follows "A" and is kept; the second follows a
  // blank, so the line is cut there.
  for (size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
    if (at == 0 || kBlanks.find(line[at - 1]) != std::string_view::npos) return line.substr(0, at);
  }
  return line;
}

// `keyword` must be given in lower case: setting bit 20 hex turns 'P' (50) into 'p' (70), and only
// `word` is folded this way.
bool SameWord(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() &&
         std::equal(word.begin(), word.end(), keyword.begin(),
                    [](char a, char b) { return (a | 0x20) == b; });
}

// What is checked line by line; the first fault ends the reading.
class SettingsParser {
 public:
  explicit SettingsParser(const std::vector<std::string>& setFirms) : setFirms_(setFirms) {}

  // The number is stored first because Refuse puts it in the message. A line left empty once its
  // comment is cut is accepted and stores nothing.
  bool Line(int number, std::string_view line) {
    line_ = number;
    line = WithoutComment(line);
    std::string_view rest = line;
    const std::string_view keyword = NextWord(rest);
    if (keyword.empty()) return true;
    if (SameWord(keyword, "partner")) return Partner(rest);
    if (SameWord(keyword, "pair")) return Pair(rest);
    return Refuse("se asteapta \"partner\" sau \"pair\", nu \"" + std::string(keyword) + "\"");
  }

  // Moves the result out, so it is called once, as the last use of the parser.
  EliminationSettingsRead Take() { return std::move(read_); }
  // Returns false so that a check can record its fault and end the reading in a single return
  // statement.
  bool Refuse(const std::string& problem) {
    read_.status = EliminationSettingsRead::Status::kRefused;
    read_.line = line_;
    read_.message = "linia " + std::to_string(line_) + ": " + problem;
    return false;
  }

 private:
  bool Partner(std::string_view rest) {
    const std::string_view word = NextWord(rest);
    const std::optional<uint16_t> number = NumberOf(word);
    if (!number) return Refuse("numarul de partener nu este un numar: \"" + std::string(word) + "\"");
    // The path is all that remains of the line, not one word, so a directory name with blanks
    // inside survives.
    const std::string path(Trimmed(rest));
    if (path.empty()) return Refuse("lipseste directorul firmei");
    EliminationSettings& settings = read_.settings;
    // The number and the path are each compared with every stored partner, which keeps the lookup
    // by path in PartnerOf unambiguous.
    for (const FirmPartner& partner : settings.partners) {
      if (partner.number == *number) {
        return Refuse("numarul de partener " + std::to_string(*number) + " este dat de doua ori");
      }
      if (partner.path == path) return Refuse("firma " + path + " este data de doua ori");
    }
    // The match is exact, letter case included: a path spelled otherwise than in the set is
    // refused as not belonging to it.
    if (std::find(setFirms_.begin(), setFirms_.end(), path) == setFirms_.end()) {
      return Refuse("firma " + path + " nu este in set");
    }
    settings.partners.push_back({*number, path});
    return true;
  }

  bool Pair(std::string_view rest) {
    ReciprocalPair pair;
    // One loop fills the holder and then the counterpart, so both accounts pass the same checks
    // and a line with one account is refused on the second turn.
    for (uint16_t* account : {&pair.holder, &pair.counterpart}) {
      const std::string_view word = NextWord(rest);
      if (word.empty()) return Refuse("lipseste un cont");
      const std::optional<uint16_t> number = NumberOf(word);
      if (!number) return Refuse("contul nu este un numar: \"" + std::string(word) + "\"");
      if (!SyntheticAccountNumber(*number)) return Refuse("contul " + std::string(word) + " nu este sintetic");
      if (word[0] == '8' || word[0] == '9') {
        return Refuse("contul " + std::string(word) + " este in afara bilantului (clasa 8 sau 9)");
      }
      *account = *number;
    }
    if (!Trimmed(rest).empty()) return Refuse("dupa cele doua conturi urmeaza \"" + std::string(Trimmed(rest)) + "\"");
    for (const ReciprocalPair& other : read_.settings.pairs) {
      // A reversed pair counts as a repeat: after "pair 451 401", the line "pair 401 451" is
      // refused.
      if (other == pair || (other.holder == pair.counterpart && other.counterpart == pair.holder)) {
        return Refuse("perechea " + std::to_string(pair.holder) + " " + std::to_string(pair.counterpart) +
                      " este data de doua ori");
      }
    }
    read_.settings.pairs.push_back(pair);
    return true;
  }

  // A reference, not a copy: the caller's list must outlive the parser.
  const std::vector<std::string>& setFirms_;
  EliminationSettingsRead read_;
  int line_ = 0;
};

}  // namespace

std::optional<uint16_t> EliminationSettings::PartnerOf(std::string_view path) const {
  for (const FirmPartner& partner : partners) {
    if (partner.path == path) return partner.number;
  }
  return std::nullopt;
}

bool SyntheticAccountNumber(uint16_t number) { return number >= 100 && number <= 9999; }

EliminationSettingsRead DecodeEliminationSettings(std::string_view text, const std::vector<std::string>& setFirms) {
  SettingsParser parser(setFirms);
  // The whole text is searched for a zero byte before a line is parsed, so a binary file yields no
  // settings.
  if (text.find('\0') != std::string_view::npos) {
    parser.Refuse("nu este un fisier text");
    return parser.Take();
  }
  int number = 0;
  // Blank and comment lines are counted too, so a reported number matches what an editor shows. A
  // last line without LF ends at the text's size, and start then passes it; a final LF adds no
  // empty line. Empty text is read as settings with no entries.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!parser.Line(++number, line)) break;
    start = end + 1;
  }
  return parser.Take();
}

// The heading lines start with '#', so the decoder skips them when the file is read back.
std::string EncodeEliminationSettings(const EliminationSettings& settings) {
  std::string text =
      "# Eliminari intre firmele grupului\r\n"
      "# partner NUMAR DIRECTOR: analiticul sub care celelalte firme tin firma\r\n"
      "# pair CONT_DETINATOR CONT_PARTENER: conturi sintetice reciproce\r\n";
  for (const FirmPartner& partner : settings.partners) {
    text += "partner " + std::to_string(partner.number) + " " + partner.path + "\r\n";
  }
  for (const ReciprocalPair& pair : settings.pairs) {
    text += "pair " + std::to_string(pair.holder) + " " + std::to_string(pair.counterpart) + "\r\n";
  }
  return text;
}

std::string EliminationSettingsFile(const CurrentSetFile& set) {
  // Nothing is put between the two parts, so a non-empty directory must bring its own trailing
  // separator.
  return set.directory + set.baseName + kEliminationExtension;
}

EliminationSettingsRead ReadEliminationSettings(const std::string& fileName,
                                                const std::vector<std::string>& setFirms) {
  EliminationSettingsRead read;
  // Access is tried before reading because ReadWholeFile's empty result cannot tell a missing file
  // from an unreadable one.
  if (const dos::DosError e = WaitFileAccess(fileName); e != dos::kOk) {
    const bool missing = e == dos::kFileNotFound || e == dos::kPathNotFound;
    read.status = missing ? EliminationSettingsRead::Status::kMissing : EliminationSettingsRead::Status::kUnreadable;
    read.message = (missing ? "Nu exista fisierul de eliminari:\r\x03" : "Nu pot citi fisierul de eliminari:\r\x03") +
                   fileName;
    return read;
  }
  const std::optional<std::string> text = ReadWholeFile(fileName);
  if (!text) {
    read.status = EliminationSettingsRead::Status::kUnreadable;
    read.message = "Nu pot citi fisierul de eliminari:\r\x03" + fileName;
    return read;
  }
  read = DecodeEliminationSettings(*text, setFirms);
  // The decoder knows only line numbers; the file name is put in front here, where it is known.
  if (!read.Ok()) read.message = fileName + ", " + read.message;
  return read;
}

// Nothing is validated here: settings that break the parser's rules would be written and then
// refused at the next reading.
dos::DosError WriteEliminationSettings(const std::string& fileName, const EliminationSettings& settings) {
  return WriteWholeFile(fileName, EncodeEliminationSettings(settings));
}

}  // namespace brolaj

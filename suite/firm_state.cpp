/*
 * Parses options into a list of state changes, carries out one change in a firm directory, and
 * describes the three state files found there. Parsing does not touch the disk and yields no
 * changes at all once an option is wrong, so nothing of a faulty list can be applied. Applying and
 * describing both look a file up through Find on each call, and so agree on which file is meant
 * whatever its letter case.
 */
#include "suite/firm_state.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "suite/atomic_file.h"

namespace brolaj::suite {
namespace {

namespace fs = std::filesystem;

// The order of the lines in DescribeFirmState.
constexpr StateFile kStateFiles[] = {StateFile::kPeriod, StateFile::kModified, StateFile::kError};

std::optional<StateFile> StateFileByKey(const std::string& key) {
  if (key == "period") return StateFile::kPeriod;
  if (key == "modified") return StateFile::kModified;
  if (key == "error") return StateFile::kError;
  return std::nullopt;
}

// A whole decimal number of at most `max`.
std::optional<uint64_t> Number(const std::string& text, uint64_t max) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  // A sign, a blank or trailing characters fail, as does a number too large for 64 bits. With
  // `max` 65535, "70000" is read whole and then refused.
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end || value > max) return std::nullopt;
  return value;
}

// Folds ASCII letters only, independent of the locale, which is enough for the names in
// StateFileName.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The file in `dir` under the spelling it has there, or under the module's spelling.
fs::path Find(const fs::path& dir, StateFile file) {
  const std::string name = StateFileName(file);
  // The exact spelling wins when several spellings of the name lie side by side.
  if (fs::exists(dir / name)) return dir / name;
  std::error_code error;
  // A directory that cannot be opened gives an empty loop, so the result is then the module's
  // spelling and the caller's own file operation reports the trouble.
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  return dir / name;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char byte[4];
  for (const char c : bytes) {
    std::snprintf(byte, sizeof byte, " %02X", unsigned(uint8_t(c)));
    out += byte;
  }
  return out;
}

// `bytes` are the first of the file's `size`.
std::string Describe(StateFile file, const std::string& bytes, uintmax_t size) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  // The year's low byte comes first: 03 D0 07 gives month 3 and 0xD0 | 0x07 << 8 = 2000, printed
  // as "3.2000".
  if (file == StateFile::kPeriod && size == 3) return std::to_string(b[0]) + "." + std::to_string(b[1] | b[2] << 8);
  if (file == StateFile::kModified && size == 1) return std::to_string(b[0]);
  if (file == StateFile::kError && size == 1) return "present";
  // An empty file prints "0 bytes:", which tells it from an absent one; a file of 20 bytes shows
  // its first 16 and then "...".
  return std::to_string(size) + " bytes:" + Hex(bytes) + (size > bytes.size() ? " ..." : "");
}

}  // namespace

std::string StateFileName(StateFile file) {
  switch (file) {
    case StateFile::kPeriod: return "Luna&an.Dat";
    case StateFile::kModified: return "Modificat.dat";
    case StateFile::kError: return "error.!!!";
  }
  return {};
}

ParsedChanges ParseStateChanges(const std::vector<std::string>& options) {
  ParsedChanges parsed;
  // Drops the changes collected so far, so a result holds either changes or an error.
  auto fail = [&](const std::string& why) {
    parsed.changes.clear();
    parsed.error = why;
    return parsed;
  };
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string& option = options[i];
    const bool takesValue = option == "--period" || option == "--modified" || option == "--shorten" ||
                            option == "--remove";
    if (option != "--error" && !takesValue) return fail("unknown option " + option);
    if (takesValue && i + 1 == options.size()) return fail(option + " needs a value");
    // The next option is the value whatever it looks like: in "--period --error" the second word
    // is taken as the period and fails as a number.
    const std::string value = takesValue ? options[++i] : "";
    // These defaults are the change for --error, which only has to fill in the byte; the other
    // options set the file and, where needed, the kind.
    StateChange change{StateChange::Kind::kWrite, StateFile::kError, {}, 0};
    if (option == "--period") {
      const size_t dot = value.find('.');
      const auto month = Number(value.substr(0, dot), 255);
      // Without a dot there is no year. The split is at the first dot, so "3.2000.1" leaves
      // "2000.1", which is no number.
      const auto year = dot == std::string::npos ? std::nullopt : Number(value.substr(dot + 1), 65535);
      if (!month || !year) return fail("--period " + value + ": give the month (0-255) and the year (0-65535) as M.YYYY");
      change.file = StateFile::kPeriod;
      // Month, then the year's low and high byte: 3.2000 becomes 03 D0 07, the layout that
      // Describe reads.
      change.bytes = {char(*month), char(*year & 0xFF), char(*year >> 8)};
    } else if (option == "--modified") {
      const auto flag = Number(value, 255);
      if (!flag) return fail("--modified " + value + ": give the byte, 0 (not modified) to 255");
      change.file = StateFile::kModified;
      change.bytes = std::string(1, char(*flag));
    } else if (option == "--error") {
      change.bytes = std::string(1, '\1');
    } else {
      const size_t equals = value.find('=');
      // Only --shorten splits its value at the =, so "--remove period=1" is refused as an unknown
      // file.
      const auto file = StateFileByKey(option == "--shorten" ? value.substr(0, equals) : value);
      if (!file) return fail(option + " " + value + ": the file is period, modified or error");
      change.file = *file;
      if (option == "--remove") {
        change.kind = StateChange::Kind::kRemove;
      } else {
        // "period=2" keeps the first 2 bytes. A missing = and a bad number give the same message.
        const auto size = equals == std::string::npos ? std::nullopt : Number(value.substr(equals + 1), UINT64_MAX);
        if (!size) return fail("--shorten " + value + ": give FILE=N, the bytes to keep");
        change.kind = StateChange::Kind::kShorten;
        change.size = *size;
      }
    }
    parsed.changes.push_back(std::move(change));
  }
  return parsed;
}

std::optional<std::string> ApplyStateChange(const fs::path& dir, const StateChange& change) {
  const fs::path path = Find(dir, change.file);
  std::error_code error;
  switch (change.kind) {
    case StateChange::Kind::kWrite: return WriteFileAtomically(path, change.bytes);
    case StateChange::Kind::kRemove:
      // Removing a file that does not exist sets no error, so the change then succeeds.
      fs::remove(path, error);
      if (error) return "cannot remove " + path.string() + ": " + error.message();
      return std::nullopt;
    case StateChange::Kind::kShorten: {
      const uintmax_t size = fs::file_size(path, error);
      if (error) return "cannot shorten " + path.string() + ": " + error.message();
      // resize_file would lengthen the file with zero bytes for a larger size, so that is refused
      // here; an equal size passes and changes nothing.
      if (change.size > size)
        return "cannot shorten " + path.string() + " to " + std::to_string(change.size) + " bytes: it holds " +
               std::to_string(size);
      fs::resize_file(path, change.size, error);
      if (error) return "cannot shorten " + path.string() + ": " + error.message();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string DescribeFirmState(const fs::path& dir) {
  constexpr size_t kShown = 16;  // bytes shown of a file of the wrong size
  std::string text;
  for (const StateFile file : kStateFiles) {
    const fs::path path = Find(dir, file);
    text += StateFileName(file) + "\t";
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    // A failed file_size returns the largest uintmax_t, so the error is tested before the size is
    // used. A file that cannot be opened is also listed as absent.
    std::FILE* f = error ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) {
      text += "absent\n";
      continue;
    }
    std::string bytes(kShown, '\0');
    // Cuts the buffer to the bytes really read, so its zero padding does not show up in the hex.
    bytes.resize(std::fread(bytes.data(), 1, kShown, f));
    std::fclose(f);
    text += Describe(file, bytes, size) + "\n";
  }
  return text;
}

}  // namespace brolaj::suite

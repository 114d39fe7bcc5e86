// The state files of a firm's data directory as the suite's other modules leave them:
// "Luna&an.Dat" (month (1), year (2), little-endian), "Modificat.dat" (one byte, 0 = not
// modified since the balance was built) and "error.!!!" (one byte; only its presence counts:
// a module stopped on an error). brolaj-suite firm-state writes, shortens or removes them, so
// that a firm can be put in any state the module must cope with, and describes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brolaj::suite {

enum class StateFile { kPeriod, kModified, kError };

struct StateChange {
  enum class Kind { kWrite, kShorten, kRemove } kind;
  StateFile file;
  std::string bytes;  // kWrite: the whole content
  uint64_t size = 0;  // kShorten: the bytes kept
};

// The file's name as the module looks for it ("Luna&an.Dat", "Modificat.dat", "error.!!!").
std::string StateFileName(StateFile file);

// The options of firm-state, in the order given:
//   --period M.YYYY   --modified N   --error   --shorten FILE=N   --remove FILE
// where FILE is period, modified or error. An empty result or the reason they are wrong.
struct ParsedChanges {
  std::vector<StateChange> changes;
  std::optional<std::string> error;
};
ParsedChanges ParseStateChanges(const std::vector<std::string>& options);

// Carries out one change in the firm directory `dir`; an existing file is found in any letter
// case and keeps its spelling. The reason of a failure, or none.
std::optional<std::string> ApplyStateChange(const std::filesystem::path& dir, const StateChange& change);

// One line for each file: its name, a tab, and "M.YYYY" (period), the byte (modified),
// "present" (error), "absent", or, for a size its layout does not have, "N bytes:" and the
// bytes in hex.
std::string DescribeFirmState(const std::filesystem::path& dir);

}  // namespace brolaj::suite

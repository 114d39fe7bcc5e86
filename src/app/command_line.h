// The module's command line: four positional parameters given by the suite's menu program,
// the access password, one without effect, the period caption and the user name (at most
// 7 characters; "SINGLE" when absent). Parameters after the sixth are ignored; each is cut
// to 255 characters and converted to CP437.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brolaj {

struct CommandLine {
  std::vector<std::string> params;  // parameters 1 to 6, CP437
  std::optional<std::string> accessPassword;
  std::string periodCaption;
  std::string userName = "SINGLE";
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// SuiteRoot: the current directory in DOS form with a trailing backslash; DataDir: SuiteRoot + "F0".
struct SuiteDirectories {
  std::string suiteRoot;
  std::string dataDir;
};

// The directories of a start from the current directory; none when it has no DOS name.
std::optional<SuiteDirectories> FindSuiteDirectories();

}  // namespace brolaj

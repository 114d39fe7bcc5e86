#include "app/command_line.h"

#include "data/multi_user.h"
#include "platform/dos/current_directory.h"
#include "platform/text/cp437.h"

namespace brolaj {
namespace {

// A parameter as typed in a UTF-8 terminal, in CP437; bytes that are no UTF-8 are kept as
// they are (a DOS-era menu program passes CP437 already).
std::string ToCp437(const std::string& arg) {
  std::string out;
  for (size_t pos = 0; pos < arg.size();) {
    const size_t start = pos;
    const auto ch = text::DecodeUtf8(arg, pos);
    const auto code = ch ? text::UnicodeToCp437(*ch) : std::nullopt;
    if (code)
      out += char(*code);
    else if (!ch)
      out += arg[start];
  }
  return out.substr(0, 255);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && i <= 6; ++i) line.params.push_back(ToCp437(argv[i]));
  if (line.params.size() >= 1) line.accessPassword = line.params[0];
  if (line.params.size() >= 3) line.periodCaption = line.params[2];
  if (line.params.size() >= 4) line.userName = line.params[3].substr(0, kUserNameMax);
  return line;
}

std::optional<SuiteDirectories> FindSuiteDirectories() {
  std::string current;
  if (dos::GetCurrentDirectory(current) != dos::kOk) return std::nullopt;
  if (current.empty() || current.back() != '\\') current += '\\';
  return SuiteDirectories{current, current + "F0"};
}

}  // namespace brolaj

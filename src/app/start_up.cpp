#include "app/start_up.h"

#include <termios.h>
#include <unistd.h>

#include "app/command_line.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"
#include "platform/text/cp437.h"

namespace brolaj {

namespace {

constexpr const char* kPressAnyKey = "...Press any key";

// A Linux name as the console may show it: control characters and bytes that are no UTF-8
// become "?", so that no name can move the cursor or change the terminal's state.
std::string Shown(std::string_view name) {
  std::string out;
  for (size_t pos = 0; pos < name.size();) {
    const size_t start = pos;
    const auto ch = text::DecodeUtf8(name, pos);
    if (!ch || *ch < 0x20 || (*ch >= 0x7F && *ch < 0xA0))
      out += '?';
    else
      out.append(name.substr(start, pos - start));
  }
  return out;
}

// Why the start directory has no DOS name: its first component that the suite cannot name.
std::string NoDosNameMessage() {
  std::string path;
  if (dos::CurrentFileSystem().CurrentDirectory(path) != dos::kOk)
    return std::string("F0: path not found") + kPressAnyKey;
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view component = std::string_view(path).substr(start, end - start);
    if (!component.empty() && !dos::DiskNameToDos(component)) {
      const auto cp437 = text::Utf8ToCp437(component);
      const bool written = cp437 && text::Cp437ToUtf8(*cp437) == component;  // then it holds a "\"
      const std::string reason = written ? "\" holds \"\\\", which separates DOS names"
                                         : "\" cannot be written in the suite's character set (code page 437)";
      return Shown(path) + ": the name \"" + Shown(component) + reason + kPressAnyKey;
    }
    start = end + 1;
  }
  return Shown(path) + "/F0: path not found" + kPressAnyKey;
}

}  // namespace

std::optional<std::string> EnterDataDirectory() {
  const auto dirs = FindSuiteDirectories();
  if (!dirs) return NoDosNameMessage();
  SuiteRoot = dirs->suiteRoot;
  DataDir = dirs->dataDir;
  if (dos::ChangeDirectory(DataDir) != dos::kOk) {
    return text::Cp437ToUtf8(SuiteRoot) + "F0: path not found" + kPressAnyKey;
  }
  return std::nullopt;
}

void WaitForConsoleKey() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &key, 1);
  tcflush(STDIN_FILENO, TCIFLUSH);  // the rest of a key that sends several bytes
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace brolaj

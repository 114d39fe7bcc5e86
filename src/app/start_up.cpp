#include "app/start_up.h"

#include <termios.h>
#include <unistd.h>

#include <filesystem>

#include "app/command_line.h"
#include "platform/dos/current_directory.h"
#include "platform/text/cp437.h"

namespace brolaj {

std::string SuiteRoot;
std::string DataDir;
dos::DateTime Today;

std::optional<std::string> EnterDataDirectory() {
  const auto dirs = FindSuiteDirectories();
  if (!dirs) {
    // A directory without a DOS name: the message names it as Linux does.
    std::error_code error;
    return std::filesystem::current_path(error).string() + "/F0: path not found...Press any key";
  }
  SuiteRoot = dirs->suiteRoot;
  DataDir = dirs->dataDir;
  if (dos::ChangeDirectory(DataDir) != dos::kOk) {
    return text::Cp437ToUtf8(SuiteRoot) + "F0: path not found...Press any key";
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

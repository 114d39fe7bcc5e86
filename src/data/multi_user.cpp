/*
 * Reads the registered names and settles the station's user name against them. CheckMultiUser
 * drives the work: it loads the list, compares the given name and falls back on AskUserName.
 * Comparison is by exact bytes, so each side is brought to upper case first.
 */
#include "data/multi_user.h"

#include <algorithm>

#include "data/file_access.h"
#include "data/text_file.h"
#include "data/text_routines.h"
#include "platform/tv/history_list.h"
#include "platform/tv/program.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"

namespace brolaj {

std::string UserName = "SINGLE";
bool MultiUserMode = false;

namespace {

constexpr uint8_t kTypedNameLimit = 10;
constexpr uint16_t kUserNameHelp = 1;

bool Registered(const std::vector<std::string>& users, const std::string& name) {
  return std::find(users.begin(), users.end(), name) != users.end();
}

}  // namespace

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return upper;
}

// Spaces go before the cut, so they use up none of the 7 characters: "ion popescu" becomes
// "ionpopescu", then "IONPOPE".
std::string RegisteredName(std::string_view line) { return UpperName(RemoveChar(line, ' ').substr(0, kUserNameMax)); }

std::optional<std::vector<std::string>> ReadUserList(const std::string& suiteRoot) {
  const std::string name = suiteRoot + kMultiUserFile;
  WaitFileAccess(name);
  const std::optional<std::vector<std::string>> lines = ReadTextFile(name);
  if (!lines) return std::nullopt;
  std::vector<std::string> users;
  for (const std::string& line : *lines) {
    users.push_back(RegisteredName(line));
    // The history gets the line in its own case and uncut, unlike the name in the list.
    tv::HistoryAdd(kUserNameHistory, RemoveChar(line, ' '));
  }
  return users;
}

std::optional<std::string> AskUserName(const std::vector<std::string>& users) {
  if (!tv::TProgram::deskTop) return std::nullopt;
  std::string name;
  // The result of InputBox is not looked at, so leaving the box does not end the loop: only a
  // registered name does. The refused text stays in `name` for the next round.
  for (;;) {
    InputBox("MULTI ACCES CONTROL", "Nume utilizator", name, kTypedNameLimit, kUserNameHelp);
    name = UpperName(RemoveChar(name, ' '));
    if (Registered(users, name)) return name.substr(0, kUserNameMax);
    MessageBox("\x03Utilizator ne\x8Cnregistrat...", mfError | mfOKButton);
  }
}

bool CheckMultiUser(const std::string& suiteRoot, std::string& userName) {
  const std::optional<std::vector<std::string>> users = ReadUserList(suiteRoot);
  if (!users) return false;
  // With no names to compare against, the user name is accepted and left exactly as given.
  if (users->empty()) return true;
  userName = UpperName(userName.substr(0, kUserNameMax));
  // When the question cannot be shown, the name stays as cut and upper-cased above, and the result
  // is still true.
  if (!Registered(*users, userName))
    if (const auto asked = AskUserName(*users)) userName = *asked;
  return true;
}

}  // namespace brolaj

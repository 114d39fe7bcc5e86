// "MultiUse.dat" in the suite root: the users registered for multi-user work, one name a
// line (CR LF). A line's registered name is the line without its spaces, cut to 7
// characters, in upper case (a to z only). The module only reads the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

constexpr const char* kMultiUserFile = "MultiUse.dat";
// The longest user name: the command line's and a registered one are cut to it.
constexpr size_t kUserNameMax = 7;
// The history list that offers the registered names.
constexpr uint16_t kUserNameHistory = 1;

// The user working at this station: the command line's fourth parameter ("SINGLE" without
// it), upper case after the multi-user control. MultiUserMode: "MultiUse.dat" could be
// opened at start.
extern std::string UserName;
extern bool MultiUserMode;

// Letters a to z turned to upper case; every other byte as it is.
std::string UpperName(std::string_view name);

// The registered name of one line of the file.
std::string RegisteredName(std::string_view line);

// The registered names of `suiteRoot`'s "MultiUse.dat" (a DOS name ending in a backslash, or
// empty for the current directory), after the wait for the file; every line without its
// spaces also goes to the user-name history. None when the file cannot be opened.
std::optional<std::vector<std::string>> ReadUserList(const std::string& suiteRoot);

// "MULTI ACCES CONTROL": asks until the name typed, without spaces and in upper case, is one
// of `users`, saying "Utilizator neînregistrat..." after each other one; returns it. None
// when the question cannot be shown (no desktop).
std::optional<std::string> AskUserName(const std::vector<std::string>& users);

// The multi-user control: false (single-user work) when "MultiUse.dat" cannot be opened;
// otherwise true, and `userName` becomes upper case, asked with AskUserName when the file
// has lines and none of them registers it.
bool CheckMultiUser(const std::string& suiteRoot, std::string& userName);

}  // namespace brolaj

// The access check of the start: three tries at the suite's password (a password given on the
// command line counts as the first), or the bypass text of "Bypass.dat", which opens at once.
#pragma once

#include <functional>
#include <string>

namespace brolaj {

// The password of the command line's first parameter, handed to the start's access check;
// wiped after it.
extern std::string AccessPassword;

// Overwrites `secret`'s bytes before emptying it, so that a password does not linger in memory.
void ForgetSecret(std::string& secret);

// True when `password` opens the module in `suiteRoot` (a DOS name ending in a backslash, or
// empty for the current directory): it matches the bypass file, or it is not empty and
// equals the password of "Driver.dat", read afresh. A damaged file opens nothing.
bool PasswordOpens(const std::string& suiteRoot, const std::string& password);

// At most three tries: an empty `accessPassword` is asked with `askPassword` first; a wrong
// one shows "Parola invalidă..." and is emptied. True when access is granted; false after the
// third wrong try. `accessPassword` ends as the last password tried (empty when denied).
bool CheckAccess(const std::string& suiteRoot, std::string& accessPassword,
                 const std::function<std::string()>& askPassword);

}  // namespace brolaj

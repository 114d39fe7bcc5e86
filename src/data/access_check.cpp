/*
 * Grants or refuses entry to the module by its password, asking again after a wrong one until the
 * tries run out.
 */
#include "data/access_check.h"

#include <sodium.h>

#include "data/bypass_file.h"
#include "data/password_file.h"
#include "ui/message_box.h"

namespace brolaj {

std::string AccessPassword;

namespace {

constexpr int kTries = 3;

}  // namespace

void ForgetSecret(std::string& secret) {
  // Done before clear(), which sets the length to 0 but need not touch the bytes.
  if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

bool PasswordOpens(const std::string& suiteRoot, const std::string& password) {
  // Comes before the test for an empty password, so the bypass file is asked about that one too.
  if (BypassOpens(suiteRoot, password)) return true;
  if (password.empty()) return false;
  const std::optional<std::string> expected = ReadExpectedPassword(suiteRoot);
  return expected && *expected == password;
}

bool CheckAccess(const std::string& suiteRoot, std::string& accessPassword,
                 const std::function<std::string()>& askPassword) {
  for (int i = 0; i < kTries; ++i) {
    // True again after each wrong try, because ForgetSecret has emptied the password.
    if (accessPassword.empty()) accessPassword = askPassword();
    if (PasswordOpens(suiteRoot, accessPassword)) return true;
    MessageBox("\x03Parola invalid\x86...", mfError | mfOKButton);
    ForgetSecret(accessPassword);
  }
  return false;
}

}  // namespace brolaj

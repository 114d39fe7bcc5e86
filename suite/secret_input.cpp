/*
 * Strips one line end from the input and checks what remains, returning either the text or the
 * reason for refusing it.
 */
#include "suite/secret_input.h"

#include "data/password_file.h"

namespace brolaj::suite {

ParsedSecret ParseSecret(std::string_view input, bool password) {
  // LF goes before CR, so "abc\r\n" gives "abc"; a second line end stays and is refused below.
  if (input.ends_with('\n')) input.remove_suffix(1);
  if (input.ends_with('\r')) input.remove_suffix(1);
  if (input.empty()) return {std::nullopt, "standard input holds no text"};
  for (const char c : input) {
    if (c == '\n' || c == '\r' || c == '\0') return {std::nullopt, "standard input holds more than one line"};
    if (password && (c < '0' || c > 'z'))
      return {std::nullopt, "the password box types only the characters from 0 to z"};
  }
  if (password && input.size() > kPasswordMax)
    return {std::nullopt, "a password has at most " + std::to_string(kPasswordMax) + " characters"};
  return {std::string(input), ""};
}

}  // namespace brolaj::suite

// The secrets that password-write and bypass-write read on standard input: one line (its line
// end, LF or CR LF, is not part of it), never empty, never on the command line where `ps`
// would show it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brolaj::suite {

struct ParsedSecret {
  std::optional<std::string> text;
  std::string error;  // why there is none
};

// The secret of `input`; a password (`password` true) must also be what the password box can
// type: "0" to "z", at most 255 characters.
ParsedSecret ParseSecret(std::string_view input, bool password);

}  // namespace brolaj::suite

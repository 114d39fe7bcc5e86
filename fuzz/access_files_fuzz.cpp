// Fuzz target: the three files of the access check as another program or damage may leave
// them. "Driver.dat" must unscramble only to a password whose records are exactly the file;
// "Bypass.dat" must never open with a text whose hash it does not hold; "MultiUse.dat" must
// give one registered name of at most 7 characters per line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/bypass_file.h"
#include "data/multi_user.h"
#include "data/password_file.h"
#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  if (const auto password = brolaj::UnscramblePassword(bytes))
    if (brolaj::ScramblePassword(*password) != bytes) std::abort();

  // Empty or with a line end, the text is never one a hash could have been made from by
  // bypass-write, so no input may match it.
  if (brolaj::BypassMatches(bytes, "") || brolaj::BypassMatches(bytes, "a\n")) std::abort();
  brolaj::BypassMatches(bytes, "Deschide=Usa123");

  for (const std::string& line : brolaj::SplitTextLines(bytes))
    if (brolaj::RegisteredName(line).size() > 7) std::abort();
  return 0;
}

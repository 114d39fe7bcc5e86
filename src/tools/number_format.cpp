/*
 * Keeps one yes/no setting in memory and in a file of one byte, and lets the user change it. The
 * question starts from a fresh read, so that it shows the stored value.
 */
#include "tools/number_format.h"

#include <string>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr const char* kFileName = "Virgula.dat";

}  // namespace

bool ThousandsDelimiters = false;

void LoadNumberFormat() {
  WaitFileAccess(kFileName);
  dos::File file;
  if (file.Open(kFileName, dos::OpenMode::kRead) != dos::kOk) return;
  uint8_t byte = 0;
  size_t got = 0;
  const dos::DosError e = file.Read(&byte, 1, got);
  file.Close();
  // An empty file gives no byte and leaves the setting as it was.
  if (e == dos::kOk && got == 1) ThousandsDelimiters = byte != 0;
}

void SaveNumberFormat() {
  WaitFileAccess(kFileName);
  WriteWholeFile(kFileName, std::string(1, ThousandsDelimiters ? '\x01' : '\x00'));
}

void AskNumberFormat() {
  LoadNumberFormat();
  // The \x03 is a separate literal before FORMAT and Deci, since F and D would be read as further
  // digits of the hex escape.
  const std::string text = std::string("\x03" "FORMAT CURENT :") + (ThousandsDelimiters ? " cu " : " fara ") +
                           "DELIMITATORI\r"
                           "\x03*   cu delimitatori  1.539.223,05\r"
                           "\x03* fara delimitatori    1539223.05\r"
                           "\x03" "Deci, CU DELIMITATORI ?";
  const uint16_t answer = MessageBox(text, mfInformation | mfYesButton | mfNoButton);
  if (answer == cmYes) ThousandsDelimiters = true;
  if (answer == cmNo) ThousandsDelimiters = false;
  SaveNumberFormat();
}

}  // namespace brolaj

#include "data/fatal_error.h"

#include <cstdlib>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

void FatalError(const std::string& where, const std::string& functionName, const std::string& details) {
  // The byte \x03 centres the line it starts, and \r begins the next line.
  MessageBox("\x03" "Critical error in " + where + "\r\x03" "Function name:" + functionName + "\r\x03" + details,
             mfError | mfOKButton);
  CurrentUserInterface().ShutDown();
  CreateMarkerFile("Error.!!!");
  EraseFile("Activ.dat");
  std::exit(kExitFatalError);
}

bool CreateMarkerFile(const std::string& fileName) {
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kCreate) != dos::kOk) return false;
  const uint8_t marker = 0;
  file.Write(&marker, 1);
  file.Close();
  return true;
}

void ShowValue(const std::string& text, int32_t value) {
  MessageBox(text + "\r" + std::to_string(value), mfInformation | mfOKButton);
}

void EndProgram(int exitCode) {
  CurrentUserInterface().ShutDown();
  std::exit(exitCode);
}

}  // namespace brolaj

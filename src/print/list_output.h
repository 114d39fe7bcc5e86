// The text file a list is written to: lines ended by CR LF, gathered in a buffer and written
// through platform/dos in large pieces. The first failure (create, write or close) is kept,
// nothing more is written after it, and the file holds what reached it before.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/dos/file.h"

namespace brolaj {

class ListOutput {
 public:
  ~ListOutput();

  // Creates `fileName` anew (a DOS name).
  dos::DosError Create(const std::string& fileName);
  // One line: `margin`, `text` and CR LF. Nothing after a failure.
  void WriteLine(std::string_view margin, std::string_view text);
  // Writes what is buffered and closes the file.
  dos::DosError Close();

  bool IsOpen() const { return file_.IsOpen(); }
  dos::DosError Error() const { return error_; }

 private:
  void Flush();

  dos::File file_;
  std::string buffer_;
  dos::DosError error_ = dos::kOk;
};

}  // namespace brolaj

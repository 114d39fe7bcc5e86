// The text file a list is written to: lines ended by CR LF, gathered in a buffer and written
// through platform/dos in large pieces. A long list may have them written on a thread of the
// output's own (WriteBehind) while it goes on formatting, and may hand lines made elsewhere
// without a copy (WriteWholeLine). The first failure (create, write or close) is kept, nothing
// more is written after it, and the file holds what reached it before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"
#include "platform/dos/file.h"

namespace brolaj {

class ListOutput {
 public:
  ListOutput();
  ~ListOutput();

  // Creates `fileName` anew (a DOS name).
  dos::DosError Create(const std::string& fileName);
  // From here on the lines are written on a thread of their own; a write failure is known to
  // Error() once that thread meets it, a piece or two after the line that met it.
  void WriteBehind();
  // One line: `margin`, `text` and CR LF. Nothing after a failure.
  void WriteLine(std::string_view margin, std::string_view text);
  // A line as it goes to the file, its margin and CR LF included. Written behind, its bytes
  // are not copied here: they must stay as they are until WaitWholeLines returns.
  void WriteWholeLine(std::string_view line);
  // Returns once the whole lines handed so far are no longer needed.
  void WaitWholeLines();
  // Writes what is buffered and closes the file.
  dos::DosError Close();

  bool IsOpen() const { return file_.IsOpen(); }
  dos::DosError Error() const;

 private:
  class Behind;
  struct Batch;
  void Flush();

  dos::File file_;
  std::string buffer_;
  dos::DosError error_ = dos::kOk;
  std::unique_ptr<Behind> behind_;
  std::unique_ptr<Batch> batch_;  // written behind: what is gathered for the thread
};

}  // namespace brolaj

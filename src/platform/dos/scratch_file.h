// A private file with no name in any directory, for what is written whole before it goes on
// (to a stream, the standard output, or nowhere): made unnamed in the temporary directory
// with mode 0600, so no exit, not even a kill, leaves it behind, and no other user can
// foresee, open or replace it. The code that writes files by name reaches it by DosName.
//
//   ScratchFile scratch;
//   if (scratch.Create() == kOk) WriteTheReport(scratch.DosName());
//   std::string bytes; scratch.ReadAll(bytes);
#pragma once

#include <string>

#include "platform/dos/dos_error.h"

namespace dos {

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file in $TMPDIR, or in /tmp when that is not set or cannot take it.
  DosError Create();
  // The DOS name under which this process reaches the file, and its Linux path.
  const std::string& DosName() const { return dosName_; }
  const std::string& Path() const { return path_; }
  // Everything the file holds.
  DosError ReadAll(std::string& bytes) const;

 private:
  int fd_ = -1;
  std::string dosName_;
  std::string path_;
};

}  // namespace dos

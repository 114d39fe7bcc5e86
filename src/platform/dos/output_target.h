// Where an output that the user named goes (a command-line option, an export dialog's file
// name): a regular file, or a name not there yet, is replaced whole beside itself; a
// symbolic link leads to the file it points at, which is replaced in its own directory; a
// FIFO or a character device is written to as a stream, with no temporary file and no
// rename; the standard output and error are the program's own streams. A socket, a block
// device, a directory or a link that leads nowhere cannot take an output.
//
//   OutputTarget target;
//   if (ResolveOutputTarget("..\\raport.txt", target) == kOk && target.kind == OutputKind::kFile) ...
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace dos {

enum class OutputKind : uint8_t {
  kFile,            // replaced whole: `name` is the file itself, links followed
  kStream,          // a FIFO or a character device, written as it stands
  kStandardOutput,  // "/dev/stdout" and its other spellings
  kStandardError,   // "/dev/stderr" and its other spellings
  kSocket,
  kBlockDevice,
  kDirectory,
  kDanglingLink,    // a symbolic link to nothing (or to a loop)
};

struct OutputTarget {
  OutputKind kind = OutputKind::kFile;
  std::string name;  // the DOS name to write; the file a link leads to
};

// Whether `kind` can take an output.
bool AcceptsOutput(OutputKind kind);

// What `name` (a DOS name) is as an output. kPathNotFound when a directory on the way is
// missing, or when a link leads to a file that has no DOS name; otherwise kOk, the kind in
// `target`.
DosError ResolveOutputTarget(std::string_view name, OutputTarget& target);

// Whether the DOS names `a` and `b` reach the same existing file: the same device and inode,
// whatever the spelling, the links or the mounts on the way.
bool SameExistingFile(std::string_view a, std::string_view b);

// Writes `bytes` to the stream `name` (a FIFO or a character device), opened for writing
// only; a FIFO waits for its reader.
DosError WriteToStream(std::string_view name, std::string_view bytes);

}  // namespace dos

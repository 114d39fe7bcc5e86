/*
 * Writes a file's whole content through WriteWholeFile, which takes a DOS name, and turns its
 * error code into a sentence naming the file.
 */
#include "suite/atomic_file.h"

#include "data/file_access.h"
#include "platform/dos/dos_path.h"

namespace brolaj::suite {
namespace {

std::string Reason(uint16_t error) {
  switch (error) {
    case dos::kAccessDenied: return "access denied (a read-only file, or a directory)";
    case dos::kPathNotFound: return "no such directory";
    case dos::kDiskFull: return "the disk is full";
    case dos::kWriteFault: return "write error";
    default: return "DOS error " + std::to_string(error);
  }
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // The path is made absolute and its dot parts are resolved before the conversion, so a relative
  // name is taken from the current directory.
  const auto dosName = dos::DiskPathToDos(std::filesystem::absolute(file).lexically_normal().string());
  if (!dosName) return "cannot write " + file.string() + ": the name has no DOS form";
  if (const uint16_t error = WriteWholeFile(*dosName, bytes); error != dos::kOk)
    return "cannot write " + file.string() + ": " + Reason(error);
  return std::nullopt;
}

}  // namespace brolaj::suite

/*
 * Converts an account collection to and from the bytes of a file. Reading takes the whole file
 * into memory, decodes one object from it and checks its type, and each failure returns a message
 * in the result in place of a balance. Writing encodes the collection in memory first and then
 * passes the bytes to the atomic writer.
 */
#include "suite/balance_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/streams/stream.h"
#include "platform/text/coding.h"
#include "suite/atomic_file.h"

namespace brolaj::suite {
namespace {

// The whole file, or the reason it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return "cannot open " + file.string() + ": " + std::strerror(errno);
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(in);
  // Saved before fclose, which may change errno.
  const int error = errno;
  std::fclose(in);
  if (failed) return "cannot read " + file.string() + ": " + std::strerror(error);
  return std::nullopt;
}

std::string StreamProblem(const streams::TStream& stream) {
  switch (stream.Status()) {
    case streams::stGetError:
      return "it holds an object of unknown type " + std::to_string(stream.ErrorInfo());
    default:
      return "it is truncated or damaged";
  }
}

}  // namespace

BalanceFile ReadBalanceFile(const std::filesystem::path& file, streams::TypeRegistry& registry) {
  BalanceFile result;
  std::string bytes;
  if (auto error = ReadWholeFile(file, bytes)) {
    result.error = std::move(*error);
    return result;
  }
  const std::string name = file.string() + " is not a balance file: ";
  streams::TMemoryStream stream(bytes, registry);
  auto object = stream.Get();
  if (stream.Status() != streams::stOk) {
    result.error = name + StreamProblem(stream);
    return result;
  }
  if (!object) {
    result.error = name + "it holds no object";
    return result;
  }
  auto* balance = dynamic_cast<AccountCollection*>(object.get());
  if (!balance) {
    // The stream starts with the object's type number, so the first two bytes name what was found.
    // An object was decoded by now, so they are present.
    const auto id = text::DecodeU16(reinterpret_cast<const uint8_t*>(bytes.data()));
    result.error = name + "its object has type " + std::to_string(id) + ", not the account collection " +
                   std::to_string(kAccountCollectionId);
    return result;
  }
  // Ownership moves to the result by hand, because the cast pointer has another type than the
  // holder; without the release both would delete the object.
  object.release();
  result.balance.reset(balance);
  // Bytes after the object do not fail the read; their count is left for the caller to judge.
  result.trailingBytes = stream.Remaining();
  return result;
}

std::string EncodeBalance(const AccountCollection& balance, streams::TypeRegistry& registry) {
  streams::TMemoryStream stream({}, registry);
  stream.Put(&balance);
  // The parser keeps collections within what the format holds and the types are registered
  // at start: a failure here is a programming error.
  if (stream.Status() != streams::stOk) throw std::logic_error("the balance cannot be stored on a stream");
  return stream.bytes();
}

std::optional<std::string> WriteBalanceFile(const std::filesystem::path& file, const AccountCollection& balance,
                                            streams::TypeRegistry& registry) {
  // Encoding finishes before the writer is called, so an exception from it leaves the existing
  // file untouched.
  return WriteFileAtomically(file, EncodeBalance(balance, registry));
}

}  // namespace brolaj::suite

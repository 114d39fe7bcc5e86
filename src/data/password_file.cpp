/*
 * Converts a password to 4-byte records, one per character, and back, and reads the expected
 * password from its file. ScramblePassword and UnscramblePassword share the constants and the
 * record layout and must change together, or existing files can no longer be read.
 * ReadExpectedPassword passes on only a file it has read whole.
 */
#include "data/password_file.h"

#include <cstdint>

#include "platform/dos/attribute_wait.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"

namespace brolaj {

namespace {

constexpr int64_t kCharacterFactor = 40503;
constexpr int64_t kPositionStep = 7919;
constexpr size_t kRecordSize = 4;

int64_t Scrambled(uint8_t c, size_t position) {
  // Character 65 at position 0 gives 66 * 40503 + 7919 = 2681117.
  return (int64_t(c) + 1) * kCharacterFactor + int64_t(position + 1) * kPositionStep;
}

}  // namespace

std::string ScramblePassword(std::string_view password) {
  std::string records;
  for (size_t i = 0; i < password.size(); ++i)
  {
    uint8_t record[kRecordSize];
    text::EncodeI32(record, int32_t(Scrambled(uint8_t(password[i]), i)));
    records.append(reinterpret_cast<const char*>(record), kRecordSize);
  }
  return records;
}

std::optional<std::string> UnscramblePassword(std::string_view records) {
  if (records.size() % kRecordSize != 0 || records.size() / kRecordSize > kPasswordMax) return std::nullopt;
  std::string password;
  for (size_t i = 0; i * kRecordSize < records.size(); ++i) {
    const auto* b = reinterpret_cast<const uint8_t*>(records.data() + i * kRecordSize);
    const int64_t value = text::DecodeI32(b) - int64_t(i + 1) * kPositionStep;
    // What is left must be a whole multiple of the factor: 2681117 - 7919 = 2673198 = 66 * 40503,
    // which gives back 65.
    if (value <= 0 || value % kCharacterFactor != 0) return std::nullopt;
    const int64_t c = value / kCharacterFactor - 1;
    if (c < 1 || c > 255) return std::nullopt;
    password += char(c);
  }
  return password;
}

std::optional<std::string> ReadExpectedPassword(const std::string& suiteRoot) {
  const std::string name = suiteRoot + kPasswordFile;
  const dos::DosError waited = dos::WaitForAttributes(name);
  dos::File file;
  const dos::DosError opened = file.Open(name, dos::OpenMode::kRead);
  // A missing file, reported by either call, gives an empty string; every other failure to open
  // gives none.
  if (opened != dos::kOk)
    return waited == dos::kFileNotFound || opened == dos::kFileNotFound ? std::optional<std::string>("")
                                                                        : std::nullopt;
  int64_t size = 0;
  std::string records;
  // The size is checked before records grows to it, so an oversized file is refused unread.
  bool read = file.Size(size) == dos::kOk && size >= 0 && size <= int64_t(kPasswordMax * kRecordSize);
  if (read) {
    records.resize(size_t(size));
    size_t got = 0;
    read = file.Read(records.data(), records.size(), got) == dos::kOk && got == records.size();
  }
  // Closed before the result is tested, so a failed read closes the file too.
  file.Close();
  if (!read) return std::nullopt;
  return UnscramblePassword(records);
}

}  // namespace brolaj

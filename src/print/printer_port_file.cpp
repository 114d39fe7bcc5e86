/*
 * Turns the bytes of a one-line port setting into a kind and a target, and back again.
 * ReadPortFile checks the name and reads the bytes, then hands them to ParsePortSetting, which
 * takes off the line end, rejects what cannot be one line of text and picks the kind by prefix. A
 * refusal travels as a read without a setting but with a reason, so a caller can tell a missing
 * file from a bad one. PortSettingLine and EncodePortSetting go the other way with the same
 * prefixes.
 */
#include "print/printer_port_file.h"

#include <filesystem>
#include <system_error>

#include "platform/dos/file_system.h"
#include "platform/text/cp437.h"

namespace brolaj {
namespace {

// The colon belongs to the prefix: "cups-text:Laser" does not start with "cups:", so the order in
// which the prefixes are tried does not matter.
constexpr std::string_view kRawPrefix = "cups:";
constexpr std::string_view kTextPrefix = "cups-text:";
constexpr size_t kQueueNameMax = 127;  // CUPS's own limit

PortSettingRead Refused(std::string error) { return {std::nullopt, std::move(error)}; }

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool ValidUtf8(std::string_view bytes) {
  // The loop has no step of its own; it relies on DecodeUtf8 moving `pos` past each character it
  // accepts.
  for (size_t pos = 0; pos < bytes.size();)
    if (!text::DecodeUtf8(bytes, pos)) return false;
  return true;
}

// CUPS names a queue with printable characters other than space, "/", "\", "#", "?" and
// quotes (a "/" would name an instance of another queue).
bool ValidQueueName(std::string_view name) {
  if (name.empty() || name.size() > kQueueNameMax) return false;
  for (char c : name)
    if (std::string_view(" /\\#?'\"").find(c) != std::string_view::npos) return false;
  return true;
}

}  // namespace

PortSettingRead ParsePortSetting(std::string_view bytes) {
  // Just one line end comes off, so "cups:Laser\n\n" still holds a line feed and is refused below.
  if (bytes.ends_with("\r\n"))
    bytes.remove_suffix(2);
  else if (bytes.ends_with("\n"))
    bytes.remove_suffix(1);
  if (bytes.find_first_of("\r\n") != std::string_view::npos) return Refused("are mai multe linii");
  // The cast matters where char is signed: without it the UTF-8 bytes from 0x80 up would be
  // negative and count as control bytes.
  for (char c : bytes)
    if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) return Refused("contine caractere de control");
  const std::string_view line = TrimSpaces(bytes);
  if (line.empty()) return Refused("este gol");
  if (!ValidUtf8(line)) return Refused("nu este text UTF-8");
  for (auto [prefix, kind] : {std::pair{kRawPrefix, PortKind::kCupsRaw}, std::pair{kTextPrefix, PortKind::kCupsText}}) {
    if (!line.starts_with(prefix)) continue;
    // The queue name is not trimmed again, so "cups: Laser" is refused for its space and "cups:"
    // alone for being empty.
    const std::string_view queue = line.substr(prefix.size());
    if (!ValidQueueName(queue)) return Refused("numele cozii CUPS nu este valid");
    return {PortSetting{kind, std::string(queue)}, {}};
  }
  // The prefixes are matched by exact case: "CUPS:Laser" ends up here as a path.
  return {PortSetting{PortKind::kPath, std::string(line)}, {}};
}

std::string PortSettingLine(const PortSetting& setting) {
  switch (setting.kind) {
    case PortKind::kCupsRaw: return std::string(kRawPrefix) + setting.target;
    case PortKind::kCupsText: return std::string(kTextPrefix) + setting.target;
    case PortKind::kPath: break;
  }
  return setting.target;
}

std::string EncodePortSetting(const PortSetting& setting) { return PortSettingLine(setting) + "\r\n"; }

PortFileRead ReadPortFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return {true, Refused("nu este un fisier obisnuit")};
  // A Linux path (a station's directory may have a name without a DOS form): the file
  // system itself, not a DOS name.
  dos::FileSystem& fs = dos::CurrentFileSystem();
  dos::FileSystem::Handle handle = -1;
  if (fs.Open(path, dos::OpenMode::kRead, handle) != dos::kOk) return {true, Refused("nu se poate citi")};
  // One byte more than the limit is asked for, so 4097 bytes read prove the file too long, while a
  // file of exactly 4096 passes.
  std::string bytes(kPrinterPortFileMax + 1, '\0');
  size_t got = 0;
  const dos::DosError readError = fs.Read(handle, bytes.data(), bytes.size(), got);
  const dos::DosError closeError = fs.Close(handle);
  if (readError != dos::kOk || closeError != dos::kOk) return {true, Refused("nu se poate citi")};
  if (got > kPrinterPortFileMax) return {true, Refused("este prea lung pentru o linie")};
  bytes.resize(got);
  return {true, ParsePortSetting(bytes)};
}

}  // namespace brolaj

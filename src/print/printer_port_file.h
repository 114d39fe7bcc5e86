// "PrnPort.dat": where this suite, or one station, prints. One text line: a device or file
// path (the bytes are appended to it), "cups:QUEUE" (a CUPS raw job, the printer's codes go
// through untouched) or "cups-text:QUEUE" (CUPS lays out the text without the codes). The
// suite root holds the shared one, a station's configuration directory its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

inline constexpr char kPrinterPortFile[] = "PrnPort.dat";
// A longer file is not a one-line setting.
inline constexpr size_t kPrinterPortFileMax = 4096;

enum class PortKind { kPath, kCupsRaw, kCupsText };

struct PortSetting {
  PortKind kind = PortKind::kPath;
  std::string target;  // the path (UTF-8, as Linux names it) or the CUPS queue
};

struct PortSettingRead {
  std::optional<PortSetting> setting;  // none when the text is not a setting
  std::string error;                   // why not, in the module's words (code page 437)
};

// The setting of a file's bytes: one line, with or without its line end (CR LF or LF),
// spaces around it ignored; no other line, no control byte, valid UTF-8, a queue name
// without spaces or separators.
PortSettingRead ParsePortSetting(std::string_view bytes);
// The setting as its line reads ("cups:Laser"), without the line end.
std::string PortSettingLine(const PortSetting& setting);
// The file's bytes: the line and CR LF, as the suite's text files end their lines.
std::string EncodePortSetting(const PortSetting& setting);

struct PortFileRead {
  bool exists = false;
  PortSettingRead read;  // when it exists
};

// Reads the file at the Linux path `path`. A name that is not a regular file (a directory,
// a FIFO) exists but is refused, unread, so a reader is never left waiting.
PortFileRead ReadPortFile(const std::string& path);

}  // namespace brolaj

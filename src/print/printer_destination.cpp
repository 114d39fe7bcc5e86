#include "print/printer_destination.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/pc/cups_port.h"
#include "platform/pc/device_port.h"
#include "platform/text/cp437.h"
#include "print/printer_port_file.h"
#include "state/module_state.h"

namespace brolaj {
namespace {

namespace fs = std::filesystem;

class Unavailable : public pc::PrinterPort {
 public:
  explicit Unavailable(std::string name) : name_(std::move(name)) {}
  pc::PrinterStatus Status() override { return pc::PrinterStatus::kNotSelected; }
  pc::PrinterStatus Send(uint8_t) override { return pc::PrinterStatus::kNotSelected; }
  void Reset() override {}
  pc::PrinterStatus BeginJob(const pc::PrintJob&) override { return pc::PrinterStatus::kNotSelected; }
  pc::PrinterStatus EndJob() override { return pc::PrinterStatus::kNotSelected; }
  std::string Name() const override { return name_; }

 private:
  std::string name_;
};

// A Linux name in a message (code page 437): characters without a code show as "?".
std::string ForMessages(std::string_view utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const auto ch = text::DecodeUtf8(utf8, pos);
    const auto code = ch ? text::UnicodeToCp437(*ch) : std::nullopt;
    out += code ? char(*code) : '?';
  }
  return out;
}

// The suite root as a Linux directory ("." until the start-up has fixed it).
std::string SuiteRootOnDisk() {
  std::string path;
  if (SuiteRoot.empty() || dos::ResolveDosName(SuiteRoot, path) != dos::kOk) return ".";
  return path.empty() ? "." : path;
}

// The suite's PrnPort.dat, under whatever spelling the suite gave it.
fs::path SuiteSettingFile() {
  std::string path;
  if (dos::ResolveDosName(SuiteRoot + kPrinterPortFile, path) == dos::kOk) return path;
  return fs::path(SuiteRootOnDisk()) / kPrinterPortFile;
}

// This station's configuration directory: $XDG_CONFIG_HOME/brolaj, else ~/.config/brolaj;
// none when neither is known (XDG_CONFIG_HOME counts only when absolute).
std::optional<std::string> StationDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "brolaj";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home) / ".config" / "brolaj";
  return std::nullopt;
}

fs::path Canonical(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

bool Inside(const fs::path& path, const fs::path& directory) {
  const fs::path relative = path.lexically_relative(directory);
  return !relative.empty() && *relative.begin() != "..";
}

bool IsPrintFile(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".prn";
}

// Why `destination` may not be printed to, or none: it is the list being printed, one of the
// printer settings, or a file in the suite's directories, where everything but a print file
// (".prn") may be one of the suite's files.
std::optional<std::string> Refusal(const fs::path& destination, const std::string& listFile,
                                   const std::vector<fs::path>& settingFiles) {
  const fs::path target = Canonical(destination);
  std::string listPath;
  if (dos::ResolveDosName(listFile, listPath) == dos::kOk && SameFile(target, listPath))
    return "este chiar fisierul care se listeaza";
  for (const fs::path& setting : settingFiles)
    if (SameFile(target, setting)) return "este un fisier de setari al suitei";
  if (Inside(target, Canonical(SuiteRootOnDisk())) && !IsPrintFile(target))
    return "este in directorul suitei, unde se listeaza doar in fisiere .prn";
  return std::nullopt;
}

std::unique_ptr<pc::PrinterPort> PortOfSetting(const PortSetting& setting, const std::string& listFile,
                                               const fs::path& file, const std::vector<fs::path>& settingFiles) {
  const std::string name = ForMessages(PortSettingLine(setting));
  switch (setting.kind) {
    case PortKind::kCupsRaw: return std::make_unique<pc::CupsPort>(setting.target, pc::CupsPort::Mode::kRaw, name);
    case PortKind::kCupsText: return std::make_unique<pc::CupsPort>(setting.target, pc::CupsPort::Mode::kText, name);
    case PortKind::kPath: break;
  }
  const fs::path destination = fs::path(SuiteRootOnDisk()) / setting.target;  // an absolute target stays
  if (auto refusal = Refusal(destination, listFile, settingFiles))
    return UnavailablePort(name + " (" + ForMessages(file.string()) + "): " + *refusal);
  return std::make_unique<pc::DevicePort>(destination.string(), name, true);
}

// The port that PrnPort.dat names: the station's file first, then the suite's; without
// either, the CUPS default destination as text.
std::unique_ptr<pc::PrinterPort> ConfiguredPort(const std::string& listFile) {
  std::vector<fs::path> files;
  if (auto station = StationDirectory()) files.push_back(fs::path(*station) / kPrinterPortFile);
  files.push_back(SuiteSettingFile());
  for (const fs::path& file : files) {
    const PortFileRead read = ReadPortFile(file.string());
    if (!read.exists) continue;
    if (!read.read.setting)
      return UnavailablePort(std::string(kPrinterPortFile) + " (" + ForMessages(file.string()) + ") " + read.read.error);
    return PortOfSetting(*read.read.setting, listFile, file, files);
  }
  if (auto queue = pc::CupsDefaultDestination())
    return std::make_unique<pc::CupsPort>(*queue, pc::CupsPort::Mode::kText, ForMessages("cups-text:" + *queue));
  std::string tried;
  for (const fs::path& file : files) tried += (tried.empty() ? "" : ", ") + ForMessages(file.string());
  return UnavailablePort("nici " + std::string(kPrinterPortFile) + " (" + tried +
                         "), nici o imprimanta CUPS implicita");
}

PortOpener& Opener() {
  static PortOpener opener = ConfiguredPort;
  return opener;
}

}  // namespace

std::unique_ptr<pc::PrinterPort> UnavailablePort(std::string name) {
  return std::make_unique<Unavailable>(std::move(name));
}

std::unique_ptr<pc::PrinterPort> OpenPrinterPort(const std::string& listFile) {
  auto port = Opener()(listFile);
  return port ? std::move(port) : UnavailablePort("(nicio imprimanta)");
}

PortOpener SetPortOpener(PortOpener opener) {
  PortOpener previous = std::move(Opener());
  Opener() = opener ? std::move(opener) : PortOpener(ConfiguredPort);
  return previous;
}

}  // namespace brolaj

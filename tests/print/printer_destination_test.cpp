// How a station finds its printer: PrnPort.dat in the station's configuration directory
// before the suite root's, the CUPS default without either, and the destinations refused.
#include "print/printer_destination.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "print/printer_codes.h"
#include "state/module_state.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"

namespace brolaj {
namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackListener;
using testing_support::PrivateCups;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Bounds each wait on the print scheduler in the CUPS test, both for a job's bytes to reach the
// listener and for the queue to fall idle, so a lost job ends in a failure and not in a hang.
constexpr auto kJobTimeout = std::chrono::seconds(60);

// Every file under `dir` with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    // The link test comes first because is_regular_file() follows links: parola.prn would
    // otherwise be recorded with the bytes of Driver.dat, and a link replaced by a plain copy
    // would go unnoticed.
    files[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                  : entry.is_regular_file() ? ReadFile(entry.path())
                                            : "(directory)";
  }
  return files;
}

// Runs one whole job and returns the first status that is not kReady, so a refused BeginJob sends
// no byte at all. Only a job whose every byte was taken reaches EndJob, whose status is then the
// result.
pc::PrinterStatus Print(pc::PrinterPort& port, const std::string& bytes) {
  const PrinterCodeTable& codes = BuiltInPrinterCodes();
  if (const auto begun = port.BeginJob({"Balanta.txt", {codes.begin(), codes.end()}}); begun != pc::PrinterStatus::kReady) return begun;
  for (char c : bytes)
    if (const auto sent = port.Send(uint8_t(c)); sent != pc::PrinterStatus::kReady) return sent;
  return port.EndJob();
}

// SuiteRoot and XDG_CONFIG_HOME belong to the whole process, so the fixture points both at
// temporary directories and puts them back afterwards. A test writes its settings first and then
// calls Open(), since a port already open keeps the destination it was opened with.
class PrinterDestinationTest : public ::testing::Test {
 protected:
  PrinterDestinationTest() {
    savedRoot_ = SuiteRoot;
    // getenv returns null for an unset variable, and its pointer may not outlive the setenv below,
    // so the value is copied here first.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) savedXdg_ = xdg;
    SuiteRoot = root.path().string() + "/";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    fs::create_directories(root / "F0");
    // Stands for a suite file that a print must never overwrite; the refused destinations below
    // name it directly and through a link.
    WriteFile(root / "Driver.dat", "password");
    WriteFile(listFile(), "Balanta\r\n\x0C");
  }
  ~PrinterDestinationTest() override {
    SuiteRoot = savedRoot_;
    // A variable that was not set is removed again and not set to an empty string, which is why
    // the saved value is optional.
    if (savedXdg_)
      ::setenv("XDG_CONFIG_HOME", savedXdg_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  fs::path listFile() const { return root / "F0" / "Balanta.txt"; }
  fs::path stationFile() const { return config / "brolaj" / "PrnPort.dat"; }
  void StationSetting(const std::string& bytes) {
    fs::create_directories(config / "brolaj");
    WriteFile(stationFile(), bytes);
  }
  std::unique_ptr<pc::PrinterPort> Open() { return OpenPrinterPort(listFile().string()); }

  TempDir root, config, outside;

 private:
  std::string savedRoot_;
  std::optional<std::string> savedXdg_;
};

TEST_F(PrinterDestinationTest, TheSuitesFileNamesAPathFromTheRootAndTheStationsOverridesIt) {
  WriteFile(root / "PrnPort.dat", "balanta.prn\r\n");
  auto port = Open();
  // The name is shown as it was written in the setting, while the bytes land in that file under
  // the suite root.
  EXPECT_EQ(port->Name(), "balanta.prn");
  EXPECT_EQ(Print(*port, "\x1B@page\r\n\x0C"), pc::PrinterStatus::kReady);
  EXPECT_EQ(ReadFile(root / "balanta.prn"), "\x1B@page\r\n\x0C");

  StationSetting((outside / "station.prn").string() + "\n");
  port = Open();
  EXPECT_EQ(port->Name(), (outside / "station.prn").string());
  EXPECT_EQ(Print(*port, "two"), pc::PrinterStatus::kReady);
  EXPECT_EQ(ReadFile(outside / "station.prn"), "two");
  // The first job's bytes are still there: the station's setting replaces the suite's and does not
  // print to both.
  EXPECT_EQ(ReadFile(root / "balanta.prn"), "\x1B@page\r\n\x0C");
}

// A bad setting is reported with its file and reason; the printer is not ready, nothing is
// written anywhere, and a bad station file does not fall back to the suite's.
TEST_F(PrinterDestinationTest, BadSettingsAndRefusedDestinationsWriteNothing) {
  fs::create_directory(root / "folder");
  fs::create_symlink(root / "Driver.dat", root / "parola.prn");
  // Most of these names also lack .prn inside the suite, so the reasons show which rule speaks
  // first. F0/../F0/Balanta.txt comes down to F0/Balanta.txt, the file being listed, and gets that
  // reason; PrnPort.dat gets the one for settings files. The name parola.prn does end in .prn and
  // is refused for what it points to.
  struct Case {
    std::string setting, reason;
  } cases[] = {
      {"/dev/lp0\n/dev/lp1\n", "are mai multe linii"},
      {"cups:\x07", "contine caractere de control"},
      {"Driver.dat", "este in directorul suitei, unde se listeaza doar in fisiere .prn"},
      {"F0/noua.txt", "este in directorul suitei, unde se listeaza doar in fisiere .prn"},
      {"parola.prn", "este in directorul suitei, unde se listeaza doar in fisiere .prn"},  // a link to Driver.dat
      {"F0/../F0/Balanta.txt", "este chiar fisierul care se listeaza"},
      {"PrnPort.dat", "este un fisier de setari al suitei"},
      {(stationFile()).string(), "este un fisier de setari al suitei"},
      {"folder", "este in directorul suitei, unde se listeaza doar in fisiere .prn"},
  };
  // A good suite setting stands behind each bad station setting: a fallback would create ok.prn
  // under the root, and the comparison of contents would show it.
  WriteFile(root / "PrnPort.dat", "ok.prn");
  for (const Case& c : cases) {
    StationSetting(c.setting);
    // Taken before the port is opened, so a file created or emptied by opening alone is caught as
    // well as one written by printing.
    const auto before = Contents(root.path());
    const auto port = Open();
    const std::string name = port->Name();
    EXPECT_NE(name.find(c.reason), std::string::npos) << c.setting << ": " << name;
    EXPECT_NE(name.find(stationFile().string()), std::string::npos) << name;
    EXPECT_EQ(port->Status(), pc::PrinterStatus::kNotSelected) << c.setting;
    EXPECT_EQ(Print(*port, "secret"), pc::PrinterStatus::kNotSelected) << c.setting;
    EXPECT_EQ(Contents(root.path()), before) << c.setting;
    // The station file lies outside the root and so outside the snapshot, yet one case names it as
    // the destination; it is checked on its own.
    EXPECT_EQ(ReadFile(stationFile()), c.setting);
  }
  // Outside the suite a file of any name is a destination.
  StationSetting((outside / "copie.txt").string());
  EXPECT_EQ(Print(*Open(), "ok"), pc::PrinterStatus::kReady);
  EXPECT_EQ(ReadFile(outside / "copie.txt"), "ok");
}

TEST_F(PrinterDestinationTest, AMissingDeviceIsNotSelectedUnderItsName) {
  WriteFile(root / "PrnPort.dat", "/dev/brolaj-no-such-lp\r\n");
  const auto port = Open();
  EXPECT_EQ(port->Name(), "/dev/brolaj-no-such-lp");
  EXPECT_EQ(port->Status(), pc::PrinterStatus::kNotSelected);
  // Opening must not create the path: a mistyped device would otherwise become a regular file in
  // /dev that swallows the listings.
  EXPECT_FALSE(fs::exists("/dev/brolaj-no-such-lp"));
}

// The tests' CUPS_SERVER serves nothing: without a file the printer is not ready, and the
// message names what was tried.
TEST_F(PrinterDestinationTest, WithoutASettingOrACupsDefaultTheTriedPlacesAreNamed) {
  const auto port = Open();
  EXPECT_EQ(port->Status(), pc::PrinterStatus::kNotSelected);
  // Without a port to name, Name() carries the explanation, with the station's path before the
  // suite's, the order in which they are consulted.
  EXPECT_EQ(port->Name(), "nici PrnPort.dat (" + stationFile().string() + ", " + (root / "PrnPort.dat").string() +
                              "), nici o imprimanta CUPS implicita");
}

TEST_F(PrinterDestinationTest, CupsQueuesAndTheCupsDefault) {
  PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  LoopbackListener printer;
  ASSERT_EQ(cups.AddQueue("office", printer.Uri()), "");

  // Without a file: the server's default, as text.
  ASSERT_EQ(cups.SetDefault("office"), "");
  auto port = Open();
  EXPECT_EQ(port->Name(), "cups-text:office");
  EXPECT_EQ(Print(*port, "\x1B@text \x86\r\n"), pc::PrinterStatus::kReady);
  auto received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  // A text queue gets no printer codes and gets its letters in UTF-8: the leading ESC @ is gone
  // and the byte 86 has become C4 83.
  EXPECT_EQ(*received, "text \xC4\x83\r\n");

  WriteFile(root / "PrnPort.dat", "cups:office\r\n");
  port = Open();
  EXPECT_EQ(port->Name(), "cups:office");
  EXPECT_EQ(Print(*port, "\x1B@raw \x86\r\n"), pc::PrinterStatus::kReady);
  received = printer.Receive(kJobTimeout);
  ASSERT_TRUE(received) << cups.ErrorLog();
  // The same kind of bytes through cups: arrive untouched, with ESC @ and the code page byte 86 as
  // sent.
  EXPECT_EQ(*received, "\x1B@raw \x86\r\n");

  WriteFile(root / "PrnPort.dat", "cups-text:nosuchqueue\r\n");
  port = Open();
  EXPECT_EQ(port->Status(), pc::PrinterStatus::kNotSelected);
  EXPECT_EQ(Print(*port, "x"), pc::PrinterStatus::kNotSelected);
  // The queue must be idle before its jobs are counted, since a job may still be open in the
  // scheduler after the listener has all its bytes. The count is two, the text job and the raw
  // one; the refused print added none.
  EXPECT_TRUE(cups.WaitUntilIdle("office", kJobTimeout));
  EXPECT_EQ(cups.CompletedJobs("office"), 2);
}

}  // namespace
}  // namespace brolaj

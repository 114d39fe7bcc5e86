/*
 * Checks the one-line setting that names a printer, first as bytes and then as a file.
 * ParsePortSetting turns the bytes into a kind and a target or into a reason for refusal, and
 * EncodePortSetting must write a line that parses back to the same setting. ReadPortFile adds what
 * only a file can have: it may be absent, too long, unreadable or no regular file. Absence is told
 * by its exists flag, while the other troubles leave exists true and give an error text.
 */
#include "print/printer_port_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/temp_dir.h"

namespace brolaj {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// A prefix counts only when it matches whole with its colon, so cupsx:Laser is a path. Spaces
// around the line are dropped, and the line end may be CR LF, LF or missing.
TEST(PrinterPortFile, OneLineNamesAPathOrAQueue) {
  struct Case {
    std::string bytes;
    PortKind kind;
    std::string target;
  } cases[] = {
      {"cups:Laser\r\n", PortKind::kCupsRaw, "Laser"},
      {"cups-text:Birou_2", PortKind::kCupsText, "Birou_2"},
      {"  /dev/usb/lp0  \n", PortKind::kPath, "/dev/usb/lp0"},
      {"Listari/balanta.prn\r\n", PortKind::kPath, "Listari/balanta.prn"},
      {"/home/ana/tipărituri.prn", PortKind::kPath, "/home/ana/tipărituri.prn"},
      {"cupsx:Laser", PortKind::kPath, "cupsx:Laser"},
  };
  for (const Case& c : cases) {
    const PortSettingRead read = ParsePortSetting(c.bytes);
    ASSERT_TRUE(read.setting) << c.bytes << ": " << read.error;
    EXPECT_EQ(read.setting->kind, c.kind) << c.bytes;
    EXPECT_EQ(read.setting->target, c.target) << c.bytes;
    // The file the suite's writer makes reads back as the same setting.
    const PortSettingRead again = ParsePortSetting(EncodePortSetting(*read.setting));
    ASSERT_TRUE(again.setting);
    EXPECT_EQ(again.setting->kind, c.kind);
    EXPECT_EQ(again.setting->target, c.target);
  }
  // The encoder ends the line with CR LF whatever line end the setting was read with.
  EXPECT_EQ(EncodePortSetting({PortKind::kCupsText, "Birou"}), "cups-text:Birou\r\n");
}

TEST(PrinterPortFile, WhatIsNotOneCleanLineIsRefusedWithItsReason) {
  // One line end is allowed and a second is not, even with nothing after it. The explicit length 9
  // keeps the NUL after the eight characters of /dev/lp0, which a plain literal would lose.
  struct Case {
    std::string bytes, error;
  } cases[] = {
      {"", "este gol"},
      {"   \r\n", "este gol"},
      {"/dev/lp0\n/dev/lp1\n", "are mai multe linii"},
      {"/dev/lp0\r\n\r\n", "are mai multe linii"},
      {"/dev/lp0\rx", "are mai multe linii"},
      {"/dev/\tlp0", "contine caractere de control"},
      {"cups:\x1B" "Laser", "contine caractere de control"},
      {std::string("/dev/lp0\0", 9), "contine caractere de control"},
      {"/dev/lp\xFF", "nu este text UTF-8"},
      {"cups:", "numele cozii CUPS nu este valid"},
      {"cups-text:Laser Birou", "numele cozii CUPS nu este valid"},
      {"cups:Laser/copie", "numele cozii CUPS nu este valid"},
      {"cups:" + std::string(128, 'q'), "numele cozii CUPS nu este valid"},
  };
  for (const Case& c : cases) {
    const PortSettingRead read = ParsePortSetting(c.bytes);
    EXPECT_FALSE(read.setting) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.error, c.error) << testing::PrintToString(c.bytes);
  }
  // The longest queue name accepted has 127 characters; the table above refuses 128.
  EXPECT_TRUE(ParsePortSetting("cups:" + std::string(127, 'q')).setting);
}

TEST(PrinterPortFile, OnlyARegularFileOfOneLineIsRead) {
  TempDir dir;
  EXPECT_FALSE(ReadPortFile((dir / "PrnPort.dat").string()).exists);

  WriteFile(dir / "PrnPort.dat", "cups:Laser\r\n");
  PortFileRead read = ReadPortFile((dir / "PrnPort.dat").string());
  ASSERT_TRUE(read.exists && read.read.setting);
  EXPECT_EQ(read.read.setting->target, "Laser");

  // One byte above the limit is enough to be refused, before the content is looked at as a
  // setting.
  WriteFile(dir / "long", std::string(kPrinterPortFileMax + 1, 'a'));
  read = ReadPortFile((dir / "long").string());
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read.read.error, "este prea lung pentru o linie");

  // A read that fails is said, not taken for an empty setting.
  for (dos::Operation operation : {dos::Operation::kOpen, dos::Operation::kRead, dos::Operation::kClose}) {
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    // Each of the three steps fails in turn, for this file alone. The file still counts as
    // existing, so a caller can tell a failed read from an absent setting.
    faults.Inject({.operation = operation, .error = dos::kReadFault, .pathPart = "PrnPort.dat"});
    dos::ScopedFileSystem use(faults);
    read = ReadPortFile((dir / "PrnPort.dat").string());
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.read.setting);
    EXPECT_EQ(read.read.error, "nu se poate citi");
  }

  // A directory, and a FIFO that nobody writes (read, it would wait for ever).
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo"}) {
    read = ReadPortFile((dir / name).string());
    EXPECT_TRUE(read.exists) << name;
    EXPECT_EQ(read.read.error, "nu este un fisier obisnuit") << name;
  }
}

}  // namespace
}  // namespace brolaj

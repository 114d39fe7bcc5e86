// brolaj-suite port-write and port-dump: PrnPort.dat written from its text and printed back.
#include <gtest/gtest.h>

#include <filesystem>

#include "suite/suite_program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using suite_test::Outcome;

// The captured streams go to io and the program works in root, so the harness's own files never
// mix with those under test.
class PortProgramTest : public ::testing::Test {
 protected:
  Outcome Suite(const std::string& command, const std::string& input = "") {
    return suite_test::RunSuite(io, {command, root.path().string()}, input);
  }
  TempDir io, root;
};

// The text form ends its line with LF and the stored file with CR LF; the dump must turn it back.
// The settings cover two prefixed forms, a device path and a relative file.
TEST_F(PortProgramTest, TheDestinationRoundTripsThroughText) {
  for (const std::string setting : {"cups-text:Birou", "cups:Matrix", "/dev/usb/lp0", "Listari/balanta.prn"}) {
    const Outcome write = Suite("port-write", setting + "\n");
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(ReadFile(root / "PrnPort.dat"), setting + "\r\n");
    const Outcome dump = Suite("port-dump");
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(dump.out, setting + "\n");
  }
}

TEST_F(PortProgramTest, BadTextWritesNothingAndABadFileIsNamed) {
  // Must run first, while the directory has no PrnPort.dat yet.
  const Outcome missing = Suite("port-dump");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("PrnPort.dat does not exist"), std::string::npos) << missing.err;

  const Outcome twoLines = Suite("port-write", "cups:A\ncups:B\n");
  EXPECT_EQ(twoLines.code, 1);
  EXPECT_NE(twoLines.err.find("are mai multe linii; nothing written"), std::string::npos) << twoLines.err;
  // The refused text must not even leave an empty file behind.
  EXPECT_FALSE(fs::exists(root / "PrnPort.dat"));

  // Written directly, to put an escape character into the setting; the dump must then refuse it
  // without printing any part of it.
  WriteFile(root / "PrnPort.dat", "/dev/lp0\x1B\r\n");
  const Outcome control = Suite("port-dump");
  EXPECT_EQ(control.code, 1);
  EXPECT_NE(control.err.find("PrnPort.dat contine caractere de control"), std::string::npos) << control.err;
  EXPECT_EQ(control.out, "");
}

}  // namespace

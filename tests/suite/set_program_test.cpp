// set-write and set-dump as a user runs them: a text written and dumped back unchanged, the
// exit codes of a malformed text and of a damaged file, and the demo's set read back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

struct Outcome {
  int code;
  std::string out, err;
};

class SetProgramTest : public ::testing::Test {
 protected:
  // `args` enters the shell line as it stands, so file names in it must come from Path, which
  // quotes them. The streams are kept in `dir` beside the test's own files; a test must therefore
  // not name a file "in", "out" or "err".
  Outcome Suite(const std::string& args, const std::string& input = "") {
    WriteFile(dir / "in", input);
    const std::string command = std::string(BROLAJ_SUITE_PROGRAM) + " " + args + " <'" + (dir / "in").string() +
                                "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    // A failed expectation does not stop the run: after a signal the code returned below means
    // nothing.
    EXPECT_TRUE(WIFEXITED(status));
    return {WEXITSTATUS(status), ReadFile(dir / "out"), ReadFile(dir / "err")};
  }
  std::string Path(const std::string& name) { return "'" + (dir / name).string() + "'"; }
  testing_support::TempDir dir;
};

TEST_F(SetProgramTest, WriteThenDumpGivesTheTextBack) {
  const std::string text = "Grup_Holding\t0\n/srv/suite/FIRMA1\t1\n/srv/suite/FIRMA2\t0\n";
  const Outcome write = Suite("set-write " + Path("Grup_Holding.BRL"), text);
  EXPECT_EQ(write.code, 0) << write.err;
  // The title and two firms make three records of 78 bytes, 234 in all.
  EXPECT_EQ(ReadFile(dir / "Grup_Holding.BRL").size(), 3u * 78u);
  const Outcome dump = Suite("set-dump " + Path("Grup_Holding.BRL"));
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, text);
}

TEST_F(SetProgramTest, MalformedTextWritesNothingAndDamagedFileFails) {
  // The second line has no tab. The title before it is well formed, yet it must not leave a file
  // either.
  const Outcome write = Suite("set-write " + Path("X.BRL"), "Grup\t0\nFIRMA1\n");
  EXPECT_EQ(write.code, 1);
  EXPECT_EQ(write.err, "brolaj-suite: line 2: expected a text, one tab and a flag; nothing written to " +
                           (dir / "X.BRL").string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "X.BRL"));

  // 100 bytes are one record and 22 bytes over, so the size alone is enough to refuse the file,
  // and nothing may reach standard output.
  WriteFile(dir / "X.BRL", std::string(100, '\0'));
  const Outcome dump = Suite("set-dump " + Path("X.BRL"));
  EXPECT_EQ(dump.code, 1);
  EXPECT_EQ(dump.out, "");
  EXPECT_EQ(dump.err, "brolaj-suite: " + (dir / "X.BRL").string() +
                          " is no set file: its size, 100 bytes, is no multiple of 78\n");
}

TEST_F(SetProgramTest, DemoSetNamesItsThreeFirms) {
  // Without the demo there is no set file to dump, so a failure here ends the test.
  ASSERT_EQ(Suite("demo " + Path("demo")).code, 0);
  const Outcome dump = Suite("set-dump " + Path("demo/F0/GRUP.BRL"));
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, "Grupul demonstrativ, trei firme\t0\n..\\FIRMA1\t0\n..\\FIRMA2\t1\n..\\FIRMA3\t0\n");
}

}  // namespace

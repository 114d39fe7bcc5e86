// brolaj-suite's list and printer commands as a user runs them: files written from text,
// dumped back, and bad files and texts refused with their reason.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "support/list_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

struct Outcome {
  int code;
  std::string out, err;
};

class ListProgramTest : public ::testing::Test {
 protected:
  Outcome Suite(const std::vector<std::string>& args, const std::string& input = "") {
    // Standard input comes from a file even when empty, so a command that reads it meets its end
    // instead of waiting.
    WriteFile(io / "stdin", input);
    std::string command = BROLAJ_SUITE_PROGRAM;
    // The quotes let an empty argument or a backslash reach the program unchanged; an argument
    // must hold no single quote itself.
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " <" + (io / "stdin").string() + " >" + (io / "stdout").string() + " 2>" + (io / "stderr").string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), ReadFile(io / "stdout"), ReadFile(io / "stderr")};
  }
  std::string Root() { return root.path().string(); }

  // Two directories, so that the stream files in io do not turn up in the root under test.
  testing_support::TempDir io, root;
};

// Written just as the dump prints it, with the zero and empty fields named, so the two can be
// compared byte for byte.
const std::string kText =
    "con Condensed=0 LinesPerInch=1 Orientation=1 DecimalCount=2 Offset=3 Title=\"BALANTA\"\n"
    "sig Text=\"Director\"\n"
    "col DataType=\"s\" Width=8 TotalKind=2 Active=0 Header1=\"─Cont\" Header2=\"\" Header3=\"\" Header4=\"\" "
    "Header5=\"\" Filter=\"$40\"\n"
    "col DataType=\"e\" Width=15 TotalKind=3 Active=1 Header1=\"Sold\" Header2=\"\" Header3=\"\" Header4=\"\" "
    "Header5=\"lei\" Filter=\"0..1000\"\n";

TEST_F(ListProgramTest, ListWriteLaysOutBothFilesAndListDumpGivesTheTextBack) {
  const Outcome write = Suite({"list-write", Root(), "Bala"}, kText);
  ASSERT_EQ(write.code, 0) << write.err;
  EXPECT_EQ(write.out + write.err, "");
  using list_bytes::Field;
  using list_bytes::Layout;
  // The sig line becomes a record of its own, which repeats the five layout numbers of the con
  // line before its text.
  EXPECT_EQ(ReadFile(root / "CONFIG.LST" / "ConBala.dat"),
            Layout(0, 1, 1, 2, 3) + Field("BALANTA", 50) + Layout(0, 1, 1, 2, 3) + Field("Director", 50));
  // The literal is split because C is a hex digit and would join the escape. Active follows the
  // headers here, though it precedes them in the text.
  EXPECT_EQ(ReadFile(root / "CONFIG.LST" / "ColBala.dat"),
            list_bytes::Column("s", 8, 2, {"\xC4" "Cont"}, 0, "$40") +
                list_bytes::Column("e", 15, 3, {"Sold", "", "", "", "lei"}, 1, "0..1000"));
  const Outcome dump = Suite({"list-dump", Root(), "BALA"});  // the key, whatever its case
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, kText);
  EXPECT_EQ(dump.err, "");
}

TEST_F(ListProgramTest, AnExistingDirectoryIsUsedWhateverItsCase) {
  fs::create_directory(root / "config.lst");
  // A text with no col line writes no column file, which the dump below reports as a warning with
  // exit code 0.
  ASSERT_EQ(Suite({"list-write", Root(), "Bala"}, "con Title=\"X\"\n").code, 0);
  EXPECT_TRUE(fs::exists(root / "config.lst" / "ConBala.dat"));
  EXPECT_FALSE(fs::exists(root / "CONFIG.LST"));
  const Outcome dump = Suite({"list-dump", Root(), "Bala"});
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(dump.out, "con Condensed=0 LinesPerInch=0 Orientation=0 DecimalCount=0 Offset=0 Title=\"X\"\n");
  EXPECT_EQ(dump.err, "brolaj-suite: warning: no column file " + (root / "config.lst" / "ColBala.dat").string() + "\n");
}

TEST_F(ListProgramTest, DamagedFilesAndBadTextsAreRefusedWithTheirReason) {
  fs::create_directory(root / "CONFIG.LST");
  std::string columns = list_bytes::Column("s", 8, 2, {}, 0, "") + list_bytes::Column("e", 8, 1, {}, 0, "");
  // A column record has 439 bytes. Its Filter starts at 388 with a length byte, which leaves 50
  // for text, so 51 is one too many. The damaged record is the second, as the message counts from
  // 0.
  columns[439 + 388] = char(51);
  WriteFile(root / "CONFIG.LST" / "ColBala.dat", columns);
  Outcome run = Suite({"list-dump", Root(), "Bala"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "brolaj-suite: " + (root / "CONFIG.LST" / "ColBala.dat").string() +
                         " is not a column file: record 1: Filter is longer than its field\n");

  // 500 bytes are one record of 439 and 61 bytes of the next.
  WriteFile(root / "CONFIG.LST" / "ColBala.dat", columns.substr(0, 500));
  run = Suite({"list-dump", Root(), "Bala"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("is not a column file: its size is no whole number of its records"), std::string::npos);

  run = Suite({"list-write", Root(), "Bala"}, "con\ncol Width=256\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "brolaj-suite: line 2: Width must be a whole number from 0 to 255; nothing written\n");
  EXPECT_FALSE(fs::exists(root / "CONFIG.LST" / "ConBala.dat"));

  // The key becomes part of a file name, so it must not be empty or hold a path separator of
  // either kind.
  for (const std::string key : {"", "../x", "a\\b"}) {
    run = Suite({"list-write", Root(), key}, "con\n");
    EXPECT_EQ(run.code, 1) << key;
    EXPECT_NE(run.err.find("is not a name"), std::string::npos) << key;
  }
  run = Suite({"list-dump", Root(), "Other"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("list \"Other\" has no settings files under"), std::string::npos);
  EXPECT_EQ(Suite({"list-dump", Root()}).code, 2);
}

TEST_F(ListProgramTest, PrinterWriteAndDumpRoundTripAndAWrongSizeIsRefused) {
  const std::string file = (root / "epson.prn").string();
  const Outcome write = Suite({"printer-write", file}, "FormFeed=\"\\x0C\\x0C\"\nLinesPortrait=\"66\"\n");
  ASSERT_EQ(write.code, 0) << write.err;
  const std::string bytes = ReadFile(file);
  ASSERT_EQ(bytes.size(), 546u);
  // An entry is a length byte and 20 bytes of text, padded with zeros, so entry 1 starts at 21 and
  // 26 entries make 546.
  EXPECT_EQ(bytes.substr(21, 21), std::string("\x02\x0C\x0C") + std::string(18, '\0'));
  // The literal is split so that the digits do not run into the hex escape.
  EXPECT_EQ(bytes.substr(24 * 21, 3), "\x02" "66");
  const Outcome dump = Suite({"printer-dump", file});
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(Suite({"printer-write", file}, dump.out).code, 0);
  EXPECT_EQ(ReadFile(file), bytes);

  // 525 is 25 * 21, whole entries but one too few, so a check for a remainder would not find it.
  WriteFile(file, bytes.substr(0, 525));
  const Outcome shortFile = Suite({"printer-dump", file});
  EXPECT_EQ(shortFile.code, 1);
  EXPECT_EQ(shortFile.err, "brolaj-suite: " + file + " is 525 bytes, not the 546 of a printer set-up file\n");
}

}  // namespace

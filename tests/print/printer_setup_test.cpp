// The printer codes: the built-in ESC/P values, the number entries, and the set-up file named
// by Printer.Dat with its rules on size and damage.
#include "print/printer_setup.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using brolaj::PrinterCodes;
using testing_support::WriteFile;

TEST(PrinterCodes, BuiltInEscPValues) {
  const auto& codes = brolaj::BuiltInPrinterCodes();
  EXPECT_EQ(codes[brolaj::pcInitialise], "\x1B\x40");
  EXPECT_EQ(codes[brolaj::pcFormFeed], "\x0C");
  // The literal is split because a hex escape takes every hex digit that follows: \x1B0 would be
  // read as one escape.
  EXPECT_EQ(codes[brolaj::pcEighthInchSpacing], "\x1B" "0");
  EXPECT_EQ(codes[brolaj::pcCondensedOn], "\x0F");
  EXPECT_EQ(codes[brolaj::pcCondensedOff], "\x12");
  EXPECT_EQ(codes[brolaj::pcDraftQuality], "\x1B" "x0");
  EXPECT_EQ(codes[13], "\x1B" "T");
  EXPECT_EQ(codes[15], "\x1B" "T");
  EXPECT_EQ(codes[brolaj::pcUnderlineOn], std::string("\x1B-\x01"));
  // The length is given because the code ends in a NUL, at which the string would otherwise stop
  // after two characters.
  EXPECT_EQ(codes[brolaj::pcUnderlineOff], std::string("\x1B-\x00", 3));
  EXPECT_EQ(codes[brolaj::pcLandscapeMark], "");
  EXPECT_EQ(codes[brolaj::pcPortraitMark], "");
  // Widths and line counts are stored as text like the codes; PrinterLineWidth and
  // PrinterPageLength turn them into numbers.
  EXPECT_EQ(codes[brolaj::pcWidthCondensedLandscape], "225");
  EXPECT_EQ(codes[brolaj::pcWidthNormalPortrait], "70");
  EXPECT_EQ(codes[brolaj::pcLinesPortrait], "60");
  EXPECT_EQ(codes[brolaj::pcLinesLandscape], "40");
}

// Spaces are dropped even between digits, so "1 36" is 136. A width must lie from 1 to 255 and is
// otherwise 255, while a page length may be any 32-bit number, 0 and -3 included, and falls back
// to 40 only when the text is no such number.
TEST(PrinterCodes, NumberEntriesLoseTheirSpacesAndFallBack) {
  struct Case {
    std::string entry;
    int width;
    int32_t pageLength;
  };
  for (const auto& [entry, width, pageLength] : {
           Case{"1 36", 136, 136}, Case{" 70 ", 70, 70}, Case{"abc", 255, 40}, Case{"", 255, 40},
           Case{"   ", 255, 40}, Case{"256", 255, 256}, Case{"0", 255, 0}, Case{"-3", 255, -3},
           Case{"12a", 255, 40}, Case{"99999999999", 255, 40},
       }) {
    EXPECT_EQ(brolaj::PrinterLineWidth(entry), width) << entry;
    EXPECT_EQ(brolaj::PrinterPageLength(entry), pageLength) << entry;
  }
}

// 26 records of a length byte and 20 bytes of text.
std::string SetupFile(size_t records = 26) {
  std::string bytes;
  for (size_t i = 0; i < records; ++i) {
    const std::string text = i == 0 ? "" : "E" + std::to_string(i);
    // Record 1 is the length 2, "E1" and 18 filler bytes: 21 bytes, and 26 records make 546. The
    // filler is not zero, so a reader that ignored the length byte would show it in the entry.
    bytes += char(text.size()) + text + std::string(20 - text.size(), '\x7F');
  }
  return bytes;
}

// PrinterCodes is global, so the built-in table is put back both before and after each test.
class PrinterSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { PrinterCodes = brolaj::BuiltInPrinterCodes(); }
  void TearDown() override { PrinterCodes = brolaj::BuiltInPrinterCodes(); }
  // The name is written in capitals here and as Printer.Dat in a later test; the loader has to
  // find both spellings. The second line must play no part in the path.
  void Point(const std::string& line) { WriteFile(root / "PRINTER.DAT", line + "\r\nsecond line\r\n"); }
  std::string Root() { return root.path().string() + "/"; }
  std::string SetupPath() { return (root / "epson.prn").string(); }

  testing_support::TempDir root;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(PrinterSetupTest, ASetupFileOf546BytesReplacesEveryEntry) {
  WriteFile(root / "epson.prn", SetupFile());
  Point(SetupPath());
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(brolaj::PrinterSetupName, SetupPath());
  EXPECT_EQ(PrinterCodes[0], "");  // empty in the file, empty now
  EXPECT_EQ(PrinterCodes[1], "E1");
  EXPECT_EQ(PrinterCodes[25], "E25");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrinterSetupTest, ALengthAbove20ReadsTwentyCharacters) {
  std::string bytes = SetupFile();
  // Offset 63 is the length byte of record 3. The length 255 is cut to 20, giving "E3" and 18
  // filler bytes, and record 4 still starts at 84 because records have a fixed size.
  bytes[3 * 21] = char(255);
  WriteFile(root / "epson.prn", bytes);
  Point(SetupPath());
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes[3], "E3" + std::string(18, '\x7F'));
  EXPECT_EQ(PrinterCodes[4], "E4");
}

TEST_F(PrinterSetupTest, AnythingButAWholeSetupFileLeavesTheBuiltInCodes) {
  const auto builtIn = brolaj::BuiltInPrinterCodes();
  brolaj::LoadPrinterSetup(Root());  // no Printer.Dat
  EXPECT_EQ(PrinterCodes, builtIn);
  // 25 records are 525 bytes and 27 are 567, one record to each side of the 546 required.
  for (size_t records : {25, 27}) {
    WriteFile(root / "epson.prn", SetupFile(records));
    Point(SetupPath());
    brolaj::LoadPrinterSetup(Root());
    EXPECT_EQ(PrinterCodes, builtIn) << records;
    EXPECT_EQ(brolaj::PrinterSetupName, "");
  }
  Point(SetupPath() + ".missing");
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes, builtIn);
  Point("");
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes, builtIn);
  WriteFile(root / "huge.prn", std::string(4 << 20, 'x'));
  Point((root / "huge.prn").string());
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes, builtIn);
  // A missing, empty or wrongly sized set-up is passed over without a message; only a failed read
  // is reported.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrinterSetupTest, OnlyTheFirstLineOfPrinterDatIsThePath) {
  WriteFile(root / "epson.prn", SetupFile());
  WriteFile(root / "Printer.Dat", SetupPath() + "\n" + std::string(1 << 20, 'y'));
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes[1], "E1");
  // The path cut at 255 characters names no file. The load before it succeeded, so the empty name
  // also shows that PrinterSetupName is cleared.
  WriteFile(root / "Printer.Dat", SetupPath() + std::string(300, 'z'));  // read as 255 characters
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(brolaj::PrinterSetupName, "");
}

// The program went on where a read error used to end it: the message, and the built-in codes.
TEST_F(PrinterSetupTest, AReadErrorInsideTheSetupFileIsReportedAndKeepsTheBuiltInCodes) {
  WriteFile(root / "epson.prn", SetupFile());
  Point(SetupPath());
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // The fault is tied to epson.prn, so Printer.Dat is still read and the failure falls in the
  // set-up file itself.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault, .pathPart = "epson.prn"});
  dos::ScopedFileSystem use(faults);
  ui.Answer(brolaj::cmOK);
  brolaj::LoadPrinterSetup(Root());
  EXPECT_EQ(PrinterCodes, brolaj::BuiltInPrinterCodes());
  EXPECT_EQ(brolaj::PrinterSetupName, "");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Eroare la citirea fisierului imprimantei:\r\x03" + SetupPath() + "\r\x03Raman codurile implicite.");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
}

TEST(PrinterSetup, EncodingIsTheRecordsOfTheEntries) {
  auto codes = brolaj::BuiltInPrinterCodes();
  const std::string bytes = brolaj::EncodePrinterSetup(codes);
  ASSERT_EQ(bytes.size(), 546u);
  // Record 0 is the length 2, ESC @ and 18 zero bytes, 21 in all. The encoder fills with zeros, so
  // its output is the same for the same codes.
  EXPECT_EQ(bytes.substr(0, 21), std::string("\x02\x1B\x40") + std::string(18, '\0'));
  EXPECT_EQ(bytes.substr(25 * 21, 3), "\x02" "40");
  // The decoder gets a bare pointer and no length, so the caller must vouch for 546 bytes; the
  // ASSERT on the size stands before it for that reason.
  EXPECT_EQ(brolaj::DecodePrinterSetup(reinterpret_cast<const uint8_t*>(bytes.data())), codes);
}

}  // namespace

// The list characteristics file: record 0, the signature pieces, its damage and its failures.
#include "print/list_characteristics.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/list_bytes.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using brolaj::DecodeListCharacteristics;
using brolaj::ListFileStatus;
using list_bytes::Field;
using list_bytes::Layout;

// Builds the bytes of a characteristics file by hand, decodes them, and checks the fields, the
// joined signatures and the status. A record is 58 bytes: 7 of layout, then a length byte and 50
// characters. Record 0 carries the title, and the records after it each carry one piece of the
// signatures. Encoding goes the other way and is compared with the same hand-built bytes. The last
// test reads through the file system, where failures come back in the status and are not shown.
TEST(ListCharacteristics, RecordZeroAndThePiecesUpToTheFirstEmptyOne) {
  const std::string layout = Layout(1, 1, 1, 2, 5);
  // The empty fourth record ends the signatures, so "not read" after it must not appear. The
  // pieces are joined with nothing between them, which lets a long text run on from one record to
  // the next.
  const std::string bytes = layout + Field("BALANTA", 50) + layout + Field(std::string(50, 'D'), 50) + layout +
                            Field("Sef", 50) + layout + Field("", 50) + layout + Field("not read", 50);
  const auto read = DecodeListCharacteristics(bytes, "ConBala.dat");
  ASSERT_TRUE(read.status.ok()) << read.status.message;
  const auto& c = read.characteristics;
  EXPECT_EQ(c.Condensed, 1);
  EXPECT_EQ(c.LinesPerInch, 1);
  EXPECT_EQ(c.Orientation, 1);
  EXPECT_EQ(c.DecimalCount, 2);
  EXPECT_EQ(c.Offset, 5);
  // The flag is reversed: a stored 1 means not condensed, and the zeros of the next test read as
  // condensed.
  EXPECT_FALSE(c.IsCondensed());
  EXPECT_TRUE(c.EightLinesPerInch());
  EXPECT_TRUE(c.IsLandscape());
  EXPECT_EQ(c.SettingsTitle, "BALANTA");
  EXPECT_EQ(c.Signatures(), std::string(50, 'D') + "Sef");
}

TEST(ListCharacteristics, RecordZeroAloneAndAShortLastRecordGiveNoSignatures) {
  const std::string record0 = Layout(0, 0, 0, 0, 0) + Field("T", 50);
  // 57 bytes are one short of a record. Such a rest is ignored after a complete record 0, but a
  // file of only 57 bytes is refused.
  for (const std::string& bytes : {record0, record0 + std::string(57, 'x')}) {
    const auto read = DecodeListCharacteristics(bytes, "ConBala.dat");
    ASSERT_TRUE(read.status.ok());
    EXPECT_TRUE(read.characteristics.IsCondensed());
    EXPECT_EQ(read.characteristics.Signatures(), "");
  }
}

TEST(ListCharacteristics, SignaturesStopAt255Characters) {
  const std::string layout = Layout(0, 0, 0, 0, 0);
  std::string bytes = layout + Field("", 50);
  for (char c : std::string("ABCDEFG")) bytes += layout + Field(std::string(50, c), 50);
  const auto read = DecodeListCharacteristics(bytes, "ConBala.dat");
  ASSERT_TRUE(read.status.ok());
  const std::string signatures = read.characteristics.Signatures();
  ASSERT_EQ(signatures.size(), 255u);
  // Five full pieces make 250 characters, so the sixth gives only its first 5 to reach 255.
  EXPECT_EQ(signatures.substr(250), "FFFFF");
  EXPECT_EQ(read.characteristics.SignaturePieces.size(), 6u);  // "G" is never looked at
}

TEST(ListCharacteristics, EncodingWritesOneRecordPerPieceAndRepeatsTheLayout) {
  brolaj::ListCharacteristics c;
  c.Condensed = 1;
  c.Orientation = 1;
  c.DecimalCount = 2;
  c.Offset = 3;
  c.SettingsTitle = "Titlu";
  const std::string record0 = Layout(1, 0, 1, 2, 3) + Field("Titlu", 50);
  // LinesPerInch was not set and is written as its default of 0.
  EXPECT_EQ(brolaj::EncodeListCharacteristics(c), record0);  // empty signatures: record 0 only

  struct Case {
    size_t length;
    std::vector<size_t> pieces;
  };
  // Exactly 50 characters fill one record and no empty record follows to end them; the 51st opens
  // a second. At 255 the split gives five pieces of 50 and one of 5.
  for (const auto& [length, pieces] : {Case{50, {50}}, Case{51, {50, 1}}, Case{255, {50, 50, 50, 50, 50, 5}}}) {
    c.SignaturePieces = brolaj::SplitSignatures(std::string(length, 'S'));
    ASSERT_EQ(c.SignaturePieces.size(), pieces.size()) << length;
    std::string expected = record0;
    for (size_t size : pieces) expected += Layout(1, 0, 1, 2, 3) + Field(std::string(size, 'S'), 50);
    EXPECT_EQ(brolaj::EncodeListCharacteristics(c), expected) << length;
  }
}

TEST(ListCharacteristics, ShortFilesAndOverlongTextsAreRefusedWithTheirMessage) {
  const std::string layout = Layout(0, 0, 0, 0, 0);
  std::string longTitle = layout + Field("", 50);
  // Byte 7 is the title's length, right after the 7 bytes of layout, and 51 is one more than the
  // field holds.
  longTitle[7] = char(51);
  std::string longPiece = layout + Field("T", 50) + layout + Field("x", 50);
  // The same length byte in record 1, at 58 + 7 = 65. As a signed char, 200 is negative and would
  // pass a plain "more than 50" test, so the decoder has to read lengths as unsigned.
  longPiece[58 + 7] = char(200);
  struct Case {
    std::string bytes;
    ListFileStatus::Code code;
    std::string message;
    size_t record = 0;
    std::string field;
  };
  for (const auto& [bytes, code, message, record, field] : {
           Case{"", ListFileStatus::kWrongSize, "Format incorect al fisierului \rConBala.dat"},
           Case{std::string(57, '\0'), ListFileStatus::kWrongSize, "Format incorect al fisierului \rConBala.dat"},
           Case{longTitle, ListFileStatus::kDamaged,
                "Format incorect al fisierului \rConBala.dat\r(titlul are mai mult de 50 de caractere)", 0,
                "SettingsTitle"},
           Case{longPiece, ListFileStatus::kDamaged,
                "Format incorect al fisierului \rConBala.dat\r(inregistrarea 1: semnaturi de mai mult de 50 de "
                "caractere)",
                1, "Signatures"},
       }) {
    const auto read = DecodeListCharacteristics(bytes, "ConBala.dat");
    EXPECT_EQ(read.status.code, code) << bytes.size();
    EXPECT_EQ(read.status.message, message);
    EXPECT_EQ(read.status.record, record);
    EXPECT_EQ(read.status.field, field);
  }
}

TEST(ListCharacteristics, FileUnderTheSuiteRootAndItsFailures) {
  testing_support::TempDir root;
  testing_support::ScriptedUserInterface ui;
  const std::string rootName = root.path().string() + "/";
  const std::string name = brolaj::CharacteristicsFileName(rootName, "Bala");
  EXPECT_EQ(name, rootName + "CONFIG.LST\\ConBala.dat");

  // The directory does not exist yet, so this read fails at opening.
  auto read = brolaj::ReadListCharacteristics(name);
  EXPECT_EQ(read.status.code, ListFileStatus::kCannotOpen);
  EXPECT_EQ(read.status.message, "*** CONSTANTE\rNu pot deschide descriptor lista:\r\x03" + name);

  // The name asks for CONFIG.LST, with a backslash before the file, while the disk has lower-case
  // and upper-case names. Reading has to resolve both differences.
  std::filesystem::create_directory(root / "config.lst");  // found whatever its case
  testing_support::WriteFile(root / "config.lst" / "CONBALA.DAT", Layout(0, 1, 0, 2, 0) + Field("Bal", 50));
  read = brolaj::ReadListCharacteristics(name);
  ASSERT_TRUE(read.status.ok()) << read.status.message;
  EXPECT_EQ(read.characteristics.SettingsTitle, "Bal");

  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // The file still opens and only reading fails, which must give a status of its own and not
  // kCannotOpen.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault});
  // Puts the faulty file system in use until the end of the test; `faults` is declared first so
  // that it outlives this.
  dos::ScopedFileSystem use(faults);
  read = brolaj::ReadListCharacteristics(name);
  EXPECT_EQ(read.status.code, ListFileStatus::kReadError);
  EXPECT_EQ(read.status.message, "Eroare la citirea fisierului \r" + name);
  EXPECT_TRUE(ui.messages().empty());  // the caller shows what it needs
}

}  // namespace

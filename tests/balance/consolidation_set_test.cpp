// Set files byte for byte: the 78-byte record, the 858 bytes of the table, the file that a
// table makes (title, then the firms up to the first empty one, gaps closed first), both
// reading forms on good and damaged files, and the split of a chosen name.
#include "balance/consolidation_set.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/temp_dir.h"

namespace {

using brolaj::FirmTable;
using brolaj::ReadSetFile;
using brolaj::SetFileStatus;
using brolaj::SetReadForm;
using testing_support::TempDir;

// A record as another program writes it: length byte, text, `fill` up to byte 75, the flag.
std::string Record(const std::string& path, uint16_t flag, char fill = '\0') {
  // Builds the expected bytes without using FirmEntry, so a layout mistake there cannot hide in
  // both sides of a comparison. The path must have at most 75 characters, or the resize below
  // would cut it while the length byte kept the full count.
  std::string r(1, char(path.size()));
  r += path;
  // 76 is the length byte plus 75 characters of text. For "..\\FIRMA1", 9 characters long, byte 0
  // holds 9, bytes 1 to 9 the text and bytes 10 to 75 the fill.
  r.resize(76, fill);
  // Low byte first: 0x0201 is stored as 0x01 at byte 76 and 0x02 at byte 77.
  r += char(flag & 0xFF);
  r += char(flag >> 8);
  return r;
}

class SetFileTest : public ::testing::Test {
 protected:
  SetFileTest() : cd(dir.path()) {}
  // Returns the bare name, which resolves through the current directory set by cd. A second call
  // in the same test replaces the file.
  std::string Write(const std::string& bytes) {
    testing_support::WriteFile(dir / "GRUP.BRL", bytes);
    return "GRUP.BRL";
  }
  TempDir dir;
  testing_support::ScopedCurrentDir cd;
  // Shared by all the reads of one test, so entries left from an earlier read show up if a later
  // one fails to clear them.
  FirmTable table;
};

TEST(FirmEntryTest, RecordLayoutPathThenIntrudersWord) {
  brolaj::FirmEntry e;
  e.SetPath("..\\FIRMA1");
  e.SetIntruders(1);
  EXPECT_EQ(std::string(e.bytes.begin(), e.bytes.end()), Record("..\\FIRMA1", 1));
  e.SetIntruders(0x0201);
  EXPECT_EQ(e.bytes[76], 0x01);
  EXPECT_EQ(e.bytes[77], 0x02);
  const std::string longest(75, 'p');
  e.SetPath(longest);
  EXPECT_EQ(e.Path(), longest);
  // 75 characters fill the text area exactly; one more is refused with an exception, not cut.
  EXPECT_THROW(e.SetPath(longest + "p"), std::logic_error);
}

TEST(FirmTableTest, GapsCloseInOrderAndTheFileStopsAtTheFirstEmptyPath) {
  FirmTable t;
  t[0].SetPath("Grup");
  t[0].SetIntruders(1);
  t[1].SetPath("A");
  t[2].SetPath("B");
  t[2].SetIntruders(1);
  t[4].SetPath("D");
  // As the table stands, the file ends before the gap: firm D would be lost.
  EXPECT_EQ(brolaj::EncodeSetFile(t), Record("Grup", 1) + Record("A", 0) + Record("B", 1));
  // Entry 3 is empty, so D moves from entry 4 to entry 3 and A and B stay where they are.
  // FirmCount, which stops at the first empty entry, then reaches all three.
  t.CloseGaps();
  EXPECT_EQ(t.FirmCount(), 3);
  EXPECT_EQ(brolaj::EncodeSetFile(t), Record("Grup", 1) + Record("A", 0) + Record("B", 1) + Record("D", 0));

  FirmTable empty;
  // The title record is written even when it is empty, so the smallest file is 78 bytes, not 0.
  EXPECT_EQ(brolaj::EncodeSetFile(empty), std::string(78, '\0'));
  FirmTable full;
  for (int k = 1; k <= 10; ++k) full[k].SetPath("F" + std::to_string(k));
  // The title and ten firms make 11 records of 78 bytes, 858 in all.
  EXPECT_EQ(brolaj::EncodeSetFile(full).size(), 858u);
}

TEST(FirmTableTest, BytesAreTheElevenRecordsInFileOrder) {
  FirmTable t;
  t[0].SetPath("T");
  t[10].SetPath("Zece");
  t[10].SetIntruders(1);
  const auto bytes = t.Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 78), Record("T", 0));
  // Entry 10 starts at 10 * 78 = 780 and runs to the end of the table.
  EXPECT_EQ(std::string(bytes.begin() + 780, bytes.end()), Record("Zece", 1));
  FirmTable back;
  back.SetBytes(bytes);
  EXPECT_EQ(back[10].Path(), "Zece");
  EXPECT_EQ(back[10].Intruders(), 1);
}

TEST_F(SetFileTest, ThreeRecordsFillTitleAndTwoFirmsAndKeepTheBytesAfterTheText) {
  // The 'x' fill stands after the text of firm 1, where the length byte says it does not count. It
  // is there to show that reading and encoding keep those bytes.
  const std::string file = Record("Grup", 0) + Record("..\\FIRMA1", 0, 'x') + Record("..\\FIRMA2", 1);
  for (SetReadForm form : {SetReadForm::kDescribe, SetReadForm::kBalance}) {
    // The file has no record for entry 7, so this path goes away only if the read clears the
    // entries past the last record.
    table[7].SetPath("stale");
    const auto read = ReadSetFile(Write(file), form, table);
    EXPECT_EQ(read.status, SetFileStatus::kRead);
    EXPECT_EQ(read.records, 3);
    EXPECT_EQ(table[0].Path(), "Grup");
    EXPECT_EQ(table[2].Path(), "..\\FIRMA2");
    EXPECT_EQ(table[2].Intruders(), 1);
    for (int k = 3; k <= 10; ++k) EXPECT_TRUE(table[k].Empty()) << k;
    // Written back as they were read, the insignificant bytes included.
    EXPECT_EQ(brolaj::EncodeSetFile(table), file);
  }
}

TEST_F(SetFileTest, BothFormsReadPastAGapLeftByAnotherProgram) {
  const std::string file = Record("G", 0) + Record("A", 0) + Record("", 0) + Record("C", 1);
  for (SetReadForm form : {SetReadForm::kDescribe, SetReadForm::kBalance}) {
    ASSERT_TRUE(ReadSetFile(Write(file), form, table).Ok());
    EXPECT_EQ(table[1].Path(), "A");
    EXPECT_TRUE(table[2].Empty());
    EXPECT_EQ(table[3].Path(), "C");
    EXPECT_EQ(table.FirmCount(), 1) << "a run counts up to the first empty firm";
  }
}

TEST_F(SetFileTest, MissingFileIsANewSet) {
  table[1].SetPath("stale");
  const auto read = ReadSetFile("NOU.BRL", SetReadForm::kDescribe, table);
  EXPECT_EQ(read.status, SetFileStatus::kMissing);
  EXPECT_TRUE(table[1].Empty());
}

TEST_F(SetFileTest, DamagedFiles) {
  const std::string a = Record("A", 0), b = Record("B", 1), title = Record("T", 0);
  std::string longLength = Record("X", 0);
  // One more than the 75 characters a record can hold. The text stays "X", so the length byte
  // alone makes the entry damaged.
  longLength[0] = char(76);
  std::string longTitle = Record("T", 0);
  longTitle[0] = char(200);
  // The title and 12 firms, two more firms than the table has room for.
  std::string thirteen = title;
  for (int k = 1; k <= 12; ++k) thirteen += Record("F" + std::to_string(k), 0);
  const struct {
    const char* what;
    std::string bytes;
    // Entry numbers, with 0 for the title. The 13-record file is damaged as a whole yet lists no
    // entry, because the eleven records that fit are good.
    std::vector<int> damaged;
    // Paths of entries 0..3 after the describe form and after the balance form.
    std::vector<std::string> describe, balance;
    std::string problem;
  } cases[] = {
      {"size not a multiple of 78", title + a + b.substr(0, 5), {2}, {"T", "A", "", ""}, {"T", "A", "", ""},
       "are 161 octeti, nu un multiplu de 78"},
      {"length byte 76", title + longLength + b, {1}, {"T", "", "", ""}, {"T", "", "B", ""},
       "firma 1 are un nume de peste 75 de caractere"},
      {"title length byte 200", longTitle + a, {0}, {"", "", "", ""}, {"", "A", "", ""},
       "titlul are un nume de peste 75 de caractere"},
      {"title record cut short", title.substr(0, 40), {0}, {"", "", "", ""}, {"", "", "", ""},
       "are 40 octeti, nu un multiplu de 78"},
      {"empty file", "", {0}, {"", "", "", ""}, {"", "", "", ""}, "este gol"},
      {"13 records", thirteen, {}, {"T", "F1", "F2", "F3"}, {"T", "F1", "F2", "F3"},
       "are 13 inregistrari, mai mult de 11"},
  };
  // The two forms part at a bad length byte: kDescribe leaves that entry and those after it empty,
  // while kBalance empties only that entry and goes on. With length byte 76 in firm 1, kDescribe
  // gives T alone and kBalance gives T and B. A record cut short ends both: 78 + 78 + 5 = 161
  // bytes leave T and A.
  for (const auto& c : cases) {
    for (SetReadForm form : {SetReadForm::kDescribe, SetReadForm::kBalance}) {
      const auto read = ReadSetFile(Write(c.bytes), form, table);
      EXPECT_EQ(read.status, SetFileStatus::kDamaged) << c.what;
      EXPECT_EQ(read.damagedEntries, c.damaged) << c.what;
      EXPECT_EQ(read.Problem(), c.problem) << c.what;
      const auto& expected = form == SetReadForm::kDescribe ? c.describe : c.balance;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(table[k].Path(), expected[size_t(k)]) << c.what << " entry " << k;
    }
  }
  // The loop looks only at entries 0 to 3, so the file is read again to check that the last entry
  // is filled too.
  ReadSetFile(Write(thirteen), SetReadForm::kBalance, table);
  EXPECT_EQ(table[10].Path(), "F10") << "ten firms are read, the rest is not";
}

TEST_F(SetFileTest, ReadFailureIsUnreadable) {
  const std::string name = Write(Record("T", 0) + Record("A", 0));
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // The file itself is good and was written before the faults came into use, so the failure can
  // only come from the read. The table must then be left empty, and the error number goes into the
  // message.
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault});
  dos::ScopedFileSystem use(faults);
  const auto read = ReadSetFile(name, SetReadForm::kBalance, table);
  EXPECT_EQ(read.status, SetFileStatus::kUnreadable);
  EXPECT_EQ(read.error, dos::kReadFault);
  EXPECT_EQ(read.Problem(), "nu poate fi citit (eroare DOS 30)");
  EXPECT_TRUE(table[0].Empty());
}

TEST(SetFileNameTest, KeepsTheWholeNameAndItsSpellingAndChecksTheExtensionInAnyCase) {
  const struct {
    std::string chosen, directory, base, extension;
    bool accepted;
  } cases[] = {
      {"\\home\\ana\\Grup_Holding.BRL", "\\home\\ana\\", "Grup_Holding", ".BRL", true},
      {"/srv/suite/F0/grup.brl", "/srv/suite/F0/", "grup", ".BRL", true},
      {"set.v2.Brl", "", "set.v2", ".BRL", true},
      {"\\x\\GRUP.txt", "\\x\\", "GRUP", ".TXT", false},
      {"\\a.b\\GRUP", "\\a.b\\", "GRUP", "", false},
  };
  // The directory ends at the last slash of either kind and the extension starts at the last dot
  // after it: "set.v2.Brl" has the base "set.v2", and the dot in "\\a.b\\GRUP" gives no extension.
  // Only the extension is put in capitals; fileName, directory and base keep their spelling.
  for (const auto& c : cases) {
    const auto set = brolaj::SplitSetFileName(c.chosen);
    EXPECT_EQ(set.fileName, c.chosen);
    EXPECT_EQ(set.directory, c.directory) << c.chosen;
    EXPECT_EQ(set.baseName, c.base) << c.chosen;
    EXPECT_EQ(set.extension, c.extension) << c.chosen;
    EXPECT_EQ(set.name, c.directory + c.base) << c.chosen;
    EXPECT_EQ(brolaj::HasSetExtension(set), c.accepted) << c.chosen;
  }
}

}  // namespace

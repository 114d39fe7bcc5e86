// The suite's registers on hand-made files: the index built from a data file, the in-use
// mark while a register is open, look-ups in the index file and among the keys waiting in
// memory, additions and rewrites, closing with the merge and the compaction, damaged indexes
// and data files, and the failures of reads, writes and renames.
#include "data/indexed_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/register_table.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"
#include "ui/progress_window.h"

namespace {

using brolaj::cmOK;
using brolaj::IndexedFile;
using testing_support::ReadFile;
using testing_support::WriteFile;

// A warehouse record: the code (little-endian) and the name as a length byte and text.
std::string Warehouse(uint16_t code, const std::string& name = "") {
  // Starts from 251 zero bytes, so Warehouse(0) without a name is byte for byte an empty slot.
  // Code 258 is stored as 02 01, the reverse of its order in the index key.
  std::string record(251, '\0');
  record[0] = char(code & 0xFF);
  record[1] = char(code >> 8);
  record[2] = char(name.size());
  record.replace(3, name.size(), name);
  return record;
}

// An index entry of the warehouse register: id 50000, key length 2, the code high byte
// first, the record number and the deleted flag.
std::string Entry(uint16_t code, int32_t recNo, uint8_t deleted = 0) {
  // 50000 is 0xC350, hence the bytes 50 C3. Putting the high byte of the code first makes plain
  // byte comparison agree with numeric order: 1, 258 and 513 become 00 01, 01 02 and 02 01. The
  // whole entry is 2 + 1 + 2 + 4 + 1 = 10 bytes.
  std::string e = {char(0x50), char(0xC3), 2, char(code >> 8), char(code & 0xFF)};
  // The cast to unsigned keeps the shifts well defined for negative numbers too; -1 comes out as
  // four FF bytes, which the damaged index cases rely on.
  for (int i = 0; i < 4; ++i) e += char(uint32_t(recNo) >> (8 * i));
  return e + char(deleted);
}
// The header has the shape of an entry with a zero key: the count of pending deletions takes the
// place of the record number and the in-use mark that of the deleted flag. Header(0, 1) is
// therefore 50 C3 02, six zero bytes and 01.
std::string Header(int32_t pendingDeleted, uint8_t inUse) { return Entry(0, pendingDeleted, inUse); }

// Gives each test an empty current directory and a scripted interface. The order of the members
// matters: cd is built from dir.path(), so dir has to be declared first, and being destroyed in
// reverse order cd goes before the directory it points into.
class IndexedFileTest : public ::testing::Test {
 protected:
  IndexedFileTest() : cd(dir.path()) {}

  std::unique_ptr<IndexedFile> Open() { return brolaj::OpenRegister(brolaj::kWarehouses); }
  std::string Data() const { return ReadFile(dir / "Gestiuni.dat"); }
  std::string Index() const { return ReadFile(dir / "Gestiuni.ndx"); }
  bool IndexExists() const { return std::filesystem::exists(dir / "Gestiuni.ndx"); }
  // The name of the record found for `code`, or "-" when none is.
  static std::string NameOf(IndexedFile& file, uint16_t code) {
    // Find only positions the register on a record and ReadCurrent then fetches it, so a missing
    // key gives "-" while a key whose record can't be read gives "?".
    if (!file.Find(Warehouse(code))) return "-";
    auto record = file.ReadCurrent();
    if (!record) return "?";
    // The length byte is taken as unsigned, otherwise a length of 128 or more could turn negative
    // where char is signed.
    return record->substr(3, uint8_t((*record)[2]));
  }
  // Sorted because a directory iterator returns names in no specified order. Comparing the full
  // list also exposes temporary files left behind.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(IndexedFileTest, NewRegisterGetsAnEmptyDataFileAndAHeaderOnlyIndex) {
  auto file = Open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->EntrySize(), 10);
  EXPECT_EQ(file->ActiveCount(), 0);
  EXPECT_EQ(Data(), "");
  EXPECT_EQ(Index(), Header(0, 1)) << "marked in use while open";
  EXPECT_FALSE(file->Find(Warehouse(1)));
  EXPECT_EQ(file->IndexEntriesRead(), 0) << "nothing to search";
  // Takes the pointer itself and leaves it null; the index on disk differs from the open one only
  // in the cleared mark.
  brolaj::CloseRegister(file);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(Index(), Header(0, 0));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IndexedFileTest, AddedRecordsAreAppendedIndexedInKeyOrderAndFoundAgain) {
  auto file = Open();
  // The codes are added out of key order on purpose: 513, 1 and 258 become records 0, 1 and 2, so
  // the data file keeps the order of arrival while the index written at closing lists records 1,
  // 2, 0.
  ASSERT_TRUE(file->Add(Warehouse(513, "C")));
  EXPECT_EQ(file->CurrentRecNo(), 0);
  ASSERT_TRUE(file->Add(Warehouse(1, "DEPOZIT CENTRAL")));
  ASSERT_TRUE(file->Add(Warehouse(258, "B")));
  EXPECT_EQ(file->CurrentRecNo(), 2);
  EXPECT_EQ(file->ActiveCount(), 3);
  EXPECT_EQ(NameOf(*file, 1), "DEPOZIT CENTRAL") << "found among the keys in memory";
  EXPECT_EQ(Index(), Header(0, 1)) << "nothing merged yet";
  // Destroying the register is what closes it: the keys held in memory are merged into the index
  // file and the in-use mark is cleared.
  file.reset();
  EXPECT_EQ(Data(), Warehouse(513, "C") + Warehouse(1, "DEPOZIT CENTRAL") + Warehouse(258, "B"));
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 1) + Entry(258, 2) + Entry(513, 0));

  file = Open();
  EXPECT_EQ(file->ActiveCount(), 3);
  EXPECT_EQ(NameOf(*file, 258), "B") << "found in the index file";
  EXPECT_EQ(NameOf(*file, 513), "C");
  EXPECT_EQ(NameOf(*file, 2), "-");
  // Key 2 belongs between entries already in the file, so the next close has to interleave old and
  // new entries instead of appending the new one.
  ASSERT_TRUE(file->Add(Warehouse(2, "D")));
  EXPECT_EQ(file->CurrentRecNo(), 3) << "a file of 3 records gets record 3";
  EXPECT_EQ(file->ActiveCount(), 4);
  file.reset();
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 1) + Entry(2, 3) + Entry(258, 2) + Entry(513, 0));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IndexedFileTest, MissingIndexIsBuiltFromTheDataFileSkippingEmptySlots) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(513, "C") + Warehouse(1, "A") + Warehouse(258, "B"));
  auto file = Open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ActiveCount(), 3);
  EXPECT_EQ(Index(), Header(0, 1) + Entry(1, 1) + Entry(258, 2) + Entry(513, 0));
  EXPECT_EQ(NameOf(*file, 258), "B");
  file.reset();
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 1) + Entry(258, 2) + Entry(513, 0));
  EXPECT_TRUE(ui.messages().empty()) << "a missing index is built without a word";
}

TEST_F(IndexedFileTest, ClosingCompactsEmptySlotsAwayInKeyOrderAndDropsTheIndex) {
  // The zero slot is record 1, between two used ones. Closing writes the used records back in key
  // order, so code 1 moves from record 2 to record 0 and code 513 from 0 to 1, and no entry of the
  // old index would still be right.
  WriteFile(dir / "Gestiuni.dat", Warehouse(513, "C") + std::string(251, '\0') + Warehouse(1, "A"));
  auto file = Open();
  EXPECT_EQ(file->EmptyRecords(), 1);
  EXPECT_EQ(file->ActiveCount(), 2);
  file.reset();
  EXPECT_EQ(Data(), Warehouse(1, "A") + Warehouse(513, "C"));
  EXPECT_FALSE(IndexExists()) << "record numbers changed: the next opening builds the index";
  EXPECT_EQ(Files(), std::vector<std::string>{"Gestiuni.dat"}) << "no temporary file is left";

  WriteFile(dir / "Gestiuni.dat", std::string(251, '\0'));
  Open().reset();
  EXPECT_EQ(Data(), "") << "a lone empty slot is compacted away";
}

TEST_F(IndexedFileTest, RewriteWithAnotherKeyMarksTheOldEntryAndIndexesTheNewKey) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
  auto file = Open();
  ASSERT_TRUE(file->Find(Warehouse(2)));
  // Record 1 stays where it is and only its key goes from 2 to 7. Its old entry in the file is
  // marked and a new one waits in memory; PendingDeleted stays 0, so a change of key alone doesn't
  // count as a deletion.
  ASSERT_TRUE(file->WriteCurrent(Warehouse(7, "B7")));
  EXPECT_EQ(file->PendingDeleted(), 0);
  // Offset 20 skips the 10-byte header and the entry for code 1.
  EXPECT_EQ(Index().substr(20, 10), Entry(2, 1, 1)) << "the old entry is marked in the file at once";
  EXPECT_EQ(NameOf(*file, 2), "-");
  EXPECT_EQ(NameOf(*file, 7), "B7");
  ASSERT_TRUE(file->WriteCurrent(Warehouse(7, "B77"))) << "the same key: only the record changes";
  // An addition rewritten before any merge loses its entry from memory.
  ASSERT_TRUE(file->Add(Warehouse(9, "C")));
  // Code 9 had its entry only in memory, so there is nothing in the file to mark: the entry
  // vanishes, and the index after closing has no trace of 9 although it still shows the marked
  // entry for 2.
  ASSERT_TRUE(file->WriteCurrent(Warehouse(4, "C4")));
  EXPECT_EQ(NameOf(*file, 9), "-");
  file.reset();
  EXPECT_EQ(Data(), Warehouse(1, "A") + Warehouse(7, "B77") + Warehouse(4, "C4"));
  // Record 1 legitimately appears twice, marked under key 2 and valid under key 7. The opening
  // below accepts this index without a message, unlike one with two valid entries for the same
  // record.
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 0) + Entry(2, 1, 1) + Entry(4, 2) + Entry(7, 1));

  file = Open();
  EXPECT_EQ(NameOf(*file, 7), "B77");
  EXPECT_EQ(NameOf(*file, 4), "C4");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IndexedFileTest, EqualKeysAreAllIndexedAndFindTakesTheFirstValidOne) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(5, "old") + Warehouse(5, "new") + Warehouse(6, "x"));
  auto file = Open();
  EXPECT_EQ(Index(), Header(0, 1) + Entry(5, 0) + Entry(5, 1) + Entry(6, 2)) << "equal keys older first";
  EXPECT_EQ(NameOf(*file, 5), "old");
  // The position is on record 0, the older of the two. Rewriting it under code 8 marks its entry
  // for 5, so the next search for 5 has to step over that entry to reach record 1.
  ASSERT_TRUE(file->Find(Warehouse(5)));
  ASSERT_TRUE(file->WriteCurrent(Warehouse(8, "old8")));
  EXPECT_EQ(NameOf(*file, 5), "new") << "the marked entry of the same key is passed over";
  file.reset();
}

// The index file's entries after its header, as (key, record number, deleted) triples.
std::vector<std::tuple<std::string, int32_t, int>> Entries(const std::string& index) {
  std::vector<std::tuple<std::string, int32_t, int>> entries;
  for (size_t at = 10; at + 10 <= index.size(); at += 10) {
    int32_t recNo = 0;
    // Going through uint8_t prevents sign extension, which would otherwise set the higher bytes of
    // the number for any byte from 80 up.
    for (int i = 0; i < 4; ++i) recNo |= int32_t(uint8_t(index[at + 5 + size_t(i)])) << (8 * i);
    entries.emplace_back(index.substr(at + 3, 2), recNo, index[at + 9]);
  }
  return entries;
}

TEST_F(IndexedFileTest, LargeFilesAreIndexedInSeveralBatchesKeepingEqualKeysOlderFirst) {
  std::string data;
  // Codes run down from 7000 to 1 and start again, so keys arrive in descending order and repeat
  // 7000 records apart. With 20000 records, codes 1001 to 7000 occur three times and codes 1 to
  // 1000 twice.
  for (int i = 0; i < 20000; ++i) data += Warehouse(uint16_t(7000 - i % 7000), "w");
  WriteFile(dir / "Gestiuni.dat", data);
  auto file = Open();
  ASSERT_EQ(file->ActiveCount(), 20000);
  file.reset();
  const auto entries = Entries(Index());
  ASSERT_EQ(entries.size(), 20000u);
  // Tuples compare by key, then by record number, and std::string compares bytes as unsigned, so
  // this single check covers both the key order and the older-first rule for equal keys.
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end())) << "by key, and equal keys by record number";
  // Code 1 first occurs at record 6999, as 7000 - 6999 = 1. The key needs an explicit length
  // because its first byte is zero and would end a C string at once.
  EXPECT_EQ(entries.front(), std::make_tuple(std::string("\x00\x01", 2), 6999, 0));
  // Code 4620 (0x120C) is in records 2380 and 9380 of the first batch and 16380 of the second.
  std::vector<int32_t> records;
  for (const auto& [key, recNo, deleted] : entries)
    if (key == "\x12\x0C") records.push_back(recNo);
  // The records follow from 7000 - 4620 = 2380, then 7000 more each time. Record 16380 is the
  // first one after a full batch of 16380, so this key shows that merging a later batch puts its
  // entries behind equal ones already written.
  EXPECT_EQ(records, (std::vector<int32_t>{2380, 9380, 16380}));
}

TEST_F(IndexedFileTest, RecordAddedBeforeABatchMergeIsStillRewrittenInPlace) {
  auto file = Open();
  ASSERT_TRUE(file->Add(Warehouse(1, "A")));
  // Remembers record 0 while its key is still in memory. The additions below push that key into
  // the file, so the later rewrite has to look for the old entry there and not where it was when
  // the position was saved.
  file->SavePosition();
  for (int i = 0; i < 16380; ++i) ASSERT_TRUE(file->Add(Warehouse(uint16_t(2 + i % 60000), "")));
  // 16381 records were added in all, one here and 16380 in the loop, so one key is still waiting
  // in memory beside the full batch in the file.
  EXPECT_EQ(Entries(Index()).size(), 16380u) << "the full batch went into the file";
  file->RestorePosition();
  ASSERT_TRUE(file->WriteCurrent(Warehouse(65535, "A2")));
  // The old entry for code 1, record 0, is now in the file and gets its deleted flag there at
  // once, while the new key 65535 is found among those in memory.
  EXPECT_EQ(Entries(Index()).front(), std::make_tuple(std::string("\x00\x01", 2), 0, 1)) << "old entry marked";
  EXPECT_EQ(NameOf(*file, 65535), "A2");
  EXPECT_EQ(NameOf(*file, 1), "-");
  file.reset();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IndexedFileTest, LookupsReadALogarithmicNumberOfEntries) {
  std::string data;
  // 7919 leaves 919 when divided by 1000, which shares no factor with 1000, so the formula gives
  // every code from 1 to 1000 exactly once, in scattered order.
  for (int i = 0; i < 1000; ++i) data += Warehouse(uint16_t((i * 7919) % 1000 + 1), "w");
  WriteFile(dir / "Gestiuni.dat", data);
  auto file = Open();
  ASSERT_EQ(file->ActiveCount(), 1000);
  for (uint16_t code : {1, 2, 500, 999, 1000, 1001}) {
    // The counter keeps adding up over the life of the register, so the cost of one search is the
    // difference around it. Code 1001 lies past the last key and covers a failed search.
    const int64_t before = file->IndexEntriesRead();
    EXPECT_EQ(file->Find(Warehouse(code)), code <= 1000) << code;
    // Bisection over 1000 entries takes 10 reads, then the run of equal keys is checked.
    EXPECT_LE(file->IndexEntriesRead() - before, 12) << code;
  }
  file.reset();
}

TEST_F(IndexedFileTest, IndexLeftInUseIsReportedAndRebuilt) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
  // The mark alone condemns this index, though its one entry is correct. Record 1 isn't listed, as
  // its key was still in memory, and finding code 2 later proves that the rebuild read the data
  // file.
  WriteFile(dir / "Gestiuni.ndx", Header(0, 1) + Entry(1, 0));  // a crash after the first addition
  ui.Answer(cmOK);
  auto file = Open();
  ASSERT_TRUE(file);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03Index corupt !\r\x03(Gestiuni.dat)\r\x03Reindexez fisierul....");
  EXPECT_EQ(ui.messages()[0].flags, 0x0401);
  EXPECT_EQ(NameOf(*file, 2), "B");
  file.reset();
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 0) + Entry(2, 1));
}

TEST_F(IndexedFileTest, DamagedIndexesAreRebuiltFromTheDataFile) {
  const std::string good = Header(0, 0) + Entry(1, 0) + Entry(2, 1);
  // Each case spoils one property of the good index, which is 30 bytes long with records 0 and 1.
  // Cutting it at 25 leaves half of the second entry, record number 2 is one past the end, and 3
  // pending deletions exceed the 2 entries. An unreadable header brings a box about the read
  // before the one about the corrupt index, so it needs two answers.
  struct Case {
    const char* what;
    std::string index;
    bool unreadableHeader;
  } cases[] = {
      {"empty file", "", true},
      {"header cut short", good.substr(0, 6), true},
      {"header of another type", "\x51\xC3" + good.substr(2), true},
      {"header with another key length", good.substr(0, 2) + '\x03' + good.substr(3), true},
      {"entry of another type", good.substr(0, 10) + std::string(2, '\0') + good.substr(12), false},
      {"entry cut short", good.substr(0, 25), false},
      {"record number past the data", Header(0, 0) + Entry(1, 0) + Entry(2, 2), false},
      {"negative record number", Header(0, 0) + Entry(1, 0) + Entry(2, -1), false},
      {"deleted flag not 0 or 1", Header(0, 0) + Entry(1, 0) + Entry(2, 1, 7), false},
      {"keys out of order", Header(0, 0) + Entry(2, 1) + Entry(1, 0), false},
      {"two entries for one record", Header(0, 0) + Entry(1, 0) + Entry(2, 0), false},
      {"more deleted than entries", Header(3, 0) + Entry(1, 0) + Entry(2, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
    WriteFile(dir / "Gestiuni.ndx", c.index);
    // A fresh interface for each case starts with no messages, so the counts and positions below
    // refer to this case alone.
    testing_support::ScriptedUserInterface local;
    local.Answer(cmOK).Answer(cmOK);
    auto file = Open();
    ASSERT_TRUE(file);
    ASSERT_EQ(local.messages().size(), c.unreadableHeader ? 2u : 1u);
    if (c.unreadableHeader) {
      EXPECT_TRUE(local.messages()[0].text.starts_with("\x03" "EROARE ! Nu pot citi \r\x03(Gestiuni.ndx)\r\x03StreamError:-"));
    }
    EXPECT_TRUE(local.messages().back().text.starts_with("\x03Index corupt !"));
    EXPECT_EQ(NameOf(*file, 1), "A");
    EXPECT_EQ(NameOf(*file, 2), "B");
    file.reset();
    // Whatever the damage was, the rebuilt and closed index has to match the good one byte for
    // byte.
    EXPECT_EQ(Index(), good);
  }
}

TEST_F(IndexedFileTest, RebuildDropsTheIndexesOtherModulesKeepBesideTheRegister) {
  // Pairs a register's base name with the additional indexes that a rebuild of it must delete.
  // Lucrari has none, which shows that the deletion depends on the register and isn't done at
  // every rebuild.
  struct Case {
    const char* base;
    std::vector<std::string> dropped;
  } cases[] = {
      {"nom", {"ChooseA.ndx", "MaxCode.ndx"}},
      {"Furn", {"ChooseP.ndx"}},
      {"MFix", {"ChooseMF.ndx"}},
      {"Lucrari", {}},
  };
  const std::vector<std::string> auxiliary{"ChooseA.ndx", "ChooseMF.ndx", "ChooseP.ndx", "MaxCode.ndx"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    for (const auto& name : auxiliary) WriteFile(dir / name, "x");
    WriteFile(dir / (std::string(c.base) + ".dat"), Warehouse(1));
    // The entry matches the data, so the in-use mark is the only thing that forces the rebuild.
    WriteFile(dir / (std::string(c.base) + ".ndx"), Header(0, 1) + Entry(1, 0));
    ui.Answer(cmOK);
    auto file = brolaj::OpenDataFile(c.base, "w", "1", 251, 2);
    ASSERT_TRUE(file);
    for (const auto& name : auxiliary) {
      const bool dropped = std::find(c.dropped.begin(), c.dropped.end(), name) != c.dropped.end();
      // Checks both directions: the listed files are gone and the others, written afresh for each
      // case, are still there.
      EXPECT_EQ(std::filesystem::exists(dir / name), !dropped) << name;
    }
  }
}

TEST_F(IndexedFileTest, DataFileFormAddsTheOpaqueRestOfTheRecord) {
  // "s5" and "/x14" make 20 bytes; the key is the text: K = 5, entries of 13 bytes.
  auto file = brolaj::OpenDataFile("Sub", "s5", "1", 20, 6);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->EntrySize(), 13);
  // The filler 7F lies behind the two letters inside the text field. The key must stop at the
  // length byte and pad with spaces to 5 characters, so a filler byte in it would mean that
  // leftovers of an older text reach the index.
  std::string record(20, '\x7F');
  record[0] = 2;
  record[1] = 'A';
  record[2] = 'B';
  EXPECT_EQ(file->BuildKey(record), "AB   ");
  ASSERT_TRUE(file->Add(record));
  file.reset();
  // The header is as long as an entry, here 2 + 1 + 5 + 4 + 1 = 13 bytes, so the first entry
  // starts at 13. The length is given explicitly because the literal contains zero bytes.
  EXPECT_EQ(ReadFile(dir / "Sub.ndx").substr(13), std::string("\x50\xC3\x05" "AB   " "\0\0\0\0\0", 13));
}

TEST_F(IndexedFileTest, EmptyDataFileDropsAStaleIndex) {
  WriteFile(dir / "Gestiuni.dat", "");
  // The entry points to record 0, which an empty data file doesn't have. Here that is no damage to
  // report: the index is replaced by a bare header without a box.
  WriteFile(dir / "Gestiuni.ndx", Header(0, 0) + Entry(1, 0));
  auto file = Open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ActiveCount(), 0);
  EXPECT_EQ(Index(), Header(0, 1));
  file.reset();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IndexedFileTest, DataFileWithAPartialRecordIsLeftAlone) {
  // 251 + 49 = 300 bytes, one whole record and a piece. Opening gives a null register and neither
  // trims the data nor creates an index, so nothing is lost by the attempt.
  const std::string data = Warehouse(1, "A") + std::string(49, 'x');
  WriteFile(dir / "Gestiuni.dat", data);
  ui.Answer(cmOK);
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Eroare la deschiderea fisierului Gestiuni...\r"
            "Fisierul are 300 octeti, nu un numar intreg de inregistrari de 251.");
  EXPECT_EQ(Data(), data);
  EXPECT_FALSE(IndexExists());
}

TEST_F(IndexedFileTest, DescriptionsThatCannotBeReadEndTheProgram) {
  // Each call runs in a child process that has to end with code 1. In the third the description
  // adds up to 2 + 250 = 252 bytes for a record of 251. The children share the current directory,
  // so a file created by one would be seen by the check after them.
  EXPECT_EXIT(brolaj::OpenIndexedFile("X.dat", "X.ndx", 10, "w/k", "1"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(brolaj::OpenIndexedFile("X.dat", "X.ndx", 0, "w", "1"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(brolaj::OpenIndexedFile("X.dat", "X.ndx", 251, "w/x250", "1"), ::testing::ExitedWithCode(1), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "X.dat")) << "stopped before touching a file";
}

// A user interface that notes the front window of the desktop at every box.
class WindowWatchingInterface : public testing_support::ScriptedUserInterface {
 public:
  uint16_t ShowMessage(const std::string& text, uint16_t flags) override {
    // Anything in front that isn't a progress window, or no window at all, makes the cast null and
    // is noted as an empty title. The desktop must exist, so this interface can be used only after
    // the application's Init.
    auto* window = dynamic_cast<brolaj::ProgressWindow*>(tv::TProgram::deskTop->First());
    // Noted before the box is passed on, so that frontTitles[i] belongs to messages()[i].
    frontTitles.push_back(window ? window->title : "");
    return ScriptedUserInterface::ShowMessage(text, flags);
  }
  std::vector<std::string> frontTitles;
};

TEST_F(IndexedFileTest, IndexIsBuiltUnderAProgressWindow) {
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  screen.Wait(1000);  // no key while the index is built
  WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // Only the temporary file for the new index is refused. Gestiuni.ndx itself can still be
  // created, which is why a header with the in-use mark remains on disk after the build fails.
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kDiskFull, .pathPart = "Gestiuni.ndx.~"});
  dos::ScopedFileSystem use(faults);
  WindowWatchingInterface watcher;
  watcher.Answer(cmOK).Answer(cmOK).Answer(cmOK);
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(watcher.messages().size(), 3u);
  // One failure is reported at three levels, each with its own box: the stream, the index being
  // built and the register being opened. The first comes while the build window is in front, the
  // last after it has closed.
  EXPECT_EQ(watcher.messages()[0].text, "Eroare la BUFSTREAM...in Gestiuni.dat");
  EXPECT_EQ(watcher.frontTitles[0], "Indexez fisierul Gestiuni.dat...");
  EXPECT_EQ(watcher.messages()[1].text, "Nu pot scrie indexul Gestiuni.ndx...");
  EXPECT_EQ(watcher.messages()[2].text, "Eroare la deschiderea fisierului Gestiuni...");
  EXPECT_EQ(watcher.frontTitles[2], "") << "the window is gone once the build ended";
  EXPECT_EQ(Index(), Header(0, 1)) << "an index that could not be built stays marked";
}

// Failures of the disk. The register is then reported and left failed: closing it merges and
// compacts nothing and keeps the in-use mark, so the next opening rebuilds the index.
class IndexedFileFaultTest : public IndexedFileTest {
 protected:
  IndexedFileFaultTest() : faults(dos::PosixFileSystem::Instance()) {
    WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + std::string(251, '\0') + Warehouse(2, "B"));
    WriteFile(dir / "Gestiuni.ndx", Header(0, 0) + Entry(1, 0) + Entry(2, 2));
  }
  dos::FaultFileSystem faults;
};

TEST_F(IndexedFileFaultTest, RecordThatCannotBeWrittenOrReadLeavesTheRegisterFailedAndMarked) {
  dos::ScopedFileSystem use(faults);
  auto file = Open();
  // Injected after opening, so that the opening succeeds and the fault hits the write made by Add.
  faults.Inject({.operation = dos::Operation::kWrite, .error = dos::kDiskFull, .pathPart = "Gestiuni.dat"});
  ui.Answer(cmOK);
  EXPECT_FALSE(file->Add(Warehouse(3, "C")));
  EXPECT_EQ(ui.messages().back().text, "Eroare la adaugare in fisierul Gestiuni.dat...");
  EXPECT_TRUE(file->Failed());
  EXPECT_FALSE(file->Find(Warehouse(1))) << "nothing more is done with a failed register";
  file.reset();
  EXPECT_EQ(Index(), Header(0, 1) + Entry(1, 0) + Entry(2, 2)) << "not merged, not compacted, still marked";
  EXPECT_EQ(Data().size(), 3u * 251);

  ui.Answer(cmOK);
  file = Open();
  EXPECT_TRUE(ui.messages().back().text.starts_with("\x03Index corupt !"));
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault, .pathPart = "Gestiuni.dat"});
  // Find succeeds despite the waiting read fault because it needs only the index; the fault
  // strikes when ReadCurrent turns to the data file.
  ASSERT_TRUE(file->Find(Warehouse(2)));
  ui.Answer(cmOK);
  EXPECT_EQ(file->ReadCurrent(), std::nullopt);
  EXPECT_EQ(ui.messages().back().text, "Eroare la citire din fisierul Gestiuni.dat...");
  file.reset();
  EXPECT_EQ(Index().substr(0, 10), Header(0, 1));
  EXPECT_EQ(Data().size(), 3u * 251) << "the empty slot stays until a clean close";
}

TEST_F(IndexedFileFaultTest, MergeThatCannotReplaceTheIndexKeepsTheOldOneMarked) {
  dos::ScopedFileSystem use(faults);
  // Replaces the fixture's files with ones that have no empty slot, so that the outcome depends on
  // the merge alone.
  WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
  WriteFile(dir / "Gestiuni.ndx", Header(0, 0) + Entry(1, 0) + Entry(2, 1));
  auto file = Open();
  ASSERT_TRUE(file->Add(Warehouse(3, "C")));
  // The merged index is built beside the old one and put in place by a rename. When the rename is
  // refused the temporary file is removed and the old index stays, without the key for code 3,
  // whose record is already in the data file.
  faults.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "Gestiuni.ndx"});
  file.reset();
  EXPECT_EQ(ui.beeps(), 8);
  EXPECT_EQ(Index(), Header(0, 1) + Entry(1, 0) + Entry(2, 1)) << "the old index, whole and still marked";
  EXPECT_EQ(Files(), (std::vector<std::string>{"Gestiuni.dat", "Gestiuni.ndx"}));

  ui.Answer(cmOK);
  file = Open();
  EXPECT_EQ(NameOf(*file, 3), "C") << "the rebuilt index has the record added before";
  file.reset();
}

TEST_F(IndexedFileFaultTest, MergeThatRunsOutOfDiskKeepsTheOldIndex) {
  dos::ScopedFileSystem use(faults);
  auto file = Open();
  ASSERT_TRUE(file->Add(Warehouse(3, "C")));
  // The merged index needs 40 bytes, a header and three entries, so 15 bytes run out in the middle
  // of the first entry.
  faults.SetSpaceLeft(15);
  ui.Answer(cmOK);
  file.reset();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Eroare la BUFSTREAM...")) << ui.messages()[0].text;
  EXPECT_EQ(Index(), Header(0, 1) + Entry(1, 0) + Entry(2, 2));
  EXPECT_EQ(Data().size(), 4u * 251) << "no compaction after a failed merge";
  EXPECT_EQ(Files(), (std::vector<std::string>{"Gestiuni.dat", "Gestiuni.ndx"}));
}

TEST_F(IndexedFileFaultTest, IndexThatCannotBeReopenedAfterAMergeFailsTheRegister) {
  dos::ScopedFileSystem use(faults);
  auto file = Open();
  ASSERT_TRUE(file->Add(Warehouse(3, "C")));
  // The merge itself succeeds here and the fault hits the opening that follows it. The index is
  // complete, yet its mark is never cleared, so the next opening won't rely on it.
  faults.Inject({.operation = dos::Operation::kOpen, .error = dos::kSharingViolation, .pathPart = "Gestiuni.ndx"});
  ui.Answer(cmOK);
  file.reset();
  EXPECT_EQ(ui.messages().back().text, "Eroare la deschidere fisier Gestiuni.ndx...");
  EXPECT_EQ(Index(), Header(0, 1) + Entry(1, 0) + Entry(2, 2) + Entry(3, 3)) << "merged, but still marked";
  EXPECT_EQ(Data().size(), 4u * 251) << "not compacted";
}

TEST_F(IndexedFileFaultTest, CompactionReplacesTheDataFileInOneStep) {
  dos::ScopedFileSystem use(faults);
  auto file = Open();
  // By the time this rename is tried the index has already been deleted. That order matters:
  // compaction would move code 2 from record 2 to record 1, and an old index left beside the new
  // data would point to wrong records.
  faults.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied, .pathPart = "Gestiuni.dat"});
  ui.Answer(cmOK);
  file.reset();
  EXPECT_EQ(ui.messages().back().text, "Nu pot rezolva stergerile...\rProgram intrerupt.3..");
  EXPECT_EQ(Data(), Warehouse(1, "A") + std::string(251, '\0') + Warehouse(2, "B")) << "the data file as it was";
  EXPECT_FALSE(IndexExists()) << "the index went first: the next opening builds it";
  EXPECT_EQ(Files(), std::vector<std::string>{"Gestiuni.dat"});

  file = Open();
  EXPECT_EQ(NameOf(*file, 2), "B");
  file.reset();
  // The injected fault was used up by the first close, so this one can finish the compaction that
  // failed before.
  EXPECT_EQ(Data(), Warehouse(1, "A") + Warehouse(2, "B"));
}

TEST_F(IndexedFileFaultTest, CompactionThatCannotCopyLeavesBothFiles) {
  dos::ScopedFileSystem use(faults);
  auto file = Open();
  // The copy fails before the index is touched, so unlike a refused rename this leaves a closed,
  // valid index beside the unchanged data, and only the empty slot remains to be dealt with.
  faults.Inject({.operation = dos::Operation::kWrite, .error = dos::kDiskFull, .pathPart = "Gestiuni.dat.~"});
  ui.Answer(cmOK);
  file.reset();
  EXPECT_EQ(ui.messages().back().text, "Nu pot rezolva stergerile...\rProgram intrerupt.3..");
  EXPECT_EQ(Data(), Warehouse(1, "A") + std::string(251, '\0') + Warehouse(2, "B"));
  EXPECT_EQ(Index(), Header(0, 0) + Entry(1, 0) + Entry(2, 2)) << "closed properly, records unchanged";
  EXPECT_EQ(Files(), (std::vector<std::string>{"Gestiuni.dat", "Gestiuni.ndx"}));
}

// A station that only reads the register while another holds its index open.
TEST_F(IndexedFileTest, ReaderFindsRecordsInTheDataFileWhileTheIndexIsInUse) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(3, "old") + std::string(251, '\0') + Warehouse(3, "new") + Warehouse(1, "A"));
  EXPECT_FALSE(brolaj::RegisterIndexInUse(brolaj::kWarehouses)) << "no index yet";
  auto other = Open();
  // The record goes straight into the data file while its key waits in memory. A reader relying on
  // the index would miss code 9, so the search below goes through the data file.
  ASSERT_TRUE(other->Add(Warehouse(9, "added")));
  const std::string held = Index();
  EXPECT_TRUE(brolaj::RegisterIndexInUse(brolaj::kWarehouses));
  // Two records have code 3 and the one with the lower record number is returned, the same choice
  // that Find makes through the index.
  EXPECT_EQ(brolaj::FindInRegisterData(brolaj::kWarehouses, Warehouse(3)), Warehouse(3, "old"));
  EXPECT_EQ(brolaj::FindInRegisterData(brolaj::kWarehouses, Warehouse(9)), Warehouse(9, "added"));
  // The key of code 0 equals the zero bytes of the empty slot at record 1, so a search that didn't
  // skip such slots would report a match.
  EXPECT_EQ(brolaj::FindInRegisterData(brolaj::kWarehouses, Warehouse(0)), std::nullopt) << "empty slots are no records";
  EXPECT_EQ(brolaj::FindInRegisterData(brolaj::kWarehouses, Warehouse(2)), std::nullopt);
  EXPECT_EQ(Index(), held) << "the index is left alone";
  other.reset();
  // The clean close removes the empty slot and drops the index with it, so again there is no index
  // that could be in use.
  EXPECT_FALSE(brolaj::RegisterIndexInUse(brolaj::kWarehouses));
}

TEST(RegisterNames, KindsNameTheSuitesRegisters) {
  EXPECT_EQ(brolaj::RegisterBase(1), "Gestiuni");
  EXPECT_EQ(brolaj::RegisterBase(2), "Lucrari");
  EXPECT_EQ(brolaj::RegisterBase(3), "AvDecont");
  EXPECT_EQ(brolaj::RegisterBase(4), "Furn");
  // Kind 0 gives the same name as kind 4, not an empty one.
  EXPECT_EQ(brolaj::RegisterBase(0), "Furn");
}

}  // namespace

// The session settings: "ScrSaver.dat" and "GestCure.dat" written byte for byte and read back
// whatever their size, and the current warehouse settled from the register "Gestiuni": made
// with warehouse 1 in a new firm directory, named from the code kept, falling back to
// warehouse 1, and read without touching the files while another station holds the index.
#include "data/session_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/current_warehouse.h"
#include "data/working_period.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Builds file contents from numbers, so that zero bytes and values above 127 can be written
// plainly. Each value keeps only its low eight bits.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// A register record by hand: the code low byte first, the name's length byte and text, zeros.
std::string Warehouse(int code, const std::string& name) {
  // Code 258 gives the bytes 2 and 1. The code and the length take 3 of the 251 bytes, so a name
  // has room for 248 characters; the resize would cut a longer one.
  std::string record = Bytes({code & 0xFF, code >> 8, int(name.size())}) + name;
  record.resize(251, '\0');
  return record;
}
// An index entry: id 50000, key length 2, the code high byte first, the record number, the
// deleted flag; the header is the entry of code 0.
std::string Entry(int code, int recNo, int deleted = 0) {
  // 50000 is 0xC350, stored low byte first, while the code goes high byte first so that comparing
  // bytes sorts by code. Record numbers count from 0, and only their low byte is filled in, which
  // limits this helper to 255. An entry is 10 bytes long.
  return Bytes({0x50, 0xC3, 2, code >> 8, code & 0xFF, recNo, 0, 0, 0, deleted});
}

// The settings under test are globals of the process, so they are put back on both sides of each
// test. The files need no such care, as each test works in its own temporary directory.
class SessionSettingsTest : public ::testing::Test {
 protected:
  SessionSettingsTest() : cd(dir.path()) { Reset(); }
  ~SessionSettingsTest() override { Reset(); }
  // Also called inside the tests, where it stands for a new start: whatever a load then leaves in
  // the globals came from the files or from these defaults.
  static void Reset() {
    brolaj::ScreenSaverDelay = brolaj::kScreenSaverOff;
    brolaj::SetClipboardText("");
    brolaj::CurrentWarehouseCode = 1;
    brolaj::CurrentWarehouse = "DEPOZIT CENTRAL";
  }
  std::string File(const std::string& name) const { return ReadFile(dir / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

// The delay takes four bytes, low byte first: -60 is 0xFFFFFFC4. A length byte and 255 bytes of
// text follow, zero-filled, which makes 260 in all. The old file has 300 bytes, so a write over it
// without truncation would leave 40 of them behind.
TEST_F(SessionSettingsTest, SavedFilesHoldTheDelayTheClipboardAndTheWarehouseCode) {
  brolaj::ScreenSaverDelay = -60;
  brolaj::SetClipboardText("12,50");
  brolaj::CurrentWarehouseCode = 258;
  WriteFile(dir / "ScrSaver.dat", std::string(300, 'x'));
  brolaj::SaveSessionSettings();
  EXPECT_EQ(File("ScrSaver.dat"), Bytes({0xC4, 0xFF, 0xFF, 0xFF, 5}) + "12,50" + std::string(250, '\0'))
      << "created anew: nothing of the old file is left";
  EXPECT_EQ(File("GestCure.dat"), Bytes({0x02, 0x01}));

  Reset();
  // A text of 255 characters is the most the length byte can tell, and it leaves no room for
  // zeros. The saver-off delay is 0x7FFFF1C0, again low byte first.
  brolaj::SetClipboardText(std::string(255, '\xDB'));
  brolaj::SaveSessionSettings();
  EXPECT_EQ(File("ScrSaver.dat"), Bytes({0xC0, 0xF1, 0xFF, 0x7F, 255}) + std::string(255, '\xDB')) << "saver off";
  EXPECT_EQ(File("GestCure.dat"), Bytes({1, 0}));
  EXPECT_TRUE(ui.messages().empty());
}

// The fault strikes when the file is created, before anything in it is replaced, so the old
// contents survive.
TEST_F(SessionSettingsTest, FileThatCannotBeWrittenIsSkippedWithoutAMessage) {
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kDiskFull, .pathPart = "ScrSaver.dat"});
  dos::ScopedFileSystem use(faults);
  WriteFile(dir / "ScrSaver.dat", "old");
  brolaj::SaveSessionSettings();
  EXPECT_EQ(File("ScrSaver.dat"), "old");
  EXPECT_EQ(File("GestCure.dat"), Bytes({1, 0})) << "the other file is still written";
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.beeps(), 0);
}

// The file is used as far as it goes. Fewer than four bytes give a delay of 0, not the saver-off
// value set by Reset, and without a length byte the clipboard is left alone. A length byte of 0
// does empty it, and a length of 200 with three bytes behind it gives those three. The delay bytes
// 1, 1, 0, 0 make 1 + 256 = 257.
TEST_F(SessionSettingsTest, ScreenSaverFileOfAnySizeGivesWhatItHolds) {
  struct Case {
    const char* what;
    std::string file;
    int32_t delay;
    std::string clipboard;
  } cases[] = {
      {"empty: the delay cannot be read", "", 0, "kept"},
      {"part of the delay", Bytes({120, 0, 0}), 0, "kept"},
      {"the delay alone", Bytes({120, 0, 0, 0}), 120, "kept"},
      {"a negative delay and an empty clipboard", Bytes({0xC4, 0xFF, 0xFF, 0xFF, 0}), -60, ""},
      {"a length past the end of the file", Bytes({1, 1, 0, 0, 200}) + "abc", 257, "abc"},
      {"the whole file", Bytes({0xC0, 0xF1, 0xFF, 0x7F, 3}) + "9,5" + std::string(252, '#'), brolaj::kScreenSaverOff,
       "9,5"},
      {"bytes after the 260 are not read", Bytes({5, 0, 0, 0, 255}) + std::string(255, 'c') + "more", 5,
       std::string(255, 'c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    brolaj::SetClipboardText("kept");
    WriteFile(dir / "ScrSaver.dat", c.file);
    brolaj::LoadSessionSettings(nullptr);
    EXPECT_EQ(brolaj::ScreenSaverDelay, c.delay);
    EXPECT_EQ(brolaj::ClipboardText(), c.clipboard);
  }
  EXPECT_TRUE(ui.messages().empty());
}

// The name starts after two bytes of code and one of length, so 3 + 15 = 18 bytes are used and the
// rest of the 251 are zeros. In the index, warehouse 1 points to record 0.
TEST_F(SessionSettingsTest, NewFirmDirectoryGetsTheRegisterWithTheCentralWarehouse) {
  brolaj::LoadSessionSettings(nullptr);
  EXPECT_EQ(File("Gestiuni.dat"), Bytes({1, 0, 15}) + "DEPOZIT CENTRAL" + std::string(251 - 18, '\0'));
  EXPECT_EQ(File("Gestiuni.ndx"), Entry(0, 0) + Entry(1, 0)) << "the header, closed, and warehouse 1";
  EXPECT_EQ(brolaj::CurrentWarehouseCode, 1);
  EXPECT_EQ(brolaj::CurrentWarehouse, "DEPOZIT CENTRAL");
  EXPECT_EQ(brolaj::ScreenSaverDelay, brolaj::kScreenSaverOff) << "no ScrSaver.dat";
  EXPECT_FALSE(Exists("ScrSaver.dat"));
  EXPECT_FALSE(Exists("GestCure.dat")) << "written at exit only";
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SessionSettingsTest, KeptCodeNamesTheCurrentWarehouse) {
  const std::string register_ = Warehouse(1, "CENTRALA") + Warehouse(2, "MAGAZIN 2") +
                                Warehouse(3, std::string(60, 'N')) + Warehouse(4, "X") + Warehouse(5, "-");
  // 248 letters fill the record exactly, so the length of 255 set below points 7 bytes beyond its
  // end.
  std::string longLength = Warehouse(4, std::string(248, 'L'));
  longLength[2] = char(255);  // a length past the record's end
  // A code that is missing from the register is kept and shown in the name, while code 0 and the
  // name "-" change the code itself to 1. Those two give "DEPOZIT CENTRAL" and not the register's
  // own "CENTRALA"; the one-byte file does give "CENTRALA", because code 1 is then looked up like
  // any other.
  struct Case {
    const char* what;
    std::string gestCure;
    uint16_t code;
    std::string name;
  } cases[] = {
      {"a code of the register", Bytes({2, 0}), 2, "MAGAZIN 2"},
      {"code 0 falls back to warehouse 1", Bytes({0, 0}), 1, "DEPOZIT CENTRAL"},
      {"a code the register lacks", Bytes({7, 0}), 7, "-cod sters:7"},
      {"a code of two bytes", Bytes({0x02, 0x01}), 258, "-cod sters:258"},
      {"a long name is cut to 50", Bytes({3, 0}), 3, std::string(50, 'N')},
      {"a warehouse named \"-\" counts as none", Bytes({5, 0}), 1, "DEPOZIT CENTRAL"},
      {"a file of one byte keeps the code", Bytes({2}), 1, "CENTRALA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    WriteFile(dir / "Gestiuni.dat", register_);
    // Without an index the load has to build one from the data file just written.
    std::filesystem::remove(dir / "Gestiuni.ndx");
    WriteFile(dir / "GestCure.dat", c.gestCure);
    brolaj::LoadSessionSettings(nullptr);
    EXPECT_EQ(brolaj::CurrentWarehouseCode, c.code);
    EXPECT_EQ(brolaj::CurrentWarehouse, c.name);
    EXPECT_EQ(File("Gestiuni.dat"), register_) << "warehouse 1 is there: nothing is added";
  }

  // This register has no warehouse 1, so the load adds one behind the two records, though the
  // current code is 4. The old index describes the five earlier records and has to go first.
  WriteFile(dir / "Gestiuni.dat", Warehouse(6, "DEPOZIT 6") + longLength);
  std::filesystem::remove(dir / "Gestiuni.ndx");
  WriteFile(dir / "GestCure.dat", Bytes({4, 0}));
  brolaj::LoadSessionSettings(nullptr);
  EXPECT_EQ(brolaj::CurrentWarehouse, std::string(50, 'L')) << "a length past the record reads what it holds";
  EXPECT_EQ(File("Gestiuni.dat"), Warehouse(6, "DEPOZIT 6") + longLength + Warehouse(1, "DEPOZIT CENTRAL"))
      << "warehouse 1 added at the end";
  EXPECT_TRUE(ui.messages().empty());
}

// The directory has no Gestiuni.dat, so opening the register means creating it, and that is what
// fails. Code 9 has been kept in GestCure.dat, but without a register the code ends as 1.
TEST_F(SessionSettingsTest, RegisterThatCannotBeOpenedKeepsWarehouse1) {
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kAccessDenied, .pathPart = "Gestiuni.dat"});
  dos::ScopedFileSystem use(faults);
  WriteFile(dir / "GestCure.dat", Bytes({9, 0}));
  brolaj::CurrentWarehouse = "ALTA";
  ui.Answer(brolaj::cmOK);
  brolaj::LoadSessionSettings(nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Eroare la deschiderea fisierului Gestiuni..."))
      << ui.messages()[0].text;
  EXPECT_EQ(brolaj::CurrentWarehouseCode, 1);
  EXPECT_EQ(brolaj::CurrentWarehouse, "ALTA") << "the name stays as it was";
}

// The first load runs without faults: it builds the index and shows that code 2 is found. Only
// then is reading made to fail, so the second load opens a good register and stops at the record.
TEST_F(SessionSettingsTest, RecordThatCannotBeReadKeepsWarehouse1AndTheIndexForARebuild) {
  WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "B"));
  WriteFile(dir / "GestCure.dat", Bytes({2, 0}));
  brolaj::LoadSessionSettings(nullptr);
  ASSERT_EQ(brolaj::CurrentWarehouse, "B");
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault, .pathPart = "Gestiuni.dat"});
  dos::ScopedFileSystem use(faults);
  brolaj::CurrentWarehouse = "ALTA";
  ui.Answer(brolaj::cmOK);
  brolaj::LoadSessionSettings(nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Eroare la citire din fisierul Gestiuni.dat...");
  EXPECT_EQ(brolaj::CurrentWarehouseCode, 1);
  EXPECT_EQ(brolaj::CurrentWarehouse, "ALTA");
  // The last byte of the header stays 1, where a normal close leaves 0 as in the new firm
  // directory.
  EXPECT_EQ(File("Gestiuni.ndx"), Entry(0, 0, 1) + Entry(1, 0) + Entry(2, 1)) << "still marked in use";
}

TEST_F(SessionSettingsTest, IndexHeldByAnotherStationIsLeftAloneAndTheDataFileRead) {
  // Warehouse 1 is left out on purpose: a load that was free to write would add it, so unchanged
  // data shows that the register was only read.
  const std::string data = Warehouse(2, "MAGAZIN 2") + Warehouse(3, "DEPOZIT 3");
  const std::string held = Entry(0, 0, 1) + Entry(2, 0) + Entry(3, 1);  // the in-use mark
  WriteFile(dir / "Gestiuni.dat", data);
  WriteFile(dir / "Gestiuni.ndx", held);
  // Code 3 is found in the second record of the data file. Code 8 is in neither record and gets
  // the same substitute name as with an index of its own.
  for (const auto& [code, name] : {std::pair<int, std::string>{3, "DEPOZIT 3"}, {8, "-cod sters:8"}}) {
    WriteFile(dir / "GestCure.dat", Bytes({code, 0}));
    brolaj::LoadSessionSettings(nullptr);
    EXPECT_EQ(brolaj::CurrentWarehouseCode, code);
    EXPECT_EQ(brolaj::CurrentWarehouse, name);
  }
  EXPECT_EQ(File("Gestiuni.ndx"), held) << "no rebuild under the other station";
  EXPECT_EQ(File("Gestiuni.dat"), data) << "nothing added while the register is held";
  EXPECT_TRUE(ui.messages().empty()) << "no \"Index corupt !\"";
}

}  // namespace

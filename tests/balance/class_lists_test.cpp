// "Sintetic.dat": the lists a file of fewer lines leaves alone, lines cut at 255 characters
// (and said so), a file with NUL bytes taken for nothing, and the 7 lines written back,
// with the old file kept and a bell when the write fails.
#include "balance/class_lists.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using brolaj::ClassAnalyticList;
using brolaj::ClassListsRead;
using brolaj::kInitialClassLists;

// Gives each test its own directory to read and write in, and the global ClassAnalyticList at its
// initial values. Members are built in declaration order, so dir exists when cd takes its path,
// and they are destroyed in reverse, so cd ends before dir.
class ClassListsTest : public ::testing::Test {
 protected:
  ClassListsTest() : cd(dir.path()) { ClassAnalyticList = kInitialClassLists; }
  // The list is a global that outlives the fixture: without this reset, a "401" set here would
  // reach tests outside the fixture.
  ~ClassListsTest() override { ClassAnalyticList = kInitialClassLists; }
  void Write(const std::string& bytes) { testing_support::WriteFile(dir / "Sintetic.dat", bytes); }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(ClassListsTest, InitialListsShowAnalyticsOf101And428ButNot401) {
  EXPECT_NE(ClassAnalyticList[0].find("101"), std::string::npos);
  EXPECT_NE(ClassAnalyticList[3].find("428"), std::string::npos);
  EXPECT_EQ(ClassAnalyticList[3].find("401"), std::string::npos);
  // Nothing has written Sintetic.dat in this directory yet, so the load reports kMissing and must
  // leave the lists alone.
  const auto read = brolaj::LoadClassLists();
  EXPECT_EQ(read.status, ClassListsRead::Status::kMissing);
  EXPECT_EQ(ClassAnalyticList, kInitialClassLists);
}

TEST_F(ClassListsTest, EachLineSetsItsClassAndClassesWithoutALineKeepTheirs) {
  const std::string long300(300, '7');
  const struct {
    const char* what;
    std::string bytes;
    int lines;
    // Class numbers counted from 1, while lists is indexed from 0: a cut second line gives {2}
    // here and its 255 characters in lists[1].
    std::vector<int> cut;
    std::array<std::string, 7> lists;
  } cases[] = {
      {"three lines, CR LF", "1\r\n2\r\n3\r\n", 3, {},
       {"1", "2", "3", kInitialClassLists[3], kInitialClassLists[4], kInitialClassLists[5], kInitialClassLists[6]}},
      {"LF alone, last line without its end", "a\nb", 2, {},
       {"a", "b", kInitialClassLists[2], kInitialClassLists[3], kInitialClassLists[4], kInitialClassLists[5],
        kInitialClassLists[6]}},
      {"an empty line empties its class", "1\r\n\r\n", 2, {},
       {"1", "", kInitialClassLists[2], kInitialClassLists[3], kInitialClassLists[4], kInitialClassLists[5],
        kInitialClassLists[6]}},
      {"a line of 300 characters", "1\r\n" + long300 + "\r\n3\r\n", 3, {2},
       {"1", std::string(255, '7'), "3", kInitialClassLists[3], kInitialClassLists[4], kInitialClassLists[5],
        kInitialClassLists[6]}},
      {"10 000 characters and no line end", std::string(10000, '5'), 1, {1},
       {std::string(255, '5'), kInitialClassLists[1], kInitialClassLists[2], kInitialClassLists[3],
        kInitialClassLists[4], kInitialClassLists[5], kInitialClassLists[6]}},
      {"nine lines: two are not read", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", 7, {}, {"1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const auto& c : cases) {
    // A class without a line keeps what it held, so each row must start afresh: otherwise the "3"
    // of the first row would still be in class 3 when the two-line row expects the initial list.
    ClassAnalyticList = kInitialClassLists;
    Write(c.bytes);
    const auto read = brolaj::LoadClassLists();
    EXPECT_EQ(read.status, ClassListsRead::Status::kRead) << c.what;
    EXPECT_EQ(read.lines, c.lines) << c.what;
    EXPECT_EQ(read.cutClasses, c.cut) << c.what;
    EXPECT_EQ(ClassAnalyticList, c.lists) << c.what;
  }
}

TEST_F(ClassListsTest, AFileWithNulBytesChangesNothing) {
  // The length is given because the constructor from a plain literal would stop at the first NUL
  // and write a good one-line file: 5 bytes of "401\r\n", 3 NULs and 2 of line end make 10.
  Write(std::string("401\r\n\0\0\0\r\n", 10));
  EXPECT_EQ(brolaj::LoadClassLists().status, ClassListsRead::Status::kNotText);
  // Even the readable "401" before the NULs must not reach class 1.
  EXPECT_EQ(ClassAnalyticList, kInitialClassLists);
}

TEST_F(ClassListsTest, SaveWritesSevenLinesWith401Fourth) {
  ClassAnalyticList[3] = "401";
  ASSERT_EQ(brolaj::SaveClassLists(), dos::kOk);
  EXPECT_EQ(testing_support::ReadFile(dir / "Sintetic.dat"),
            "101.104.106.151.162.168\r\n211.212.267.280.281\r\n301\r\n401\r\n"
            "508.511.512.518.519.531.532.541\r\n601.645.671.672.681.686.687\r\n771.772.781.786.787\r\n");
  // Puts the initial list back so that the "401" checked below can only come from the file.
  ClassAnalyticList = kInitialClassLists;
  brolaj::LoadClassLists();
  EXPECT_EQ(ClassAnalyticList[3], "401");
}

TEST_F(ClassListsTest, FailedSaveKeepsTheOldFileAndRings) {
  Write("old\r\n");
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // Ten bytes cannot hold even the first line, which takes 25 with its CR LF, so the save fails
  // partway. The old file is written before the faults are in use, so this limit does not touch
  // it.
  faults.SetSpaceLeft(10);
  dos::ScopedFileSystem use(faults);
  EXPECT_EQ(brolaj::SaveClassLists(), dos::kDiskFull);
  EXPECT_EQ(ui.beeps(), 1);
  EXPECT_EQ(testing_support::ReadFile(dir / "Sintetic.dat"), "old\r\n");
}

}  // namespace

// The start-up warnings: disk space under 10,000,000 bytes or not known, free memory under
// 1 MiB (in bytes, as the figure is), each shown once with flags 0x0402, none otherwise.
#include "app/resource_warnings.h"

#include "shell_fixture.h"
#include "ui/message_box.h"

namespace {

using shell_test::SizedDisk;
using testing_support::ScriptedUserInterface;

// The last \x03 and "Cam" stand in separate literals because C and a are hex digits: joined, they
// would be read as part of the escape. In Turbo Vision text a line that starts with \x03 is
// centred.
const std::string kDiskWarning =
    "Atentie !\r\x03Sistem s\x86rac \x8Cn resurse...\r\x03"
    "Cam putin SPATIU LIBER PE DISK.\r\x03S-AR PUTEA SA AI SURPRIZE...";

// The disk stands exactly at its limit, so the single message must come from the memory.
TEST(WarnAboutResources, MemoryUnderOneMiBIsShownInBytes) {
  ScriptedUserInterface ui;
  SizedDisk disk(brolaj::kLowDiskSpace);
  dos::ScopedFileSystem use(disk);
  ui.Answer(brolaj::cmOK);
  brolaj::WarnAboutResources(900000);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Atentie ! Memorie:900000 Bytes\r\x03Sistem s\x86rac \x8Cn resurse...\r\x03"
            "Minim memorie calculator : 4MB RAM\r\x03S-AR PUTEA SA AI SURPRIZE...");
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
}

// Both limits are exclusive: exactly 10,000,000 and 1,048,576 bytes are enough. A memory figure of
// 0 means not known and is not treated as low.
TEST(WarnAboutResources, EnoughOfBothOrUnknownMemoryShowsNothing) {
  ScriptedUserInterface ui;
  SizedDisk disk(10'000'000);
  dos::ScopedFileSystem use(disk);
  brolaj::WarnAboutResources(1'048'576);
  brolaj::WarnAboutResources(0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(WarnAboutResources, DiskUnderTenMillionBytesOrUnknown) {
  ScriptedUserInterface ui;
  {
    SizedDisk disk(9'999'999);
    dos::ScopedFileSystem use(disk);
    ui.Answer(brolaj::cmOK);
    brolaj::WarnAboutResources(8'388'608);
  }
  {
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    // The free-space query fails, and that gives the same text as a disk that is too full. With
    // 1000 bytes of memory the second call shows two boxes, hence two answers and three messages
    // in all.
    faults.Inject({.operation = dos::Operation::kFreeSpace, .error = dos::kGeneralFailure});
    dos::ScopedFileSystem use(faults);
    ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
    brolaj::WarnAboutResources(1000);
  }
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0].text, kDiskWarning);
  EXPECT_EQ(ui.messages()[0].flags, 0x0402);
  EXPECT_EQ(ui.messages()[1].text, kDiskWarning);  // the disk first, then the memory
  EXPECT_EQ(ui.messages()[2].text.substr(0, 30), "Atentie ! Memorie:1000 Bytes\r\x03");
}

class ResourceWarningsAtStart : public shell_test::ShellTest {};

TEST_F(ResourceWarningsAtStart, LowMemoryIsReportedAndTheStartGoesOn) {
  // The figure and the answer must be set before Start, since the warning is shown while Start
  // runs.
  shell_test::fakeMemory = 900000;
  ui.Answer(brolaj::cmOK);
  Start();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.substr(0, 30), "Atentie ! Memorie:900000 Bytes");
  screen.Key(tv::kbAltX);
  RunAndFinish();
}

}  // namespace

// The shared print queue of one station on a recording printer: a print run written into a
// job file and queued (the record's bytes by hand), the job printed in background steps of
// LinesPerTick lines with the reset code only at its start, finished (job file, record and
// Busy.dat gone) or saved on quit and resumed after its printed lines; the claim on the
// printer; hostile or damaged records that must not reach any file outside "Print.mng"; and
// the errors that switch the queue off.
#include "print/print_queue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "print/print_run.h"
#include "print/printer_codes.h"
#include "print/queue_lock.h"
#include "print/queue_record.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "platform/pc/cups_port.h"
#include "support/private_cups.h"
#include "support/recording_printer.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The line the queue sends before a job's first line: ESC @ (the ESC/P initialise command) and a
// line end, 4 bytes. A print run also writes it as the first line of its own job file, so such a
// job prints it twice, while a job made by Queue() below gets it once.
const std::string kReset = "\x1B\x40\r\n";

std::string Lines(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += "line " + std::to_string(n) + "\r\n";
  return text;
}

// One station in a temporary directory. The queue keeps its state in globals, so the constructor
// puts them at known values and the destructor puts them back. The tests drive the queue by
// calling QueueTick themselves, so each background step happens at a known point.
class PrintQueueTest : public ::testing::Test {
 protected:
  PrintQueueTest() : cd(dir.path()) {
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    // Records and messages carry DOS paths while the checks use host paths. The closing backslash
    // belongs to the root, because JobPath appends "Print.mng\\" directly.
    root = *dos::DiskPathToDos(dir.path().string()) + "\\";
    brolaj::SuiteRoot = root;
    brolaj::FirmIdentity.FirmName = "Firma Test SRL";
    brolaj::PrintQueueOn = true;
    brolaj::QueuePaused = false;
    // An interval of 1 looks at the queue when SecondsCounter mod 2 is 0, so 0 means mod 1, and
    // every tick looks whatever the counter holds.
    brolaj::CheckInterval = 0;
    brolaj::LinesPerTick = 33;
    brolaj::SecondsCounter = 0;
  }
  ~PrintQueueTest() override {
    // A test may end with a job still open, as the one on another station's claim does. It is
    // forgotten here in the body, while the directory and the printer, which are members, still
    // exist.
    brolaj::ForgetOpenJob();
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::SuiteRoot = savedRoot;
    brolaj::FirmIdentity = savedFirm;
    // The queue is left off and paused, so code run later in the same process does not send its
    // prints into it.
    brolaj::PrintQueueOn = false;
    brolaj::QueuePaused = true;
    brolaj::CheckInterval = brolaj::kDefaultCheckInterval;
    brolaj::LinesPerTick = brolaj::kDefaultLinesPerTick;
  }

  fs::path Mng() const { return dir / "Print.mng"; }
  // The same directory as Mng(), but in the DOS form that a record holds.
  std::string JobPath(int n) const { return root + "Print.mng\\" + brolaj::JobFileName(n); }
  // A job file and its record, as another station leaves them.
  void Queue(int n, const std::string& text, int printed = 0) {
    fs::create_directories(Mng());
    // The job file comes before its record, so that the record names a file that exists. A printed
    // count above 0 would make the job look partly printed.
    WriteFile(Mng() / brolaj::JobFileName(n), text);
    AppendRecord(brolaj::QueueRecordText(printed, "Alta firma", "Lista.txt", JobPath(n)));
  }
  void AppendRecord(const std::string& text) { AppendBytes(brolaj::QueueRecordBytes(text)); }
  // Takes raw bytes, so a test can also add a record that QueueRecordBytes would not build. The
  // old content is read and written back with the new bytes after it, so the order of calls is the
  // order of the queue.
  void AppendBytes(const std::string& bytes) {
    fs::create_directories(Mng());
    const std::string old = fs::exists(Mng() / "Queue.dat") ? ReadFile(Mng() / "Queue.dat") : "";
    WriteFile(Mng() / "Queue.dat", old + bytes);
  }
  // at() throws when the message was not shown, so a missing message fails the test instead of
  // reading past the end.
  std::string Message(size_t i) const { return ui.messages().at(i).text; }
  // Ticks until the job in hand is done or `limit` steps went by; the steps taken.
  int TickUntilIdle(int limit = 1000) {
    // The tick comes before the test of JobOpen, so at least one step is counted, and with no job
    // in hand the first tick can take one. The limit stops a job that never finishes from hanging
    // the test.
    int steps = 0;
    do {
      brolaj::QueueTick();
      ++steps;
    } while (brolaj::JobOpen && steps < limit);
    return steps;
  }

  // Both copies are taken by member initialisers, which run before the constructor body overwrites
  // the globals.
  const std::string savedRoot = brolaj::SuiteRoot;
  const brolaj::FirmIdentityFields savedFirm = brolaj::FirmIdentity;
  std::string root;
  // dir must stand before cd: members are built in the order of declaration, and cd is built from
  // dir.path(). They are destroyed in reverse, so cd goes while the directory still exists.
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  testing_support::RecordingPrinter printer;
};

TEST_F(PrintQueueTest, RecordTextCountsAndNames) {
  using brolaj::QueueRecordText;
  const std::string text = QueueRecordText(7, "Firma Test SRL cu nume lung", "Balanta.txt", "C:\\S\\PRINT.MNG\\P0000003.DAT");
  // The count has five digits, and the firm and the list are cut or filled to 15 characters; the
  // path keeps its length. The literals are split after \xB3 because a following F, B or C would
  // be read as more hex digits.
  EXPECT_EQ(text, "00007\xB3" "Firma Test SRL \xB3" "Balanta.txt    \xB3" "C:\\S\\PRINT.MNG\\P0000003.DAT");
  EXPECT_EQ(QueueRecordText(123456, "", "", "x").substr(0, 5), "99999") << "five digits at most";
  const std::string bytes = brolaj::QueueRecordBytes(text);
  // One length byte and 200 bytes for the text. Here the text is 5 + 15 + 15 characters, three
  // separators and a path of 27, so the first byte is 65.
  ASSERT_EQ(bytes.size(), 201u);
  EXPECT_EQ(uint8_t(bytes[0]), text.size());
  const brolaj::QueueRecord read = brolaj::ParseQueueRecord(bytes);
  EXPECT_EQ(read.linesPrinted, 7);
  EXPECT_EQ(read.jobPath, "C:\\S\\PRINT.MNG\\P0000003.DAT");
  // A count too large for five digits is held at 99999 here too, when only the count of a finished
  // record is replaced.
  EXPECT_EQ(brolaj::ParseQueueRecord(brolaj::WithQueueCount(bytes, 150000)).linesPrinted, 99999);
  // A count that does not read as a number becomes 0, so the job would print from its first line.
  EXPECT_EQ(brolaj::ParseQueueRecord(brolaj::QueueRecordBytes("12a45\xB3x")).linesPrinted, 0) << "not a number";
  const std::string busy = brolaj::BusyRecordBytes();
  // The same layout as a queue record: the length 12, the 12 characters, and 188 zero bytes make
  // 201.
  EXPECT_EQ(busy, std::string("\x0C" "Ocupat ! ...") + std::string(188, '\0'));
}

TEST_F(PrintQueueTest, OnlyAJobFileNameAfterPrintMngIsTaken) {
  const struct {
    const char* path;
    const char* name;  // empty: refused
  } cases[] = {
      {"F:\\CONTA\\PRINT.MNG\\P0000003.DAT", "P0000003.DAT"},
      {"\\home\\s\\Print.mng\\p0000012.dat", "p0000012.dat"},
      {"print.MNG\\Print.mng\\P0000001.dat", "P0000001.dat"},
      {"P0000001.dat", ""},
      {"\\etc\\passwd", ""},
      {"\\s\\Print.mng\\..\\Balanta.txt", ""},
      {"\\s\\Print.mng\\..\\P0000001.dat", ""},
      {"\\s\\Print.mng\\sub\\P0000001.dat", ""},
      {"\\s\\Print.mng\\P000001.dat", ""},
      {"\\s\\Print.mng\\P00000011.dat", ""},
      {"\\s\\Print.mng\\P00000a1.dat", ""},
      {"\\s\\Print.mng\\P0000001.dat.txt", ""},
      {"\\s\\Print.mng\\Q0000001.dat", ""},
      {"\\s\\Print.mng\\P0000001.da", ""},
      {"\\s\\Print.mng/P0000001.dat", ""},
      {"", ""},
  };
  // The name must be P, seven digits and ".dat", with Print.mng as the directory directly before
  // it, after a backslash. Letter case does not matter and the name comes back as written. A ".."
  // or a subdirectory in between is refused even when the name itself is good.
  for (const auto& c : cases) {
    const std::optional<std::string> name = brolaj::SafeJobName(c.path);
    EXPECT_EQ(name.value_or(""), c.name) << c.path;
  }
}

TEST_F(PrintQueueTest, APrintRunOnAFreshInstallationMakesTheDirectoryTheJobAndTheQueue) {
  WriteFile(dir / "Balanta.txt", "a1\r\na2\r\n");
  EXPECT_EQ(brolaj::RunPrint("Balanta.txt", brolaj::PrintOptions, brolaj::PrinterTrouble::kAsk),
            brolaj::PrintRunEnd::kPrinted);
  EXPECT_TRUE(printer.record.openedFor.empty()) << "the printer is not asked";
  // The job file holds what a printer would have got, with the reset line at its start and the
  // closing form feed at its end.
  EXPECT_EQ(ReadFile(Mng() / "P0000001.dat"), kReset + "a1\r\na2\r\n\x0C\r\n");
  const std::string text = "00000\xB3" "Firma Test SRL \xB3" "Balanta.txt    \xB3" + JobPath(1);
  EXPECT_EQ(ReadFile(Mng() / "Queue.dat"), brolaj::QueueRecordBytes(text));
  EXPECT_TRUE(fs::exists(Mng() / "Queue.lck")) << "the lock file stays";
  EXPECT_TRUE(brolaj::JobName.empty());
  EXPECT_TRUE(ui.messages().empty());

  // The next job takes the smallest free number and goes after the first.
  fs::remove(Mng() / "P0000001.dat");
  WriteFile(Mng() / "p0000002.DAT", "another station's");
  EXPECT_EQ(brolaj::RunPrint("Balanta.txt", brolaj::PrintOptions, brolaj::PrinterTrouble::kAsk),
            brolaj::PrintRunEnd::kPrinted);
  EXPECT_TRUE(fs::exists(Mng() / "P0000001.dat"));
  // The old record and the new one, 402 bytes: the second run appends and does not replace.
  EXPECT_EQ(ReadFile(Mng() / "Queue.dat").size(), 2 * 201u);
}

TEST_F(PrintQueueTest, AJobPrintsInStepsOfLinesPerTickAndLeavesNothingBehind) {
  Queue(1, Lines(1, 70));
  brolaj::QueueTick();  // takes the job: the reset code
  ASSERT_TRUE(brolaj::JobOpen);
  EXPECT_EQ(printer.record.bytes, kReset);
  EXPECT_TRUE(fs::exists(Mng() / "Busy.dat"));
  EXPECT_EQ(ReadFile(Mng() / "Busy.dat"), brolaj::BusyRecordBytes());
  brolaj::QueueTick();
  EXPECT_EQ(printer.record.bytes, kReset + Lines(1, 33));
  EXPECT_EQ(brolaj::LinesPrinted, 33);
  // The tick that took the job printed no lines, and the one after it printed 33. The other 37
  // need two more, of 33 and 4, and the job is finished within the last of them.
  EXPECT_EQ(TickUntilIdle(), 2) << "ceil(70 / 33) = 3 steps in all";
  EXPECT_EQ(printer.record.bytes, kReset + Lines(1, 70));
  EXPECT_EQ(printer.record.jobsEnded, 1);
  EXPECT_FALSE(fs::exists(Mng() / "P0000001.dat"));
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat")) << "the last job removed deletes the queue";
  EXPECT_FALSE(fs::exists(Mng() / "Queue.!!!"));
  EXPECT_FALSE(fs::exists(Mng() / "Busy.dat"));
  EXPECT_TRUE(brolaj::PrintQueueOn);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintQueueTest, JobsPrintInQueueOrderAndTheRestOfTheQueueStays) {
  // Number 2 is queued first, so that the order of the records and the order of the numbers
  // differ; the records decide.
  Queue(2, "second\r\n");
  Queue(1, "first\r\n");
  brolaj::LinesPerTick = 1;
  brolaj::QueueTick();
  TickUntilIdle();
  EXPECT_EQ(printer.record.bytes, kReset + "second\r\n");
  const std::string rest = ReadFile(Mng() / "Queue.dat");
  ASSERT_EQ(rest.size(), 201u);
  EXPECT_EQ(brolaj::ParseQueueRecord(rest).jobPath, JobPath(1));
  brolaj::QueueTick();
  TickUntilIdle();
  EXPECT_EQ(printer.record.bytes, kReset + "second\r\n" + kReset + "first\r\n");
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
}

TEST_F(PrintQueueTest, AQuitInTheMiddleStoresTheCountAndTheNextStationResumesAfterIt) {
  Queue(1, Lines(1, 50));
  brolaj::LinesPerTick = 20;
  brolaj::QueueTick();
  brolaj::QueueTick();
  brolaj::SaveQueuePosition();
  EXPECT_FALSE(brolaj::JobOpen);
  EXPECT_FALSE(fs::exists(Mng() / "Busy.dat"));
  // The first tick sent the reset code and the second 20 lines, so 20 is stored in the record.
  EXPECT_EQ(brolaj::ParseQueueRecord(ReadFile(Mng() / "Queue.dat")).linesPrinted, 20);
  EXPECT_TRUE(fs::exists(Mng() / "P0000001.dat"));

  // Cleared so that the comparison below sees just what is sent after resuming.
  printer.record = {};
  brolaj::QueueTick();
  TickUntilIdle();
  EXPECT_EQ(printer.record.bytes, Lines(21, 50)) << "no reset code when resuming";
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintQueueTest, AnotherStationsClaimKeepsThisOneWaitingWithoutAMessage) {
  Queue(1, "x\r\n");
  // Busy.dat is the claim on the printer: while it exists, another station is taken to be
  // printing.
  WriteFile(Mng() / "Busy.dat", brolaj::BusyRecordBytes());
  EXPECT_FALSE(brolaj::ClaimPrinter());
  brolaj::QueueTick();
  EXPECT_FALSE(brolaj::JobOpen);
  EXPECT_TRUE(printer.record.bytes.empty());
  EXPECT_TRUE(brolaj::PrintQueueOn);
  EXPECT_TRUE(ui.messages().empty());
  fs::remove(Mng() / "Busy.dat");
  brolaj::SecondsCounter = 1;
  brolaj::CheckInterval = 1;
  brolaj::QueueTick();
  EXPECT_FALSE(brolaj::JobOpen) << "looked at only when SecondsCounter mod 2 = 0";
  brolaj::SecondsCounter = 2;
  brolaj::QueueTick();
  EXPECT_TRUE(brolaj::JobOpen);
}

TEST_F(PrintQueueTest, HostileRecordsNeverReachAFileOutsidePrintMng) {
  const std::string secret = "secret\r\n";
  WriteFile(dir / "Secret.txt", secret);
  // A proper job name, but one directory above Print.mng, so a path that climbs out would find a
  // file there.
  WriteFile(dir / "P0000009.dat", secret);
  fs::create_directories(Mng());
  fs::create_symlink(dir / "Secret.txt", Mng() / "P0000005.dat");
  fs::create_directory(Mng() / "P0000006.dat");
  // Opening a FIFO for reading normally waits for a writer, and there is none here; if the queue
  // did that, the test would hang instead of failing.
  ASSERT_EQ(::mkfifo((Mng() / "P0000007.dat").c_str(), 0600), 0);
  std::string overLong = brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", "\\x\\Print.mng\\P0000009.dat"));
  // A record has room for 200 characters, so a length byte of 230 points past its end.
  overLong[0] = char(230);
  const struct {
    const char* what;
    std::string record;
    const char* tag;  // the message's tag
  } cases[] = {
      {"a path outside", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", root + "Secret.txt")), "4"},
      {"climbing out", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", root + "Print.mng\\..\\P0000009.dat")), "4"},
      {"a length above 200", overLong, "4"},
      {"NUL-filled", std::string(201, '\0'), "4"},
      {"a job file that is missing", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", JobPath(4))), "4"},
      {"a link out of Print.mng", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", JobPath(5))), "3"},
      {"a directory", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", JobPath(6))), "3"},
      {"a FIFO", brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", JobPath(7))), "3"},
  };
  for (const auto& c : cases) {
    // Each case needs a queue of one record, and the queue switched on again, since the case
    // before switched it off.
    fs::remove(Mng() / "Queue.dat");
    AppendBytes(c.record);
    brolaj::PrintQueueOn = true;
    const size_t shown = ui.messages().size();
    // The answer must be there before the tick, because the message is shown and answered inside
    // it.
    ui.Answer(brolaj::cmOK);
    brolaj::QueueTick();
    EXPECT_FALSE(brolaj::JobOpen) << c.what;
    EXPECT_FALSE(brolaj::PrintQueueOn) << c.what;
    ASSERT_EQ(ui.messages().size(), shown + 1) << c.what;
    // The message up to the tag is 34 characters, so 35 takes in the tag. Tag 4 stands for a
    // record that gives no job file, tag 3 for a name that exists in Print.mng but is not an
    // ordinary file.
    EXPECT_EQ(Message(shown).substr(0, 35), std::string("Eroare de acces la PrintManager ! ") + c.tag) << c.what;
    EXPECT_FALSE(fs::exists(Mng() / "Busy.dat")) << c.what;
    EXPECT_EQ(ReadFile(Mng() / "Queue.dat"), c.record) << c.what << ": the record stays";
  }
  EXPECT_EQ(Message(0), "Eroare de acces la PrintManager ! 4\r" + root + "Secret.txt?!?!");
  EXPECT_TRUE(printer.record.bytes.empty());
  EXPECT_EQ(ReadFile(dir / "Secret.txt"), secret);
  EXPECT_EQ(ReadFile(dir / "P0000009.dat"), secret);
  EXPECT_TRUE(fs::is_symlink(Mng() / "P0000005.dat"));
}

TEST_F(PrintQueueTest, LinksPlantedUnderTheQueuesNamesAreNeverWrittenThrough) {
  // The content is a valid record, so writing through the link would show as growth from 201 to
  // 402 bytes.
  const std::string outside = brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", JobPath(1)));
  WriteFile(dir / "Outside.dat", outside);
  fs::create_directories(Mng());
  fs::create_symlink(dir / "Outside.dat", Mng() / "Queue.dat");
  WriteFile(dir / "Balanta.txt", "a1\r\n");
  ui.Answer(brolaj::cmOK);
  brolaj::RunPrint("Balanta.txt", brolaj::PrintOptions, brolaj::PrinterTrouble::kAsk);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Eroare de acces la PrintManager ! c");
  EXPECT_EQ(ReadFile(dir / "Outside.dat"), outside) << "no record appended to the file outside";

  // The copy of a removal: a link left under "Queue.!!!" is replaced, not followed.
  fs::remove(Mng() / "Queue.dat");
  Queue(2, "x\r\n");
  // A second record is needed: removing the last job deletes Queue.dat, while a remaining record
  // has to go through the copy.
  Queue(3, "y\r\n");
  fs::create_symlink(dir / "Outside.dat", Mng() / "Queue.!!!");
  brolaj::QueueTick();
  TickUntilIdle();
  EXPECT_EQ(ReadFile(dir / "Outside.dat"), outside);
  EXPECT_EQ(brolaj::ParseQueueRecord(ReadFile(Mng() / "Queue.dat")).jobPath, JobPath(3));
  // symlink_status looks at the link and not at its target, so a link left behind would be found.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Mng() / "Queue.!!!")));
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(PrintQueueTest, AFileSystemWithoutLocksIsSaidAndTheQueueWorksUnguarded) {
  fs::create_directories(Mng());
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kLock, .error = dos::kGeneralFailure, .times = dos::Fault::kForever});
  // From here to the end of the test the module works on the failing file system. faults is
  // declared first, so it outlives the object that uses it.
  dos::ScopedFileSystem use(faults);
  EXPECT_FALSE(brolaj::QueueLocksWork(brolaj::QueueDirectory()));
  WriteFile(dir / "Balanta.txt", "a1\r\n");
  EXPECT_EQ(brolaj::RunPrint("Balanta.txt", brolaj::PrintOptions, brolaj::PrinterTrouble::kAsk),
            brolaj::PrintRunEnd::kPrinted);
  brolaj::QueueTick();
  TickUntilIdle();
  // The first reset code is the queue's own on taking the job, the second is the first line of the
  // job file.
  EXPECT_EQ(printer.record.bytes, kReset + kReset + "a1\r\n\x0C\r\n");
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PrintQueueTest, AnEmptyOrCutQueueIsTheOtherNumberError) {
  fs::create_directories(Mng());
  // 120 bytes are less than one record of 201, so there is no job to name. Unlike a whole record
  // that is refused, this queue is deleted, and the claim is given back.
  WriteFile(Mng() / "Queue.dat", std::string(120, 'x'));
  ui.Answer(brolaj::cmOK);
  brolaj::QueueTick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Eroare de acces la PrintManager ! Alt numar");
  EXPECT_FALSE(brolaj::PrintQueueOn);
  EXPECT_FALSE(fs::exists(Mng() / "Busy.dat"));
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
}

TEST_F(PrintQueueTest, APrinterThatStaysNotReadyDisarmsTheManager) {
  Queue(1, "x\r\n");
  printer.record.statuses = {pc::PrinterStatus::kOutOfPaper, pc::PrinterStatus::kOutOfPaper};
  // One answer for each message, in order: No to both questions about the printer, then OK to the
  // notice that the manager is switched off.
  ui.Answer(brolaj::cmNo).Answer(brolaj::cmNo).Answer(brolaj::cmOK);
  brolaj::QueueTick();
  EXPECT_FALSE(brolaj::JobOpen);
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(Message(1), "Eroare de acces la imprimanta.\r\x03Mai \x8Cncerc\x86m ?");
  EXPECT_EQ(Message(2), "PrintManager dezamorsat !");
  EXPECT_FALSE(brolaj::PrintQueueOn);
  EXPECT_FALSE(fs::exists(Mng() / "Busy.dat"));
  EXPECT_TRUE(fs::exists(Mng() / "P0000001.dat")) << "the job waits for a printer";
  EXPECT_EQ(ReadFile(Mng() / "Queue.dat").size(), 201u);
}

TEST_F(PrintQueueTest, APrinterGivenUpInTheMiddleKeepsTheJobFromThere) {
  Queue(1, Lines(1, 10));
  brolaj::LinesPerTick = 4;
  // The fifth line's first byte fails and the user does not try again.
  const size_t failAt = kReset.size() + Lines(1, 4).size();
  printer.record.onSend = [failAt](size_t taken, uint8_t) {
    return taken == failAt ? pc::PrinterStatus::kIoError : pc::PrinterStatus::kReady;
  };
  ui.Answer(brolaj::cmNo).Answer(brolaj::cmOK);
  brolaj::QueueTick();
  brolaj::QueueTick();
  brolaj::QueueTick();
  EXPECT_FALSE(brolaj::JobOpen);
  EXPECT_FALSE(brolaj::PrintQueueOn);
  EXPECT_EQ(Message(1), "PrintManager dezamorsat !");
  EXPECT_EQ(brolaj::ParseQueueRecord(ReadFile(Mng() / "Queue.dat")).linesPrinted, 4) << "line 5 again";
  EXPECT_TRUE(fs::exists(Mng() / "P0000001.dat"));
  EXPECT_FALSE(fs::exists(Mng() / "Busy.dat"));
}

TEST_F(PrintQueueTest, FailuresOfTheSharedFilesSayTheirTagAndSwitchTheQueueOff) {
  using dos::Operation;
  const struct {
    const char* what;
    dos::Fault fault;
    std::string message;
    bool busyLeft;
  } cases[] = {
      {"Busy.dat not created", {.operation = Operation::kCreate, .error = dos::kAccessDenied, .pathPart = "Busy.dat"},
       "Eroare de acces la PrintManager !\r\x03Nu pot crea " + root + "PRINT.MNG\\Busy.dat...", false},
      {"Busy.dat not written", {.operation = Operation::kWrite, .error = dos::kDiskFull, .pathPart = "Busy.dat"},
       "Eroare de acces la PrintManager !\r\x03Nu pot scrie in " + root + "PRINT.MNG\\Busy.dat...", false},
      {"the queue not opened", {.operation = Operation::kOpen, .error = dos::kAccessDenied, .pathPart = "Queue.dat"},
       "Eroare de acces la PrintManager ! 1", true},
      {"the job file not opened", {.operation = Operation::kOpen, .error = dos::kAccessDenied, .pathPart = "P0000001"},
       "Eroare de acces la PrintManager ! 3", false},
  };
  for (const auto& c : cases) {
    // The case where the queue cannot be opened leaves Busy.dat, which would keep the next case
    // waiting for the printer without a message.
    fs::remove_all(Mng());
    Queue(1, "x\r\n");
    brolaj::PrintQueueOn = true;
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    faults.Inject(c.fault);
    const size_t shown = ui.messages().size();
    ui.Answer(brolaj::cmOK);
    {
      dos::ScopedFileSystem use(faults);
      brolaj::QueueTick();
    }
    EXPECT_FALSE(brolaj::PrintQueueOn) << c.what;
    ASSERT_EQ(ui.messages().size(), shown + 1) << c.what;
    EXPECT_EQ(Message(shown), c.message) << c.what;
    EXPECT_EQ(fs::exists(Mng() / "Busy.dat"), c.busyLeft) << c.what;
  }
}

TEST_F(PrintQueueTest, ARemovalThatCannotMakeItsCopyIsError7) {
  Queue(1, "x\r\n");
  Queue(2, "y\r\n");
  // Job 1 is taken before the fault is in place, so the failure falls in the removal after
  // printing. With job 2 still queued, that removal needs the copy "Queue.!!!".
  brolaj::QueueTick();
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kDiskFull, .pathPart = "Queue.!!!"});
  ui.Answer(brolaj::cmOK);
  {
    dos::ScopedFileSystem use(faults);
    TickUntilIdle();
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Eroare de acces la PrintManager ! 7");
  EXPECT_FALSE(brolaj::PrintQueueOn);
  EXPECT_TRUE(fs::exists(Mng() / "Busy.dat")) << "the claim stays after a failed removal";
  // Both records are still there: the queue is not touched when its copy cannot be made.
  EXPECT_EQ(ReadFile(Mng() / "Queue.dat").size(), 2 * 201u);
}

TEST_F(PrintQueueTest, AJobLineThatCannotBeWrittenDropsTheJob) {
  WriteFile(dir / "Balanta.txt", "a1\r\n");
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // The first write to the job file goes through and the next one fails, so there is a started
  // file to drop, and no record may be queued for it.
  faults.Inject({.operation = dos::Operation::kWrite, .error = dos::kDiskFull, .skip = 1, .pathPart = "P0000001"});
  ui.Answer(brolaj::cmOK);
  {
    dos::ScopedFileSystem use(faults);
    EXPECT_EQ(brolaj::RunPrint("Balanta.txt", brolaj::PrintOptions, brolaj::PrinterTrouble::kAsk),
              brolaj::PrintRunEnd::kPrinterFailed);
  }
  EXPECT_FALSE(fs::exists(Mng() / "P0000001.dat"));
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Message(0), "Eroare de acces la PrintManager ! b");
  EXPECT_FALSE(brolaj::PrintQueueOn);
}

// A CUPS destination gathers a queued job: one CUPS job once the job file is printed whole;
// a quit in the middle sends nothing and keeps the count of the lines CUPS took (none).
TEST_F(PrintQueueTest, ACupsDestinationGetsAQueuedJobAsOneCupsJobWhenPrintedWhole) {
  testing_support::PrivateCups cups;
  BROLAJ_REQUIRE_CUPS(cups);
  testing_support::LoopbackListener device;
  ASSERT_EQ(cups.AddQueue("office", device.Uri()), "");
  // Replaces the recording printer's opener, which is kept and put back at the end of the test.
  const brolaj::PortOpener recording = brolaj::SetPortOpener([](const std::string&) {
    return std::make_unique<pc::CupsPort>("office", pc::CupsPort::Mode::kRaw, "cups:office");
  });
  Queue(1, Lines(1, 10));
  brolaj::LinesPerTick = 3;
  brolaj::QueueTick();
  brolaj::QueueTick();
  // LinesPrinted counts lines handed to the port, but CUPS gets the job only when it is complete,
  // so the count stored on quitting is 0 and not 3.
  EXPECT_EQ(brolaj::LinesPrinted, 3);
  brolaj::SaveQueuePosition();
  EXPECT_EQ(brolaj::ParseQueueRecord(ReadFile(Mng() / "Queue.dat")).linesPrinted, 0) << "CUPS took nothing yet";
  EXPECT_FALSE(device.Pending());

  // One tick takes the job again, then 3 + 3 + 3 + 1 lines need four more.
  EXPECT_EQ(TickUntilIdle(), 5) << "taken, then 10 lines in steps of 3";
  const auto received = device.Receive(std::chrono::seconds(60));
  ASSERT_TRUE(received) << cups.ErrorLog();
  // The three lines gathered before the quit are not sent twice: the job starts over from the
  // reset code and arrives once, whole.
  EXPECT_EQ(*received, kReset + Lines(1, 10));
  EXPECT_TRUE(cups.WaitUntilIdle("office", std::chrono::seconds(60)));
  EXPECT_EQ(cups.CompletedJobs("office"), 1);
  EXPECT_FALSE(fs::exists(Mng() / "Queue.dat"));
  EXPECT_TRUE(ui.messages().empty());
  brolaj::SetPortOpener(recording);
}

}  // namespace

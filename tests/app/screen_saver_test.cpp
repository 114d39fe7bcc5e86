// The screen saver in the running module on the headless screen with a scripted clock: the
// delay question of command 118, the start after more idle seconds than the delay (1 for a
// stored 0), the picture sliding and the desktop drawn back exactly after a key, the queue
// printed in the background meanwhile, the locked saver (covered screen, the waking key
// dropped, the desktop back only after the right password), a restricted session that is
// never locked, and the start-up notice of a printing station whose saver is off.
#include <climits>
#include <filesystem>

#include "app/screen_saver.h"
#include "data/session_settings.h"
#include "platform/dos/dos_path.h"
#include "print/print_queue.h"
#include "print/printer_codes.h"
#include "print/queue_record.h"
#include "print/queue_settings.h"
#include "shell_fixture.h"
#include "state/module_state.h"
#include "support/recording_printer.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace {

using namespace shell_test;
namespace fs = std::filesystem;

// Runs the saver with a repeatable source of draws and puts back the settings these tests change.
// Steps given to `screen` are carried out later, in their order, while plain assignments to the
// globals after Start take effect before those steps.
class ScreenSaverTest : public ShellTest {
 protected:
  // The draws run 0, 1, 2, 3, 0 and so on, so the picture moves the same way on every run, and
  // `draws` tells how often the saver asked.
  ScreenSaverTest() : previousDraw(brolaj::SetSaverDraw([this] { return int(draws++ % 4); })) {}
  // These globals outlive the test. The draw function must be put back above all, because the one
  // installed here holds a pointer to this fixture.
  ~ScreenSaverTest() override {
    brolaj::SetSaverDraw(previousDraw);
    brolaj::ScreenSaverDelay = brolaj::kScreenSaverOff;
    brolaj::PrintQueueOn = false;
    brolaj::QueuePaused = true;
    brolaj::CheckInterval = brolaj::kDefaultCheckInterval;
    brolaj::LinesPerTick = brolaj::kDefaultLinesPerTick;
    brolaj::SuiteRoot = savedRoot;
    brolaj::SaverActive = false;
  }
  // The clock view has counted `seconds` idle seconds by the next idle pass.
  void IdleFor(int32_t seconds) {
    // Set as a screen step, so the count changes at this place in the script and not when the test
    // body calls IdleFor.
    screen.Do([seconds] { brolaj::IdleSeconds = seconds; });
  }

  int draws = 0;
  brolaj::SaverDraw previousDraw;
  const std::string savedRoot = brolaj::SuiteRoot;
};

// The sign of a delay tells whether the saver locks, and its size tells when it starts. The size
// of INT32_MIN, 2147483648, does not fit in 32 bits, so the limit has to be a wider type.
TEST(SaverIdleLimit, IsTheDelaysSizeWithoutOverflow) {
  EXPECT_EQ(brolaj::SaverIdleLimit(120), 120);
  EXPECT_EQ(brolaj::SaverIdleLimit(-60), 60);
  EXPECT_EQ(brolaj::SaverIdleLimit(0), 0);
  EXPECT_EQ(brolaj::SaverIdleLimit(INT32_MIN), 2147483648LL);
}

// Goes through the question three times to check what is refused, what is stored and what is shown
// again. A typed 0 becomes kScreenSaverOff and is displayed as 0, unlike a 0 read from the file,
// which is a real delay.
TEST_F(ScreenSaverTest, TheDelayQuestionTakesANumberRingsAtOtherTextAndZeroSwitchesOff) {
  Start();
  EXPECT_EQ(brolaj::ScreenSaverDelay, 32767) << "set by the station's registration";
  screen.Key(kbF10).Key(kbEnter).Type("v").UntilText("ScreenSaver").Do([&] {
    EXPECT_TRUE(screen.Contains("După câte secunde?"));
    EXPECT_TRUE(screen.Contains("32767"));
  });
  screen.Type("12a").Key(kbEnter).Do([&] { EXPECT_EQ(ui.beeps(), 1); });
  // The refused "12a" is still in the field, so three backspaces clear it first. The spaces in "
  // -6 0" are ignored and the value is -60.
  screen.Key(kbBack).Key(kbBack).Key(kbBack).Type(" -6 0").Key(kbEnter).Do([&] {
    EXPECT_EQ(brolaj::ScreenSaverDelay, -60);
  });
  screen.Key(kbF10).Key(kbEnter).Type("v").UntilText("ScreenSaver").Type("0").Key(kbEnter).Do([&] {
    EXPECT_EQ(brolaj::ScreenSaverDelay, brolaj::kScreenSaverOff);
  });
  screen.Key(kbF10).Key(kbEnter).Type("v").UntilText("ScreenSaver").Do([&] {
    EXPECT_TRUE(screen.Contains("După câte secunde?   0 ")) << screen.Text();
  });
  screen.Key(kbEsc).Key(kbAltX);
  RunAndFinish();
  // The first four bytes of the file hold the delay. After the typed 0 they are the same bytes
  // with which the start-up notice test below sets up a saver that is off.
  EXPECT_EQ(FileText("ScrSaver.dat").substr(0, 4), std::string("\xC0\xF1\xFF\x7F", 4));
}

TEST_F(ScreenSaverTest, AfterMoreIdleSecondsThanTheDelayTheScreenSlidesAndAKeyBringsItBack) {
  Start();
  brolaj::ScreenSaverDelay = 120;
  std::string desktop;
  screen.Ticks(2).Do([&] { desktop = screen.Text(); });  // the clock shown
  IdleFor(120);
  // The count is still 120 here, so the saver stays away because 120 does not exceed 120, and not
  // because the count was lost.
  screen.Ticks(2).Do([&] {
    EXPECT_EQ(brolaj::IdleSeconds, 120);
    EXPECT_FALSE(brolaj::SaverActive) << "the count must exceed the delay";
  });
  IdleFor(121);
  screen.Wait(1000).Do([&] {
    EXPECT_TRUE(brolaj::SaverActive);
    EXPECT_NE(screen.Text(), desktop) << "the tiles slide";
  });
  // The waking key also sets the idle count back to 0; with 121 left in it, the saver would be due
  // again at once.
  screen.Key(kbEsc).Ticks(1).Do([&] {
    EXPECT_FALSE(brolaj::SaverActive);
    EXPECT_EQ(screen.Text(), desktop) << "drawn back as it was";
    EXPECT_EQ(brolaj::IdleSeconds, 0);
  });
  screen.Key(kbAltX);
  RunAndFinish();
  // Shows that the sliding picture took its choices from the scripted draws.
  EXPECT_GT(draws, 2);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ScreenSaverTest, AStoredDelayOfZeroStartsAfterOneIdleSecond) {
  // The delay is read at start-up, so the file must exist before Start. Its limit is 0, and one
  // idle second already exceeds it.
  testing_support::WriteFile(dir / "ScrSaver.dat", std::string(260, '\0'));
  Start();
  EXPECT_EQ(brolaj::ScreenSaverDelay, 0);
  IdleFor(1);
  screen.Wait(300).Do([&] { EXPECT_TRUE(brolaj::SaverActive); });
  screen.Key(kbEsc).Ticks(1).Key(kbAltX);
  RunAndFinish();
}

// The job must be printed while the saver is active, so the saver's loop may not hold up the
// background work. The queue's files are laid out before Start, which finds the queue switched on.
TEST_F(ScreenSaverTest, TheQueuePrintsInTheBackgroundWhileTheSaverRuns) {
  testing_support::RecordingPrinter printer;
  brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
  testing_support::WriteFile(dir / "PrnManag.dat", std::string("\x01\x00\x00\x02", 4));
  fs::create_directory(dir / "Print.mng");
  testing_support::WriteFile(dir / "Print.mng" / "P0000001.dat", "unu\r\ndoi\r\ntrei\r\n");
  // The record names the job's file by its full DOS path, built from SuiteRoot, so SuiteRoot must
  // be set first and end with a backslash.
  testing_support::WriteFile(dir / "Print.mng" / "Queue.dat",
                             brolaj::QueueRecordBytes(brolaj::QueueRecordText(
                                 0, "Alta", "Lista.txt", brolaj::SuiteRoot + "Print.mng\\P0000001.dat")));
  Start();
  EXPECT_TRUE(brolaj::PrintQueueOn);
  brolaj::ScreenSaverDelay = 5;
  IdleFor(6);
  // The removal of Queue.dat is the sign that the job is finished; the checks after it then find
  // its text file and Busy.dat gone too.
  screen.Until([] { return !fs::exists(fs::path("Print.mng") / "Queue.dat"); }, "the job printed", 5000);
  screen.Do([&] {
    EXPECT_TRUE(brolaj::SaverActive);
    EXPECT_EQ(printer.record.bytes, "\x1B\x40\r\nunu\r\ndoi\r\ntrei\r\n");
    EXPECT_FALSE(fs::exists(dir / "Print.mng" / "P0000001.dat"));
    EXPECT_FALSE(fs::exists(dir / "Print.mng" / "Busy.dat"));
  });
  screen.Key(kbEsc).Ticks(1).Key(kbAltX);
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ScreenSaverTest, AMessageOfTheBackgroundPrinterIsShownOverTheDesktopAndTheSaverGoesOn) {
  brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
  testing_support::WriteFile(dir / "PrnManag.dat", std::string("\x01\x00\x00\x02", 4));
  fs::create_directory(dir / "Print.mng");
  // The path in this record is not in Print.mng, and the background printer answers with an error
  // box instead of printing.
  testing_support::WriteFile(dir / "Print.mng" / "Queue.dat",
                             brolaj::QueueRecordBytes(brolaj::QueueRecordText(0, "", "", "\\etc\\passwd")));
  Start();
  brolaj::ScreenSaverDelay = 5;
  std::string desktop;
  screen.Ticks(2).Do([&] { desktop = screen.Text(); });
  IdleFor(6);
  ui.Answer(brolaj::cmOK);
  // The box is recorded and not drawn, so the screen must equal the bare desktop: the saver has to
  // put the desktop back before the message is shown.
  screen.Until([&] { return !ui.messages().empty(); }, "the message", 5000).Do([&] {
    EXPECT_EQ(screen.Text(), desktop) << "the desktop behind the box";
  });
  screen.Wait(1000).Do([&] {
    EXPECT_TRUE(brolaj::SaverActive);
    EXPECT_NE(screen.Text(), desktop) << "the saver goes on";
  });
  screen.Key(kbEsc).Ticks(1).Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Eroare de acces la PrintManager ! 4\r\\etc\\passwd?!?!");
}

// A negative delay locks: -60 starts the saver after more than 60 idle seconds and asks for the
// password on waking. The first try is wrong, the second right, and the desktop may not be seen
// between them.
TEST_F(ScreenSaverTest, ALockedSaverCoversTheScreenDropsTheWakingKeyAndWantsThePassword) {
  Start();
  brolaj::ScreenSaverDelay = -60;
  std::string desktop;
  screen.Ticks(2).Do([&] { desktop = screen.Text(); });  // the clock shown
  IdleFor(61);
  screen.Wait(500).Type("x").UntilText("Parola de acces:").Do([&] {
    EXPECT_EQ(screen.Row(5).find("\u2591"), std::string::npos) << "no figure behind the box: " << screen.Text();
    EXPECT_EQ(brolaj::ScreenSaverDelay, 0) << "for the time of the check";
  });
  ui.Answer(brolaj::cmOK);  // "Parola invalidă..."
  screen.Type("gresit").Key(kbEnter).UntilText("Parola de acces:").Do([&] {
    EXPECT_NE(screen.Text(), desktop) << "still covered after a wrong password";
  });
  // The delay is 0 while the password is asked for, so this also checks that -60 comes back with
  // its sign; without the sign the next saver would not lock.
  screen.Type(kShellPassword).Key(kbEnter).Ticks(1).Do([&] {
    EXPECT_EQ(screen.Text(), desktop) << "the waking key was not part of the password";
    EXPECT_EQ(brolaj::ScreenSaverDelay, -60);
    EXPECT_FALSE(brolaj::SaverActive);
  });
  screen.Key(kbAltX);
  RunAndFinish();
  // The wrong try gives the one message; the right password gives none.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "\x03Parola invalid\x86...");
}

// The same negative delay that locks a normal session starts the saver here too, but a key brings
// the desktop back with no question.
TEST_F(ScreenSaverTest, ARestrictedSessionIsNeverLocked) {
  password = "Zq9Gresit";
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK).Answer(brolaj::cmOK).Answer(brolaj::cmOK);  // three tries, the about box
  // The second and third tries must be scripted before Start, because the password is asked for
  // while Start runs and the session is already restricted when it returns.
  screen.UntilText("Parola de acces:").Type("a").Key(kbEnter).UntilText("Parola de acces:").Type("b").Key(kbEnter);
  Start();
  ASSERT_TRUE(brolaj::RestrictedMode);
  brolaj::ScreenSaverDelay = -10;
  std::string desktop;
  screen.Ticks(2).Do([&] { desktop = screen.Text(); });  // the clock shown
  IdleFor(11);
  screen.Wait(500).Do([&] { EXPECT_TRUE(brolaj::SaverActive); });
  screen.Key(kbEsc).Ticks(1).Do([&] {
    EXPECT_FALSE(brolaj::SaverActive);
    EXPECT_FALSE(screen.Contains("Parola de acces:"));
    EXPECT_EQ(screen.Text(), desktop);
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ScreenSaverTest, APrintingStationWhoseSaverIsOffIsToldAtStartUp) {
  brolaj::SuiteRoot = *dos::DiskPathToDos(dir.path().string()) + "\\";
  testing_support::WriteFile(dir / "PrnManag.dat", std::string("\x01\x00\x01\x21", 4));
  // Four bytes of delay and 256 zero bytes make 260, the same length as the stored file in the
  // zero-delay test.
  testing_support::WriteFile(dir / "ScrSaver.dat", std::string("\xC0\xF1\xFF\x7F", 4) + std::string(256, '\0'));
  ui.Answer(brolaj::cmOK);
  Start();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].flags, brolaj::mfInformation | brolaj::mfOKButton);
  EXPECT_NE(ui.messages()[0].text.find("screen saver-ul este oprit"), std::string::npos);
  screen.Key(kbAltX);
  RunAndFinish();
}

}  // namespace

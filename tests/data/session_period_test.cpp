// The period files read at start-up and the questions that settle the period, on a headless
// screen with scripted keys, in a fresh directory, on 20 December 2026 (so 2027 is the last
// year a period may have).
#include "data/session_period.h"

#include <gtest/gtest.h>

#include "data/month_dialog.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/keys.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

const std::string kMarch1998 = "\x03\xCE\x07";

class SessionPeriodTest : public ::testing::Test {
 protected:
  SessionPeriodTest()
      : cd(dir.path()),
        clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}),
        useClock(clock),
        screen(80, 25),
        app(screen) {
    app.Init();
    brolaj::CurrentMonth = 1;
    brolaj::CurrentYear = 1995;
    brolaj::FirstMonth = 0;
    brolaj::FirstYear = 0;
    brolaj::LockedMonth = 1;
    brolaj::DataModified = false;
  }
  ~SessionPeriodTest() override {
    brolaj::CurrentMonth = month;
    brolaj::CurrentYear = year;
  }

  // The year typed, then the month chosen `down` places below the one the question starts
  // on, confirmed with Enter.
  void AnswerPeriod(const std::string& typedYear, int down) {
    screen.UntilText("Introdu anul curent:").Type(typedYear).Key(tv::kbEnter);
    screen.UntilText("Alegere luna");
    for (int i = 0; i < down; ++i) screen.Key(tv::kbDown);
    screen.Key(tv::kbEnter);
  }
  std::string File(const std::string& name) { return ReadFile(dir / name); }

  const uint8_t month = brolaj::CurrentMonth;
  const uint16_t year = brolaj::CurrentYear;
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  dos::ManualClock clock;
  dos::ScopedClock useClock;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(SessionPeriodTest, AStoredPeriodInRangeIsTakenWithoutAQuestion) {
  const struct {
    std::string bytes;
    uint8_t month;
    uint16_t year;
  } cases[] = {
      {kMarch1998, 3, 1998},
      {"\x0C\xC9\x07", 12, 1993},       // the first year
      {"\x01\xEB\x07", 1, 2027},        // the year after today's
      {"\x0B\xD1\x07", 11, 2001},       // past 2000
      {"\x0D\xE0\x07", 13, 2016},       // only month 0 is refused
      {kMarch1998 + "xyz", 3, 1998},    // bytes past the record are not read
      {"", 1, 1995},                    // an empty file keeps the values in memory
      {"\x05", 5, 1995},                // one byte: the month alone
      {"\x05\xCE", 5, 1995},            // half a year is no year
  };
  for (const auto& c : cases) {
    brolaj::CurrentMonth = 1;
    brolaj::CurrentYear = 1995;
    WriteFile(dir / "Luna&an.Dat", c.bytes);
    brolaj::LoadCurrentPeriod();  // a question would find no keys and fail the test
    EXPECT_EQ(brolaj::CurrentMonth, c.month) << testing::PrintToString(c.bytes);
    EXPECT_EQ(brolaj::CurrentYear, c.year) << testing::PrintToString(c.bytes);
    EXPECT_EQ(File("Luna&an.Dat"), c.bytes) << "nothing is written";
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "Blocaj.Dat"));
  EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(SessionPeriodTest, AStoredPeriodOutOfRangeIsAskedAndBothFilesAreRewritten) {
  // The month question starts on the stored month (January for 0); two months down is chosen.
  const struct {
    std::string bytes;
    std::string written;
  } cases[] = {
      {std::string("\x00\xD0\x07", 3), "\x03\xEA\x07"},  // month 0
      {"\x04\xC8\x07", "\x06\xEA\x07"},                  // 1992
      {"\x04\xEC\x07", "\x06\xEA\x07"},                  // 2028, two years ahead
      {std::string(1, '\0'), "\x03\xEA\x07"},            // one byte, month 0
  };
  for (const auto& [bytes, written] : cases) {
    WriteFile(dir / "Luna&an.Dat", bytes);
    WriteFile(dir / "Blocaj.Dat", "\x07");
    brolaj::LockedMonth = 1;  // not read yet at this point of the start
    AnswerPeriod("2026", 2);
    brolaj::LoadCurrentPeriod();
    EXPECT_EQ(brolaj::CurrentMonth, uint8_t(written[0])) << testing::PrintToString(bytes);
    EXPECT_EQ(brolaj::CurrentYear, 2026);
    EXPECT_EQ(File("Luna&an.Dat"), written);
    EXPECT_EQ(File("Blocaj.Dat"), "\x01") << "the locked month goes back to 1";
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SessionPeriodTest, AMissingPeriodFileIsAskedAndAnArchiveBesideItIsMentioned) {
  AnswerPeriod("2027", 11);
  brolaj::LoadCurrentPeriod();
  EXPECT_EQ(brolaj::CurrentMonth, 12);
  EXPECT_EQ(brolaj::CurrentYear, 2027);
  EXPECT_EQ(File("Luna&an.Dat"), "\x0C\xEB\x07");
  EXPECT_EQ(File("Blocaj.Dat"), "\x01");
  EXPECT_TRUE(ui.messages().empty()) << "no archive, no notice";

  std::filesystem::remove(dir / "Luna&an.Dat");
  WriteFile(dir / "df0.ARJ", "archive");
  ui.Answer(brolaj::cmOK);
  AnswerPeriod("1995", 0);
  brolaj::LoadCurrentPeriod();
  EXPECT_EQ(File("Luna&an.Dat"), "\x01\xCB\x07");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Probabil datele sunt arhivate...");
  EXPECT_EQ(ui.messages()[0].flags, brolaj::mfInformation | brolaj::mfOKButton);
}

TEST_F(SessionPeriodTest, YearAnswerTakes1993ToTheYearAfterTodays) {
  const struct {
    const char* text;
    uint16_t year;  // 0: refused
  } cases[] = {
      {"1993", 1993}, {"2027", 2027}, {" 1995", 1995}, {"1995 ", 1995}, {"19 95", 1995}, {"2026", 2026},
      {"1992", 0},    {"2028", 0},    {"abc", 0},      {"", 0},         {"   ", 0},      {"-1995", 0},
      {"1995a", 0},   {"0002026", 2026}, {"99999", 0}, {"9999999", 0},
  };
  for (const auto& c : cases) {
    const auto year = brolaj::YearAnswer(c.text);
    EXPECT_EQ(year.value_or(0), c.year) << '"' << c.text << '"';
  }
  clock.Set(dos::DateTime{.year = 2030, .month = 1, .day = 1});
  EXPECT_EQ(brolaj::YearAnswer("2031").value_or(0), 2031);
}

TEST_F(SessionPeriodTest, TheYearIsAskedAgainUntilItIsValidWithABeepEachTime) {
  screen.UntilText("Introdu anul curent:").Key(tv::kbEsc);  // Esc: the same question again
  screen.UntilText("Introdu anul curent:").Type("2028").Key(tv::kbEnter);
  screen.UntilText("Introdu anul curent:").Do([&] {
    EXPECT_TRUE(screen.Contains("An curent"));
    EXPECT_TRUE(screen.Contains("2028")) << "the box shows the text as it was typed";
  });
  screen.Type("20 26").Key(tv::kbEnter);
  EXPECT_TRUE(brolaj::AskYear());
  EXPECT_EQ(brolaj::CurrentYear, 2026);
  EXPECT_EQ(ui.beeps(), 3);
}

TEST_F(SessionPeriodTest, MonthDialogLayoutStartAndAnswers) {
  brolaj::CurrentMonth = 4;
  // 24 x 19, centred on the 80 x 23 desktop: column 28, desktop row 2 (screen row 3).
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(28, 3, 24), "╔═[■]═ Alegere luna ═══╗");
    EXPECT_EQ(screen.TextAt(28, 5, 24), "║    Luna curenta:     ║");
    EXPECT_EQ(screen.TextAt(28, 6, 24), "║    ( ) Ianuarie      ║");
    EXPECT_EQ(screen.TextAt(28, 9, 24), "║    (•) Aprilie       ║");
    EXPECT_EQ(screen.TextAt(28, 17, 24), "║    ( ) Decembrie     ║");
    EXPECT_EQ(screen.TextAt(28, 19, 12), "║    OK   ▄ ");
    EXPECT_EQ(screen.TextAt(28, 21, 24), "╚══════════════════════╝");
  });
  screen.Key(tv::kbDown).Key(tv::kbEsc);
  EXPECT_TRUE(brolaj::ChooseMonth());
  EXPECT_EQ(brolaj::CurrentMonth, 4) << "Esc chooses nothing";

  screen.Key(tv::kbDown).Key(tv::kbEnter);
  EXPECT_TRUE(brolaj::ChooseMonth());
  EXPECT_EQ(brolaj::CurrentMonth, 5);

  // A hot key moves to a month; the O~K~ button confirms it.
  screen.Key(tv::GetAltCode('R')).Key(tv::GetAltCode('K'));
  EXPECT_TRUE(brolaj::ChooseMonth());
  EXPECT_EQ(brolaj::CurrentMonth, 3);

  // A double click on a month confirms it.
  screen.Click(33, 15).Click(33, 15);
  EXPECT_TRUE(brolaj::ChooseMonth());
  EXPECT_EQ(brolaj::CurrentMonth, 10);

  brolaj::CurrentMonth = 13;  // a month past December starts on January
  screen.Key(tv::kbEnter);
  brolaj::ChooseMonth();
  EXPECT_EQ(brolaj::CurrentMonth, 1);
}

TEST_F(SessionPeriodTest, FirstPeriodAndLockedMonthAreCreatedWhenMissing) {
  brolaj::CurrentMonth = 3;
  brolaj::CurrentYear = 2026;
  brolaj::LoadFirstPeriod();
  EXPECT_EQ(brolaj::FirstMonth, 3);
  EXPECT_EQ(brolaj::FirstYear, 2026);
  EXPECT_EQ(File("FIRST.Dat"), "\x03\xEA\x07");
  brolaj::LoadLockedMonth();
  EXPECT_EQ(brolaj::LockedMonth, 3) << "the first month";
  EXPECT_EQ(File("Blocaj.Dat"), "\x03");
  EXPECT_GE(ui.busyShown(), 2) << "both wait with the busy indicator";
}

TEST_F(SessionPeriodTest, FirstPeriodLockedMonthAndModifiedFlagAreReadAsFarAsTheFilesGo) {
  const struct {
    std::string first, locked, modified;
    uint8_t firstMonth;
    uint16_t firstYear;
    uint8_t lockedMonth;
    bool dataModified;
  } cases[] = {
      {"\x02\xE9\x07", "\x05", std::string(1, '\0'), 2, 2025, 5, false},
      {"\x02\xE9\x07", "\x05", "\x07", 2, 2025, 5, true},  // any other value is modified
      {"", "", "", 9, 1999, 8, false},                     // empty files keep the values
      {"\x02", "", "", 2, 1999, 8, false},
      {"\x02\xE9", "", "", 2, 1999, 8, false},
  };
  for (const auto& c : cases) {
    brolaj::FirstMonth = 9;
    brolaj::FirstYear = 1999;
    brolaj::LockedMonth = 8;
    brolaj::DataModified = false;
    WriteFile(dir / "FIRST.Dat", c.first);
    WriteFile(dir / "Blocaj.Dat", c.locked);
    WriteFile(dir / "Modificat.dat", c.modified);
    brolaj::LoadFirstPeriod();
    brolaj::LoadLockedMonth();
    brolaj::LoadDataModified();
    const std::string what = testing::PrintToString(c.first + "|" + c.locked + "|" + c.modified);
    EXPECT_EQ(brolaj::FirstMonth, c.firstMonth) << what;
    EXPECT_EQ(brolaj::FirstYear, c.firstYear) << what;
    EXPECT_EQ(brolaj::LockedMonth, c.lockedMonth) << what;
    EXPECT_EQ(brolaj::DataModified, c.dataModified) << what;
    EXPECT_EQ(File("FIRST.Dat"), c.first) << "read only";
  }
  std::filesystem::remove(dir / "Modificat.dat");
  brolaj::LoadDataModified();
  EXPECT_TRUE(brolaj::DataModified) << "a missing flag file counts as modified";
  EXPECT_FALSE(std::filesystem::exists(dir / "Modificat.dat")) << "and is never written";
}

TEST_F(SessionPeriodTest, FilesThatCannotBeWrittenOrReadCostTwoBeepsAndKeepTheValues) {
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem use(faults);
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kDiskFull, .times = dos::Fault::kForever});
  brolaj::CurrentMonth = 6;
  brolaj::CurrentYear = 2026;
  brolaj::WritePeriod();
  EXPECT_EQ(ui.beeps(), 4) << "two for each file";
  EXPECT_FALSE(std::filesystem::exists(dir / "Luna&an.Dat"));
  brolaj::LoadFirstPeriod();
  EXPECT_EQ(ui.beeps(), 6);
  EXPECT_EQ(brolaj::FirstMonth, 6);
  EXPECT_EQ(brolaj::FirstYear, 2026);

  // A file that exists but cannot be opened is not replaced by the current values.
  WriteFile(dir / "Blocaj.Dat", "\x04");
  faults.Inject({.operation = dos::Operation::kOpen, .error = dos::kAccessDenied, .pathPart = "Blocaj"});
  brolaj::LoadLockedMonth();
  EXPECT_EQ(brolaj::LockedMonth, 6);
  EXPECT_EQ(File("Blocaj.Dat"), "\x04");
  EXPECT_EQ(ui.beeps(), 8);
}

}  // namespace

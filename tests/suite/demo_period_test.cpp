// The demo suite's data directory as the module reads it at start-up: a period it takes
// without a question (the demo is laid out for today's month, past 2000), its first period,
// locked month and modified flag, and nothing rewritten.
#include <gtest/gtest.h>

#include "balance/balance_account.h"
#include "data/session_period.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "suite/demo_suite.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

TEST(DemoPeriodTest, TheModuleTakesTheDemoPeriodWithoutAQuestion) {
  testing_support::TempDir dir;
  dos::ManualClock clock(dos::DateTime{.year = 2026, .month = 12, .day = 20});
  dos::ScopedClock useClock(clock);
  streams::TypeRegistry registry;
  brolaj::RegisterBalanceTypes(registry);
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(dir / "demo", 12, 2026, registry));
  const auto data = dir / "demo" / "F0";
  const std::string period = testing_support::ReadFile(data / "Luna&an.Dat");

  testing_support::ScopedCurrentDir cd(data);
  term::HeadlessBackEnd screen(80, 25);  // a question would find no keys and fail the test
  tv::TApplication app(screen);
  app.Init();
  testing_support::ScriptedUserInterface ui;
  const uint8_t month = brolaj::CurrentMonth;
  const uint16_t year = brolaj::CurrentYear;
  brolaj::LoadDataModified();
  brolaj::LoadCurrentPeriod();
  brolaj::LoadFirstPeriod();
  brolaj::LoadLockedMonth();
  EXPECT_EQ(brolaj::CurrentMonth, 12);
  EXPECT_EQ(brolaj::CurrentYear, 2026);
  EXPECT_EQ(brolaj::FirstMonth, 1);
  EXPECT_EQ(brolaj::FirstYear, 2026);
  EXPECT_EQ(brolaj::LockedMonth, 1);
  EXPECT_FALSE(brolaj::DataModified);
  EXPECT_EQ(ui.beeps(), 0);
  EXPECT_EQ(testing_support::ReadFile(data / "Luna&an.Dat"), period);
  brolaj::CurrentMonth = month;
  brolaj::CurrentYear = year;
}

}  // namespace

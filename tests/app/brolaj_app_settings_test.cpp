// The module's own settings files at start-up and the number-format command, in the running
// application: the printer set-up and print-queue settings from the suite root, and
// "Virgula.dat" read at start and rewritten by the question.
#include "app/start_up.h"
#include "print/printer_setup.h"
#include "print/queue_settings.h"
#include "shell_fixture.h"
#include "tools/number_format.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

// Points the suite root at the test's own directory, so the files a test writes to `dir` before
// Start() are the ones read from the root.
class ModuleSettingsTest : public ShellTest {
 protected:
  ModuleSettingsTest() { brolaj::SuiteRoot = dir.path().string() + "/"; }
  ~ModuleSettingsTest() override {
    // These globals outlive the fixture; unless they are put back, values loaded by one test would
    // still stand when the next begins.
    brolaj::SuiteRoot = savedRoot;
    brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
    brolaj::ThousandsDelimiters = false;
    brolaj::PrintQueueOn = false;
    brolaj::QueuePaused = true;
    brolaj::CheckInterval = brolaj::kDefaultCheckInterval;
    brolaj::LinesPerTick = brolaj::kDefaultLinesPerTick;
  }
  // Initialised before the constructor body runs, so it holds the root from before the override.
  const std::string savedRoot = brolaj::SuiteRoot;
};

TEST_F(ModuleSettingsTest, StartReadsThePrinterSetupTheQueueSettingsAndTheNumberFormat) {
  auto codes = brolaj::BuiltInPrinterCodes();
  codes[brolaj::pcLinesPortrait] = "66";
  testing_support::WriteFile(dir / "laser.prn", brolaj::EncodePrinterSetup(codes));
  testing_support::WriteFile(dir / "Printer.Dat", "laser.prn\r\n");
  // The explicit length 4 keeps the zero byte, at which a plain literal would end; the last two
  // bytes are the interval 4 and 0x10, the 16 lines per tick expected below.
  testing_support::WriteFile(dir / "PrnManag.dat", std::string("\x01\x00\x04\x10", 4));
  testing_support::WriteFile(dir / "Virgula.dat", "\x01");
  Start();
  EXPECT_EQ(brolaj::PrinterCodes[brolaj::pcLinesPortrait], "66");
  EXPECT_TRUE(brolaj::PrintQueueOn);
  EXPECT_FALSE(brolaj::QueuePaused);
  EXPECT_EQ(brolaj::CheckInterval, 4);
  EXPECT_EQ(brolaj::LinesPerTick, 16);
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  screen.Key(tv::kbAltX);
  RunAndFinish();
}

TEST_F(ModuleSettingsTest, TheNumberFormatItemAsksAndWritesTheAnswer) {
  Start();
  ui.Answer(brolaj::cmYes);
  // F10 and Enter open the first menu, and "f" picks its number-format item.
  screen.Key(tv::kbF10).Key(tv::kbEnter).Type("f").Key(tv::kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].flags, 0x0302);
  // The question is worded before the answer takes effect, hence "fara" here although the flag
  // ends true.
  EXPECT_NE(ui.messages()[0].text.find("FORMAT CURENT : fara DELIMITATORI"), std::string::npos);
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  EXPECT_EQ(FileText("Virgula.dat"), "\x01");
}

}  // namespace

// What the module reads at start-up and the firm-data command from its menu, on the headless
// screen: a data directory without a period asks it and shows it, the period files are made,
// the firm's file is read, and "Date ~F~IRMA" writes "Firma.dat".
#include "data/session_period.h"
#include "shell_fixture.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

class BrolajAppStartTest : public ShellTest {
 protected:
  ~BrolajAppStartTest() override { brolaj::FirmIdentity = brolaj::DefaultFirmIdentity(); }
};

TEST_F(BrolajAppStartTest, AFirmWithoutAPeriodIsAskedItAndTheIndicatorShowsIt) {
  std::filesystem::remove(dir / "Luna&an.Dat");
  // The clock stands in 2024: 2025 is the last year a period may have.
  screen.UntilText("Introdu anul curent:").Type("2026").Key(kbEnter);
  screen.UntilText("Introdu anul curent:").Type("2025").Key(kbEnter);
  screen.UntilText("Alegere luna").Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  Start();
  EXPECT_EQ(brolaj::CurrentMonth, 4);
  EXPECT_EQ(brolaj::CurrentYear, 2025);
  EXPECT_EQ(FileText("Luna&an.Dat"), "\x04\xE9\x07");
  EXPECT_EQ(FileText("FIRST.Dat"), "\x04\xE9\x07");
  EXPECT_EQ(FileText("Blocaj.Dat"), "\x01");
  EXPECT_EQ(brolaj::LockedMonth, 1);
  EXPECT_TRUE(brolaj::DataModified) << "no Modificat.dat";
  EXPECT_EQ(brolaj::FirmIdentity, brolaj::DefaultFirmIdentity());
  screen.Do([&] {
    EXPECT_EQ(screen.Row(23), Repeat("\u2591", 24) + "\u258CSRL \u25BAApr.2025\u25C4 DEPOZIT CENTRAL\u2590" +
                                  Repeat("\u2591", 24));
  });
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BrolajAppStartTest, AFirmFileOfAnotherKindIsReportedAtStart) {
  testing_support::WriteFile(dir / "Firma.dat", std::string("\x40\x9C") + std::string(6, '\0'));
  ui.Answer(brolaj::cmOK);
  Start();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("Firma.dat nu contine datele firmei"), std::string::npos);
  EXPECT_EQ(brolaj::FirmIdentity.FirmName, "FIRMA NECONFIGURATA");
  EXPECT_EQ(brolaj::CurrentMonth, 3) << "the period of the file, without a question";
  EXPECT_EQ(brolaj::CurrentYear, 1998);
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(BrolajAppStartTest, DateFirmaAsksTheFirmInBoxesWithTheirStatusLineAndWritesFirmaDat) {
  Start();
  screen.Key(GetAltCode('D')).Type("f");
  screen.UntilText("Numele firmei").Do([&] {
    EXPECT_TRUE(screen.Contains("INSTALARE"));
    EXPECT_EQ(screen.Row(24).substr(0, std::string(" C\u2502  P\u2502  Close  F1 Help").size()),
              " C\u2502  P\u2502  Close  F1 Help");
  });
  screen.Type("OMEGA SRL").Key(kbEnter);
  for (int box = 2; box <= 7; ++box) screen.UntilText("INSTALARE").Key(kbEsc);
  ui.Answer(brolaj::cmYes);
  screen.Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.substr(0, 18), "FIRMA  :OMEGA SRL\r");
  const std::string file = FileText("Firma.dat");
  EXPECT_EQ(file.substr(0, 3 + 25), std::string("\x44\x9C\x5A") + "OMEGA SRL" + std::string(16, ' '));
  EXPECT_EQ(file.size(), 2u + 91 + 42 + 1) << "the other fields empty";
}

}  // namespace

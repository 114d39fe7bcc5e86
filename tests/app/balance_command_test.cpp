// The balance commands in the running module on the demo suite root: the set chosen, the
// balance type asked, and "Balanta.txt" written in the data directory, the same file that
// brolaj-balance writes; cancelling the type writes nothing; a wrong extension is refused.
// The show command then opens the report window on "Balanta.txt".
#include "balance/balance_command.h"

#include "app/balance_program.h"
#include "app/demo_shell_fixture.h"
#include "app/start_up.h"
#include "balance/consolidation_set.h"
#include "platform/text/cp437.h"
#include "print/list_engine.h"
#include "state/module_commands.h"
#include "suite/demo_suite.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

class BalanceCommandTest : public DemoShellTest {
 protected:
  // Runs `command` in the module started in F0: the set typed, then the keys of the type box,
  // then `afterKeys` (to the print dialog that follows the print command).
  void RunCommand(uint16_t command, const std::string& set, std::vector<uint16_t> typeKeys,
                  std::vector<uint16_t> afterKeys = {}) {
    testing_support::ScopedCurrentDir inF0(F0());
    Start();
    screen.Do([this, command] { app->PutEvent(TEvent::Command(command)); }).Wait(1);
    screen.Type(set).Key(kbEnter);
    if (!typeKeys.empty()) {
      screen.Do([&] { EXPECT_TRUE(screen.Contains("Tip balanta")) << screen.Text(); });
      for (uint16_t key : typeKeys) screen.Key(key);
    }
    screen.Wait(1);  // the progress window finds no key to take
    for (uint16_t key : afterKeys) screen.Key(key).Wait(1);
    screen.Key(kbAltX);
    RunAndFinish();
  }
  // What brolaj-balance writes on the same root.
  std::string ProgramOutput(std::vector<std::string> args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::FILE* in = std::tmpfile();
    std::fputs(brolaj::suite::kDemoPassword, in);
    std::rewind(in);
    args.push_back("--password-file=-");
    args.push_back("--output=from-program.txt");
    args.push_back("F0/GRUP.BRL");
    {
      testing_support::ScopedCurrentDir inRoot(dir / "demo");
      EXPECT_EQ(brolaj::RunBalanceProgram(args, out, err, in), brolaj::kBalanceExitWritten);
    }
    std::fclose(out);
    std::fclose(err);
    std::fclose(in);
    brolaj::SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
    brolaj::DataDir = brolaj::SuiteRoot + "F0";
    return testing_support::ReadFile(dir / "demo" / "from-program.txt");
  }
};

TEST_F(BalanceCommandTest, ShowAndPrintWriteWhatBrolajBalanceWrites) {
  RunCommand(brolaj::cmShowBalance, "GRUP.BRL", {kbEnter});  // "Analitica", preselected
  const std::string shown = testing_support::ReadFile(F0() / "Balanta.txt");
  EXPECT_NE(shown.find(" TOTAL GENERAL"), std::string::npos);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ProgramOutput({}), shown);

  RunCommand(brolaj::cmPrintBalance, "GRUP.BRL", {kbDown, kbEnter}, {kbEsc});  // "Sintetica", no print
  const std::string printed = testing_support::ReadFile(F0() / "Balanta.txt");
  EXPECT_NE(printed.find("pag.1/15.03.2024"), std::string::npos);
  EXPECT_EQ(ProgramOutput({"--synthetic", "--print-form"}), printed);
  for (const auto& e : std::filesystem::directory_iterator(F0()))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << "no temporary file left";
}

TEST_F(BalanceCommandTest, CancellingTheTypeOrAWrongExtensionWritesNothing) {
  RunCommand(brolaj::cmShowBalance, "GRUP.BRL", {kbEsc});
  EXPECT_FALSE(std::filesystem::exists(F0() / "Balanta.txt"));

  testing_support::WriteFile(F0() / "GRUP.TXT", "");
  ui.Answer(cmOK);
  RunCommand(brolaj::cmShowBalance, "GRUP.TXT", {});
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Acesta nu este fisier de BROLARE...");
  EXPECT_FALSE(std::filesystem::exists(F0() / "Balanta.txt"));
}

// The window comes up on what the command wrote, with the header rows and fixed columns the
// list recorded; when the command wrote nothing, on the file as it stands.
TEST_F(BalanceCommandTest, ShowOpensTheReportWindowOnBalantaTxt) {
  testing_support::ScopedCurrentDir inF0(F0());
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter);
  screen.Wait(1).Do([&] {
    EXPECT_GT(brolaj::ReportFixedRows, 0);
    EXPECT_GT(brolaj::ReportFixedColumns, 0);
    EXPECT_EQ(TProgram::deskTop->SubViews().size(), 2u) << screen.Text();
    EXPECT_TRUE(screen.Contains("Balanta.txt")) << screen.Text();
    EXPECT_TRUE(TView::CommandEnabled(brolaj::cmExportReport));
  });
  screen.Key(kbAltX);
  RunAndFinish();

  testing_support::WriteFile(F0() / "Balanta.txt", "O BALANTA MAI VECHE\r\n");
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEsc);  // no balance type: nothing written
  screen.Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("O BALANTA MAI VECHE")) << screen.Text();
    EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport)) << "no figures to export";
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

// A refused run says why once, keeps the earlier Balanta.txt byte for byte and opens no
// window on it, nor prints it; so does a report the user abandons. A cancelled command still
// shows the file.
TEST_F(BalanceCommandTest, ARefusedOrAbandonedBalanceKeepsTheEarlierFileAndShowsNoWindow) {
  const std::string earlier = "O BALANTA MAI VECHE\r\n";
  testing_support::WriteFile(F0() / "Balanta.txt", earlier);
  testing_support::WriteFile(dir / "demo" / "FIRMA3" / "error.!!!", "");
  testing_support::ScopedCurrentDir inF0(F0());
  // Shown, the earlier file would be on the screen; printed, the print dialog would be.
  for (const auto& [command, sign] : {std::pair{brolaj::cmShowBalance, "O BALANTA MAI VECHE"},
                                      std::pair{brolaj::cmPrintBalance, "Print:"}}) {
    SCOPED_TRACE(sign);
    ui.Answer(cmOK);
    Start();
    screen.Do([this, command] { app->PutEvent(TEvent::Command(command)); }).Wait(1);
    screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter);
    screen.Wait(1).Do([&] {
      EXPECT_EQ(TProgram::deskTop->SubViews().size(), 1u) << screen.Text();
      EXPECT_FALSE(screen.Contains(sign)) << screen.Text();
    });
    screen.Key(kbAltX);
    RunAndFinish();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(ui.messages().back().text.find("Pericol de eroare la:"), std::string::npos) << ui.messages().back().text;
    EXPECT_EQ(testing_support::ReadFile(F0() / "Balanta.txt"), earlier);
  }
  ASSERT_EQ(ui.messages().size(), 2u) << "each refusal said once";

  // Abandoned at its first line: "Abandon ?" answered yes.
  std::filesystem::remove(dir / "demo" / "FIRMA3" / "error.!!!");
  ui.Answer(cmYes);
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter).Key(kbEsc);
  screen.Wait(1).Do([&] { EXPECT_EQ(TProgram::deskTop->SubViews().size(), 1u) << screen.Text(); });
  screen.Key(kbAltX);
  RunAndFinish();
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[2].text, "\x03" "Abandon ?");
  EXPECT_EQ(testing_support::ReadFile(F0() / "Balanta.txt"), earlier);
  for (const auto& e : std::filesystem::directory_iterator(F0()))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << "no temporary file left";
}

// Alt-E on the balance window: the format chosen gives the name its extension, a file in a
// missing directory or one the report was made from is refused and the dialog comes back,
// then the file is written with the figures brolaj-balance exports.
TEST_F(BalanceCommandTest, TheBalanceWindowExportsItsFigures) {
  testing_support::ScopedCurrentDir inF0(F0());
  ui.Answer(cmOK).Answer(cmOK).Answer(cmNo).Answer(cmOK);
  const std::string set = testing_support::ReadFile(F0() / "GRUP.BRL");
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter);
  screen.Wait(1).Do([&] { EXPECT_NE(screen.Row(24).find("AltE Export"), std::string::npos) << screen.Row(24); });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export balanta")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Balanta.xlsx")) << screen.Text();
  });
  screen.Key(kbDown).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Balanta.csv")) << screen.Text(); });
  screen.Key(GetAltCode('N')).Type("lipsa\\grup.csv").Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Nu gasesc directorul fisierului:\r\x03lipsa\\grup.csv");
    EXPECT_TRUE(screen.Contains("Export balanta")) << "the dialog is back: " << screen.Text();
  });
  // the set file is one of the report's inputs: refused before any question, whatever the
  // spelling, and a file beside it is replaced only when the user agrees
  screen.Key(GetAltCode('N')).Type("..\\f0\\grup.brl").Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text,
              "Fisierul de iesire este chiar o intrare\ra balantei, nu il inlocuiesc:\r\x03..\\f0\\grup.brl");
    EXPECT_TRUE(screen.Contains("Export balanta")) << "the dialog is back: " << screen.Text();
  });
  testing_support::WriteFile(F0() / "alt.csv", "an older export");
  screen.Key(GetAltCode('N')).Type("alt.csv").Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[2].text, "\x03" "Fisierul exista deja:\r\x03" "alt.csv\r\x03" "Il inlocuiesc?");
    EXPECT_TRUE(screen.Contains("Export balanta")) << "the dialog is back: " << screen.Text();
  });
  screen.Key(GetAltCode('N')).Type("grup.csv").Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[3].text, "\x03" "Balanta s-a exportat in\r\x03grup.csv");
    EXPECT_FALSE(screen.Contains("Export balanta")) << screen.Text();
  });
  screen.Key(kbAltX);
  RunAndFinish();

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  {
    testing_support::ScopedCurrentDir inRoot(dir / "demo");
    std::FILE* in = std::tmpfile();
    std::fputs(brolaj::suite::kDemoPassword, in);
    std::rewind(in);
    EXPECT_EQ(brolaj::RunBalanceProgram({"--format", "csv", "--password-file=-", "--output", "-", "F0/GRUP.BRL"},
                                        out, err, in),
              brolaj::kBalanceExitWritten);
    std::fclose(in);
  }
  std::rewind(out);
  std::string expected;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) expected.append(buffer, n);
  std::fclose(out);
  std::fclose(err);
  brolaj::SuiteRoot = *text::Utf8ToCp437((dir / "demo").string() + "/");
  brolaj::DataDir = brolaj::SuiteRoot + "F0";
  EXPECT_NE(expected.find("general_total,0,,TOTAL GENERAL,"), std::string::npos);
  EXPECT_EQ(testing_support::ReadFile(F0() / "grup.csv"), expected);
  EXPECT_EQ(testing_support::ReadFile(F0() / "GRUP.BRL"), set) << "the set is kept";
  EXPECT_EQ(testing_support::ReadFile(F0() / "alt.csv"), "an older export");
}

}  // namespace

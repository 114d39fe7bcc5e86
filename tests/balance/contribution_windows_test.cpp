// The windows on where the balance's figures come from, in the running module on the demo
// group with a chart difference (firm 3 holds 5312 for 5311 and 4111.3 for 4111.2): the
// amounts left out open beside the report, and a double click or Enter on a line of the
// report opens its firms' parts; on a rule or a header line, those of the next line below.
#include "balance/contribution_windows.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/demo_shell_fixture.h"
#include "balance/consolidation_set.h"
#include "platform/text/cp437.h"
#include "print/report_window.h"
#include "state/module_commands.h"
#include "state/module_state.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_suite.h"

namespace {

using namespace shell_test;
using brolaj::ReportWindow;

class ContributionWindowsTest : public DemoShellTest {
 protected:
  ContributionWindowsTest() {
    streams::TypeRegistry registry;
    brolaj::RegisterBalanceTypes(registry);
    const auto firm3 = dir / "demo" / "FIRMA3" / "CSimplu.dat";
    const auto read = brolaj::suite::ReadBalanceFile(firm3, registry);
    EXPECT_TRUE(read.balance) << read.error;
    std::string text = brolaj::suite::PrintBalanceText(*read.balance);
    text = std::regex_replace(text, std::regex("(^|\n)5311\t"), "$015312\t");
    text = std::regex_replace(text, std::regex("(^|\n)4111\\.2\t"), "$014111.3\t");
    const auto parsed = brolaj::suite::ParseBalanceText(text);
    EXPECT_TRUE(parsed.balance) << parsed.error;
    EXPECT_FALSE(brolaj::suite::WriteBalanceFile(firm3, *parsed.balance, registry));
  }

  ReportWindow* Front() { return dynamic_cast<ReportWindow*>(TProgram::deskTop->current); }
};

TEST_F(ContributionWindowsTest, LeftOutBesideTheReportAndEachLineOpensItsFirmsParts) {
  testing_support::ScopedCurrentDir inF0(F0());
  ui.Answer(cmOK).Answer(cmOK);  // the two chart messages
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter).Wait(1);
  screen.Do([&] {
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[0].text.find("Vezi:4111.3"), std::string::npos);
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Balanta.txt");  // the report keeps the keys
    ASSERT_EQ(TProgram::deskTop->SubViews().size(), 3u) << screen.Text();
    EXPECT_TRUE(screen.Contains("Sume neincluse")) << screen.Text();
    // Side by side: the left-out window at the left, the report at the right.
    EXPECT_EQ(Front()->origin.x, 40);
    EXPECT_TRUE(screen.Contains("│..\\FIRMA3      │4111.3│inclus in 4111│")) << screen.Text();
    EXPECT_TRUE(screen.Contains("│TOTAL ..\\FIRMA3│      │              │")) << screen.Text();
    const ReportWindow* leftOut = nullptr;
    for (TView* view : TProgram::deskTop->SubViews()) {
      const auto* window = dynamic_cast<const ReportWindow*>(view);
      if (window && window->title == "Sume neincluse") leftOut = window;
    }
    ASSERT_NE(leftOut, nullptr);
    ASSERT_NE(leftOut->ExportTable(), nullptr);
    EXPECT_EQ(leftOut->ExportTable()->rows.size(), 3u);  // 4111.3, 5312 and the firm's total
  });

  // The report's pane starts at column 41 and row 2, under its three header lines: Balanta.txt's
  // line 3 (1012) is on row 5, line 5 (1061) on row 7. The marked row starts on row 6, the rule
  // between them: Enter there opens 1061's parts.
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(41, 5, 5), "│1012") << screen.Text();
    EXPECT_EQ(screen.TextAt(41, 6, 2), "├─") << screen.Text();
    EXPECT_EQ(screen.TextAt(41, 7, 5), "│1061") << screen.Text();
  });
  screen.Key(kbEnter).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 1061 Rezerve legale");
  });
  // A double click on the header's first line opens the first account's, 1012's.
  screen.Key(kbAltF3).Click(43, 2).Click(43, 2).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 1012 Capital subscris v\x86rsat");
  });
  screen.Key(kbAltF3);
  screen.Click(43, 7).Click(43, 7).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 1061 Rezerve legale");
    // Its figures go to the export: the three firms and their sum, under the report's period.
    const auto& exported = Front()->ExportTable();
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->heading.title, "Contributii: 1061 Rezerve legale");
    EXPECT_EQ(exported->heading.period, "Mar 1998");
    ASSERT_EQ(exported->rows.size(), 4u);
    EXPECT_EQ(exported->rows[3].key, "TOTAL");
    EXPECT_EQ(exported->rows[3].amounts[1], 3900000);  // 39000.00
  });
  screen.Do([&] {  // the whole desktop: the opening credits of the three firms, named, and their sum
    EXPECT_TRUE(screen.Contains("│..\\FIRMA1│ALFA COMERT SRL  │        0.00│    12000.00│")) << screen.Text();
    EXPECT_TRUE(screen.Contains("│..\\FIRMA2│BETA PRODUCTIE SA│        0.00│    10200.00│")) << screen.Text();
    EXPECT_TRUE(screen.Contains("│..\\FIRMA3│GAMA SERVICII SRL│        0.00│    16800.00│")) << screen.Text();
    EXPECT_TRUE(screen.Contains("│TOTAL    │                 │        0.00│    39000.00│")) << screen.Text();
  });

  // Closed, the report is in front again with its marked row on 1061; two lines down it is
  // on 117, and Enter opens that.
  screen.Key(kbAltF3).Key(kbDown).Key(kbDown).Key(kbEnter).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 117 Rezultatul reportat");
  });
  // One line further the marked row is on a rule: Enter opens the account below it, 121.
  screen.Key(kbAltF3).Key(kbDown).Key(kbEnter).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 121 Profit si pierdere");
    EXPECT_EQ(TProgram::deskTop->SubViews().size(), 4u);
  });
  screen.Key(kbAltF3);

  // Three lines down, the class total (line 13) is on row 12.
  screen.Do([&] { EXPECT_EQ(screen.TextAt(41, 12, 15), "│TOTAL  CLASA 1") << screen.Text(); });
  screen.Click(45, 12).Click(45, 12).Wait(1).Do([&] {
    EXPECT_EQ(Front()->title, "Contributii: TOTAL CLASA 1");
    EXPECT_TRUE(screen.Contains("│TOTAL    │                 │        0.00│  1474601.87│")) << screen.Text();
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

// Each window's export names what it exports and proposes its own file, so that none invites
// the user to overwrite the balance's; the format chosen last is offered next.
TEST_F(ContributionWindowsTest, EachWindowsExportNamesItsOwnFiguresAndFile) {
  testing_support::ScopedCurrentDir inF0(F0());
  ui.Answer(cmOK).Answer(cmOK).Answer(cmOK);  // the two chart messages, the export's
  brolaj::LastExportFormat = brolaj::ExportFormat::kXlsx;
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmShowBalance)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter).Wait(1);
  screen.Key(kbEnter).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 1061 Rezerve legale");
    EXPECT_TRUE(screen.Contains("AltE Export")) << screen.Text();
  });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export contributii 1061")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Contrib-1061.xlsx")) << screen.Text();
    EXPECT_FALSE(screen.Contains("Balanta.xlsx")) << screen.Text();
  });
  screen.Key(GetAltCode('J')).Wait(1).Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[2].text, "\x03" "Contributiile la 1061 s-au exportat in\r\x03" "Contrib-1061.json");
  });
  // The left-out window, next after the report: json offered, as chosen last.
  screen.Key(kbAltF3).Key(kbF6).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Sume neincluse");
  });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export sume neincluse")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Neinclus.json")) << screen.Text();
  });
  screen.Key(kbEsc).Key(kbF6).Wait(1).Do([&] { EXPECT_EQ(Front()->title, "Balanta.txt"); });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export balanta")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Balanta.json")) << screen.Text();
  });
  screen.Key(kbEsc).Key(kbAltX);
  RunAndFinish();
  const std::string json = testing_support::ReadFile(F0() / "Contrib-1061.json");
  EXPECT_NE(json.find("\"title\": \"Contributii: 1061 Rezerve legale\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"dotted_key\": \"1061\", \"whole_name\": \"Rezerve legale\"}"), std::string::npos) << json;
  EXPECT_FALSE(std::filesystem::exists(F0() / "Balanta.json"));
}

TEST(ContributionsSubjectTest, TheFileNameKeepsTheKeyWithoutDotsOrBlanks) {
  brolaj::ContributionTable table;
  table.key = "8028.116.16";
  table.name = "Depozit";
  const brolaj::ExportSubject account = brolaj::ContributionsSubject(table);
  EXPECT_EQ(account.title, "Export contributii 8028.116.16");
  EXPECT_EQ(account.baseName, "Contrib-8028_116_16");
  EXPECT_EQ(account.written, "Contributiile la 8028.116.16 s-au exportat in");
  table.key.clear();
  table.name = "TOTAL CLASA 4";
  EXPECT_EQ(brolaj::ContributionsSubject(table).baseName, "Contrib-TOTAL_CLASA_4");
  EXPECT_EQ(brolaj::ExportNamePart(" ..\\a/b*c? "), "a_b_c");
}

}  // namespace

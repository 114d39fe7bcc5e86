// The eliminations command in the running module on the demo group: the worksheet and the
// reconciliation list open side by side, both export their rows, Enter on a worksheet line
// opens its contributions, and Balanta.txt is not written; without the set's ".ELM" the
// command says so and opens nothing.
#include "balance/elimination_command.h"

#include <gtest/gtest.h>

#include "app/demo_shell_fixture.h"
#include "balance/elimination_list.h"
#include "balance/elimination_settings.h"
#include "balance/reconciliation_list.h"
#include "print/report_window.h"
#include "state/module_commands.h"

namespace {

using namespace shell_test;
using brolaj::ReportWindow;

class EliminationCommandTest : public DemoShellTest {
 protected:
  ReportWindow* Front() { return dynamic_cast<ReportWindow*>(TProgram::deskTop->current); }
  const ReportWindow* Titled(const std::string& title) {
    for (TView* view : TProgram::deskTop->SubViews()) {
      const auto* window = dynamic_cast<const ReportWindow*>(view);
      if (window && window->title == title) return window;
    }
    return nullptr;
  }
  void Command() {
    screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmEliminations)); }).Wait(1);
    screen.Type("GRUP.BRL").Key(kbEnter).Key(kbEnter).Wait(1);
  }
};

TEST_F(EliminationCommandTest, TheWorksheetAndTheReconciliationListOpenAndExport) {
  testing_support::ScopedCurrentDir inF0(F0());
  Start();
  Command();
  screen.Do([&] {
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    ASSERT_NE(Front(), nullptr) << screen.Text();
    EXPECT_EQ(Front()->title, "Elimin.txt");  // the worksheet keeps the keys
    const auto& sheet = Front()->ExportTable();
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->rows.empty());
    const brolaj::ReportRow& total = sheet->rows.back();
    EXPECT_EQ(total.kind, brolaj::ReportRowKind::kGeneralTotal);
    EXPECT_EQ(total.amounts[2], 1249950);  // 12 499.50 debited and credited
    EXPECT_EQ(total.amounts[3], 1249950);
    EXPECT_EQ(sheet->heading.period, "Mar 1998");

    const ReportWindow* list = Titled(brolaj::kReconciliationTitle);
    ASSERT_NE(list, nullptr) << screen.Text();
    ASSERT_NE(list->ExportTable(), nullptr);
    bool short50 = false;
    for (const brolaj::ReportRow& row : list->ExportTable()->rows) {
      short50 = short50 || (row.key == "..\\FIRMA1 > ..\\FIRMA3" && row.amounts[3] == 50);
    }
    EXPECT_TRUE(short50);
    EXPECT_TRUE(screen.Contains("│..\\FIRMA1 > ..\\FIRMA3      │")) << screen.Text();
    EXPECT_FALSE(std::filesystem::exists(F0() / "Balanta.txt"));
  });
  // Each window's export names what it exports, never the balance.
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export foaie de consolidare")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Elimin.xlsx")) << screen.Text();
    EXPECT_FALSE(screen.Contains("Balanta.xlsx")) << screen.Text();
  });
  screen.Key(kbEsc).Wait(1);
  // The marked row starts on the line after the first, as in the balance's window: 4511.1.
  screen.Key(kbEnter).Wait(1).Do([&] {
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->title, "Contributii: 4511.1 FIRMA1") << screen.Text();
    ASSERT_NE(Front()->ExportTable(), nullptr);
  });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Export contributii 4511.1")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Contrib-4511_1.xlsx")) << screen.Text();
  });
  screen.Key(kbEsc).Wait(1);
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(EliminationCommandTest, WithoutTheSettingsFileItSaysSoAndOpensNothing) {
  std::filesystem::remove(F0() / "GRUP.ELM");
  testing_support::ScopedCurrentDir inF0(F0());
  ui.Answer(cmOK);
  Start();
  Command();
  screen.Do([&] {
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("Nu exista fisierul de eliminari"), std::string::npos);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(F0() / "Elimin.txt"));
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

// The settings dialog on the demo's GRUP.ELM: a pair added is written; an account that is not
// synthetic is refused with its pair named and the dialog comes back with what was typed.
TEST_F(EliminationCommandTest, TheSettingsDialogEditsTheSetsElmFile) {
  testing_support::ScopedCurrentDir inF0(F0());
  ui.Answer(cmOK);  // the refusal
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmDescribeEliminations)); }).Wait(1);
  screen.Type("GRUP.BRL").Key(kbEnter).Wait(1);
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("GRUP: Eliminari in grup")) << screen.Text();
    EXPECT_TRUE(screen.Contains("..\\FIRMA3")) << screen.Text();
  });
  // From firm 3's number (Alt-2): pair 1's two accounts, then pair 2's holder.
  screen.Key(GetAltCode('2')).Key(kbTab).Key(kbTab).Key(kbTab).Type("45").Key(kbTab).Type("1661");
  screen.Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Perechea 2: contul 45 nu este sintetic");
    EXPECT_TRUE(screen.Contains("GRUP: Eliminari in grup")) << screen.Text();
  });
  // Back on the dialog: pair 2's holder corrected.
  screen.Key(GetAltCode('2')).Key(kbTab).Key(kbTab).Key(kbTab).Type("2671").Key(kbEnter).Wait(1);  // replaces "45"
  screen.Key(kbAltX);
  RunAndFinish();
  const std::vector<std::string> firms = {"..\\FIRMA1", "..\\FIRMA2", "..\\FIRMA3"};
  const brolaj::EliminationSettingsRead read = brolaj::ReadEliminationSettings("GRUP.ELM", firms);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(read.settings.pairs, (std::vector<brolaj::ReciprocalPair>{{4511, 4511}, {2671, 1661}}));
  EXPECT_EQ(read.settings.PartnerOf("..\\FIRMA3"), 3);
}

TEST_F(EliminationCommandTest, ConfiguringTheListWritesItsBuiltInFilesForItsDialog) {
  testing_support::ScopedCurrentDir inF0(F0());
  Start();
  screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmEliminationLayout)); }).Wait(1);
  screen.Do([&] {
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "demo" / "CONFIG.LST" / "ConElim.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir / "demo" / "CONFIG.LST" / "ColElim.dat"));
    EXPECT_TRUE(screen.Contains("Caracteristici lista:Elim")) << screen.Text();
    EXPECT_TRUE(screen.Contains("CONSOLIDARE: ELIMINARI IN GRUP")) << screen.Text();  // the title, scrolled
  });
  screen.Key(kbEsc).Key(kbAltX);
  RunAndFinish();
  // What was written is what the worksheet takes when the files are missing.
  const brolaj::ListSetup setup = brolaj::LoadEliminationListSetup(brolaj::SuiteRoot);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(setup.Columns.size(), brolaj::kEliminationColumns);
  EXPECT_EQ(setup.Columns[4].Header[0], brolaj::DefaultEliminationColumns()[4].Header[0]);
  ASSERT_TRUE(setup.Page);
  EXPECT_EQ(setup.Page->SettingsTitle, brolaj::DefaultEliminationCharacteristics().SettingsTitle);
}

}  // namespace

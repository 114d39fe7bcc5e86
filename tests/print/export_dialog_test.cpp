// The export of a report window with figures, in the running module: the key is on only while
// such a window is in front, a format's hot key gives the name its extension, "Alege..." takes
// the name from the file chooser, and OK writes the window's figures there; Cancel writes
// nothing.
#include "print/export_dialog.h"

#include <sstream>

#include "app/shell_fixture.h"
#include "print/json_export.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "state/module_commands.h"

namespace {

using namespace shell_test;
using brolaj::ReportWindow;

std::shared_ptr<const brolaj::ReportTable> Figures() {
  auto table = std::make_shared<brolaj::ReportTable>();
  table->heading.title = "BALANTA";
  table->heading.decimals = 2;
  brolaj::ReportRow row;
  row.key = "401";
  row.name = "Furnizori";
  row.amounts[0] = 12345;
  table->rows.push_back(row);
  return table;
}

class ExportDialogTest : public ShellTest {
 protected:
  ExportDialogTest() { testing_support::WriteFile(dir / "raport.txt", "R401 Furnizori 123.45\r\n"); }
  ReportWindow* Show() { return brolaj::ShowTextFile("raport", (dir / "raport.txt").string(), 0, 0); }
};

TEST_F(ExportDialogTest, TheKeyIsOnOnlyWhileAWindowWithFiguresIsInFront) {
  Start();
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport));
  ReportWindow* first = Show();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport)) << "a text file alone has no figures";
  first->SetExportTable(Figures());
  EXPECT_TRUE(TView::CommandEnabled(brolaj::cmExportReport));
  ReportWindow* second = Show();
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport)) << "the window in front has none";
  second->Close();
  EXPECT_TRUE(TView::CommandEnabled(brolaj::cmExportReport)) << "the first is in front again";
  first->SetExportTable(nullptr);
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport));
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ExportDialogTest, AFormatsHotKeyAndTheChooserGiveTheNameOkWritesTheFigures) {
  Start();
  Show()->SetExportTable(Figures());
  ui.Answer(cmOK);
  screen.Key(GetAltCode('E')).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Balanta.xlsx")) << screen.Text(); });
  screen.Key(GetAltCode('J')).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Balanta.json")) << screen.Text(); });
  screen.Key(GetAltCode('A')).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Fisier pentru export")) << screen.Text(); });
  screen.Type("ales.json").Key(kbEnter).Wait(1).Do([&] {
    EXPECT_FALSE(screen.Contains("Fisier pentru export")) << screen.Text();
    EXPECT_TRUE(screen.Contains("ales.json")) << "the chosen name in the dialog: " << screen.Text();
  });
  screen.Key(kbEnter).Wait(1).Do([&] {
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.ends_with("ales.json")) << ui.messages()[0].text;
    EXPECT_FALSE(screen.Contains("Export balanta")) << screen.Text();
  });
  // Cancel: nothing written
  screen.Key(GetAltCode('E')).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Export balanta")) << screen.Text(); });
  screen.Key(kbEsc).Wait(1).Do([&] { EXPECT_FALSE(screen.Contains("Export balanta")) << screen.Text(); });
  screen.Key(kbAltX);
  RunAndFinish();
  std::ostringstream expected;
  brolaj::WriteJson(*Figures(), expected);
  EXPECT_EQ(FileText("ales.json"), expected.str());
  EXPECT_FALSE(std::filesystem::exists(dir / "Balanta.xlsx"));
  EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace

// The export of a report window with figures, in the running module: the key is on, and
// shown on the status line, only while such a window is in front, a format's hot key gives the
// name its extension, "Alege..." takes the name from the file chooser, and OK writes the
// window's figures there; Cancel writes nothing. The next dialog offers the format chosen, and
// the name line keeps the tape's operator keys.
#include "print/export_dialog.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <sstream>

#include "app/shell_fixture.h"
#include "print/json_export.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "state/module_commands.h"
#include "tools/tape_view.h"

namespace {

using namespace shell_test;
using brolaj::ReportWindow;

// Opens report windows over one small text file, attaches a table of figures to them and follows
// what the export command does with it. Figures builds a new but equal table at each call, so the
// expected JSON can be made separately from the table the window holds. Its amount 12345 with 2
// decimals is the 123.45 of the text file. The command's state follows the window in front, so the
// order in which windows are shown, closed and given tables matters.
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
  // The new window comes to the front without a table, so the command goes off although the first
  // window still has its figures.
  ReportWindow* second = Show();
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport)) << "the window in front has none";
  second->Close();
  EXPECT_TRUE(TView::CommandEnabled(brolaj::cmExportReport)) << "the first is in front again";
  // Taking the table away must switch the command off at once, with no change of the window in
  // front.
  first->SetExportTable(nullptr);
  EXPECT_FALSE(TView::CommandEnabled(brolaj::cmExportReport));
  screen.Key(kbAltX);
  RunAndFinish();
}

// The status line offers "AltE Export" on a window with figures only: not on a text file
// shown with "Display alte texte", where the key does nothing.
TEST_F(ExportDialogTest, TheStatusLineShowsTheKeyOnlyWhereItWorks) {
  Start();
  ReportWindow* withFigures = nullptr;
  screen.Do([&] { withFigures = Show(); }).Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(0, 24, 80).find("Export"), std::string::npos) << screen.TextAt(0, 24, 80);
    EXPECT_NE(screen.TextAt(0, 24, 80).find("AltF3 Close"), std::string::npos) << screen.TextAt(0, 24, 80);
  });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] { EXPECT_FALSE(screen.Contains("Export balanta")) << screen.Text(); });
  screen.Do([&] { withFigures->SetExportTable(Figures()); }).Wait(1).Do([&] {
    EXPECT_NE(screen.TextAt(0, 24, 80).find("AltE Export"), std::string::npos) << screen.TextAt(0, 24, 80);
  });
  screen.Do([&] { Show(); }).Wait(1).Do([&] {
    EXPECT_EQ(screen.TextAt(0, 24, 80).find("Export"), std::string::npos) << "the window in front has none";
  });
  screen.Key(kbAltX);
  RunAndFinish();
}

TEST_F(ExportDialogTest, AFormatsHotKeyAndTheChooserGiveTheNameOkWritesTheFigures) {
  brolaj::LastExportFormat = brolaj::ExportFormat::kXlsx;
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

// What cannot take an export is refused with a message naming it and the dialog comes back:
// a read-only file (no question asked), a socket, the module's own screen. A link leads to
// its file, replaced with its permissions once the user agrees; a FIFO is written as a stream.
// The format of the last OK comes first in the next dialog, with its extension on the name; a
// dialog cancelled leaves it. With the tape open, the name line keeps "+ - *" for the name.
TEST_F(ExportDialogTest, TheNextDialogOffersTheFormatChosenAndTheNameKeepsTheTapesKeys) {
  brolaj::LastExportFormat = brolaj::ExportFormat::kXlsx;
  Start();
  Show()->SetExportTable(Figures());
  ui.Answer(cmOK);
  screen.Key(GetAltCode('E')).Wait(1).Key(GetAltCode('R')).Wait(1).Do([&] {
    EXPECT_TRUE(screen.Contains("Balanta.csv")) << screen.Text();
  });
  screen.Key(kbEnter).Wait(1).Do([&] { EXPECT_EQ(brolaj::LastExportFormat, brolaj::ExportFormat::kCsvExcelRo); });
  screen.Key(GetAltCode('E')).Wait(1).Do([&] { EXPECT_TRUE(screen.Contains("Balanta.csv")) << screen.Text(); });
  screen.Key(GetAltCode('H')).Wait(1).Key(kbEsc).Wait(1).Do([&] {
    EXPECT_EQ(brolaj::LastExportFormat, brolaj::ExportFormat::kCsvExcelRo) << "cancelled";
    brolaj::OpenTape();
  });
  screen.Key(GetAltCode('E')).Wait(1).Key(GetAltCode('N')).Type("a+b-c*.csv").Wait(1).Do([&] {
    const auto* dialog = dynamic_cast<const brolaj::ExportDialog*>(TProgram::deskTop->current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FileName(), "a+b-c*.csv");
    EXPECT_TRUE(brolaj::Tape()->Entries().empty());
  });
  screen.Key(kbEsc).Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("Balanta.csv").substr(0, 14), "\xEF\xBB\xBFkind;level;");  // the Romanian csv
}

TEST_F(ExportDialogTest, ReadOnlyFilesAndNonFilesAreRefusedLinksAndFifosAreFollowed) {
  testing_support::WriteFile(dir / "ro.json", "keep me");
  std::filesystem::permissions(dir / "ro.json", std::filesystem::perms::owner_read);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "priza").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_directory(dir / "arhiva");
  testing_support::WriteFile(dir / "arhiva" / "luna.json", "last month");
  std::filesystem::permissions(dir / "arhiva" / "luna.json", std::filesystem::perms(0640));
  std::filesystem::create_symlink("arhiva/luna.json", dir / "curent.json");
  ASSERT_EQ(::mkfifo((dir / "teava").c_str(), 0600), 0);
  std::future<std::string> reader = std::async(std::launch::async, [&] { return FileText("teava"); });

  Start();
  Show()->SetExportTable(Figures());
  ui.Answer(cmOK).Answer(cmOK).Answer(cmOK).Answer(cmYes).Answer(cmOK).Answer(cmOK);
  screen.Key(GetAltCode('E')).Wait(1).Key(GetAltCode('J')).Wait(1);
  for (const char* name : {"ro.json", "priza", "/dev/stdout"}) {
    screen.Key(GetAltCode('N')).Type(name).Key(kbEnter).Wait(1).Do([&] {
      EXPECT_TRUE(screen.Contains("Export balanta")) << "the dialog is back: " << screen.Text();
    });
  }
  screen.Key(GetAltCode('N')).Type("curent.json").Key(kbEnter).Wait(1);
  screen.Key(GetAltCode('E')).Wait(1).Key(GetAltCode('J')).Wait(1);
  screen.Key(GetAltCode('N')).Type("teava").Key(kbEnter).Wait(1);
  screen.Key(kbAltX);
  RunAndFinish();
  ::close(sock);

  std::ostringstream expected;
  brolaj::WriteJson(*Figures(), expected);
  ASSERT_EQ(ui.messages().size(), 6u);
  EXPECT_EQ(ui.messages()[0].text, "Fisierul este protejat la scriere:\r\x03ro.json");
  EXPECT_EQ(ui.messages()[1].text, "Un socket nu poate primi lista:\r\x03priza");
  EXPECT_EQ(ui.messages()[2].text, "Ecranul modulului nu poate primi lista:\r\x03/dev/stdout");
  EXPECT_NE(ui.messages()[3].text.find("Il inlocuiesc?"), std::string::npos) << ui.messages()[3].text;
  EXPECT_TRUE(ui.messages()[4].text.ends_with("curent.json")) << ui.messages()[4].text;
  EXPECT_TRUE(ui.messages()[5].text.ends_with("teava")) << ui.messages()[5].text;
  EXPECT_EQ(FileText("ro.json"), "keep me");
  EXPECT_TRUE(std::filesystem::is_socket(dir / "priza"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "curent.json"));
  EXPECT_EQ(FileText("arhiva/luna.json"), expected.str());
  EXPECT_EQ(std::filesystem::status(dir / "arhiva" / "luna.json").permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "arhiva"), {}), 1) << "no temporary left";
  if (const int fd = ::open((dir / "teava").c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  EXPECT_EQ(reader.get(), expected.str());
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "teava"));
}

}  // namespace

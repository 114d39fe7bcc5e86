// The start-up configuration in the running application: a new firm directory gets every
// constant file, the automatic accounts and the register of warehouses as the suite lays
// them out, and the exit writes the session settings; the files are read in their order,
// which the period question in the middle of the start shows.
#include "app/startup_configuration.h"

#include <algorithm>

#include "app/start_up.h"
#include "data/auto_accounts.h"
#include "data/constant_files.h"
#include "data/session_settings.h"
#include "data/units_of_measure.h"
#include "print/queue_settings.h"
#include "shell_fixture.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace {

using namespace shell_test;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}
// A text field of `width` bytes: the length byte, the text, zeros.
std::string Field(const std::string& text, size_t width) {
  std::string field(1, char(text.size()));
  field += text;
  field.resize(width, '\0');
  return field;
}
std::string Warehouse(int code, const std::string& name) { return Bytes({code, 0}) + Field(name, 249); }
std::string Entry(int code, int recNo) { return Bytes({0x50, 0xC3, 2, 0, code, recNo, 0, 0, 0, 0}); }

class StartupConfigurationTest : public ShellTest {
 protected:
  StartupConfigurationTest() { brolaj::SuiteRoot = dir.path().string() + "/"; }
  ~StartupConfigurationTest() override {
    app.reset();
    brolaj::SuiteRoot = savedRoot;
    brolaj::SetClipboardText("");
    brolaj::ScreenSaverDelay = brolaj::kScreenSaverOff;
    brolaj::UnitsOfMeasure = brolaj::DefaultUnitsOfMeasure();
    brolaj::AutoAccounts = brolaj::DefaultAutoAccounts();
    for (auto& c : brolaj::ConstantCollections) c.reset();
    brolaj::PrintQueueOn = false;
    brolaj::QueuePaused = true;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  const std::string savedRoot = brolaj::SuiteRoot;
};

TEST_F(StartupConfigurationTest, NewFirmDirectoryGetsTheSuitesFilesAndTheExitTheSessionSettings) {
  Start();
  for (const char* name : {"ConstIO.dat", "ConstMF.dat", "AutoCont.dat", "Gestiuni.dat", "Gestiuni.ndx"})
    EXPECT_TRUE(Exists(name)) << name << " made by the start";
  EXPECT_FALSE(Exists("ScrSaver.dat")) << "written at exit";
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());

  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename());
  EXPECT_TRUE(std::includes(names.begin(), names.end(), StartupFiles().begin(), StartupFiles().end()));
  EXPECT_FALSE(Exists("Ranger.dat")) << "left to the suite";

  // A collection (id 40000, count, limit 256, delta 256) of constants (id 60004, a name of
  // 35 bytes, two flags, seven accounts of 21 bytes): 8 bytes and 186 a record.
  EXPECT_EQ(FileText("ConstFur.dat"), Bytes({0x40, 0x9C, 1, 0, 0, 1, 0, 1, 0x64, 0xEA}) + Field("Furnizor 401", 35) +
                                          Bytes({1, 1}) + Field("401", 21) + std::string(6 * 21, '\0'));
  const std::pair<const char*, size_t> sizes[] = {{"ConstIO.dat", 10}, {"ConstCli.dat", 1}, {"ConstBnk.dat", 8},
                                                  {"ConstAvD.dat", 1}, {"ConstMF.dat", 1}};
  for (const auto& [name, records] : sizes) EXPECT_EQ(FileText(name).size(), 8 + 186 * records) << name;
  const std::string autoAccounts = FileText("AutoCont.dat");
  ASSERT_EQ(autoAccounts.size(), 40u * 42);
  EXPECT_EQ(autoAccounts.substr(0, 42), Field("Inchidere cheltuieli", 21) + Field("121", 21));
  EXPECT_EQ(autoAccounts.substr(39 * 42), Field("Chelt in vama", 21) + Field("635", 21));

  EXPECT_EQ(FileText("Gestiuni.dat"), Warehouse(1, "DEPOZIT CENTRAL"));
  EXPECT_EQ(FileText("Gestiuni.ndx"), Entry(0, 0) + Entry(1, 0));
  EXPECT_EQ(FileText("ScrSaver.dat"), Bytes({0xFF, 0x7F, 0, 0}) + std::string(256, '\0'))
      << "the 32767 seconds that the station's registration sets";
  EXPECT_EQ(FileText("GestCure.dat"), Bytes({1, 0}));
}

TEST_F(StartupConfigurationTest, FilesAreReadInTheirOrderAroundThePeriodQuestion) {
  std::filesystem::remove(dir / "Luna&an.Dat");
  testing_support::WriteFile(dir / "ScrSaver.dat", Bytes({120, 0, 0, 0, 2}) + "77");
  testing_support::WriteFile(dir / "GestCure.dat", Bytes({2, 0}));
  testing_support::WriteFile(dir / "Gestiuni.dat", Warehouse(1, "A") + Warehouse(2, "MAGAZIN"));
  testing_support::WriteFile(dir / "Gestiuni.ndx", "");  // unreadable: two boxes, then a rebuild
  testing_support::WriteFile(dir / "UM.Dat", "kg\r\nend\r\n");
  testing_support::WriteFile(dir / "PrnManag.dat", Bytes({1, 0, 1, 33}));
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  screen.UntilText("Introdu anul curent:").Do([&] {
    // Before the period: the session settings, the units, the constants.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(brolaj::ClipboardText(), "77");
    EXPECT_EQ(brolaj::CurrentWarehouse, "MAGAZIN");
    EXPECT_EQ(brolaj::UnitsOfMeasure[1], "kg ");
    EXPECT_TRUE(Exists("ConstMF.dat"));
    // After it: the automatic accounts and the queue.
    EXPECT_FALSE(Exists("AutoCont.dat"));
    EXPECT_FALSE(brolaj::PrintQueueOn);
  });
  screen.Type("2020").Key(kbEnter);
  screen.UntilText("Alegere luna").Key(kbEnter);
  Start();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_TRUE(ui.messages()[1].text.starts_with("\x03Index corupt !")) << ui.messages()[1].text;
  EXPECT_TRUE(Exists("AutoCont.dat"));
  EXPECT_TRUE(brolaj::PrintQueueOn);
  EXPECT_EQ(brolaj::ScreenSaverDelay, 120);
  screen.Do([&] { EXPECT_TRUE(screen.Contains("\u25BAIan.2020\u25C4 MAGAZIN\u2590")) << screen.Row(23); });
  brolaj::SetClipboardText("3,14");
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("ScrSaver.dat"), Bytes({120, 0, 0, 0, 4}) + "3,14" + std::string(251, '\0'));
  EXPECT_EQ(FileText("GestCure.dat"), Bytes({2, 0}));
}

}  // namespace

// The suite's base application: the settings, palette and history files written at the end
// (exact bytes), read back at the next start, and damaged, wrong-sized or missing files
// leaving the built-in values without a crash; the colour registers; a failed write that is
// reported nowhere; read-only files left as they are.
#include <filesystem>
#include <map>

#include "app/suite_app.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/tv/app_palette.h"
#include "platform/tv/dialog.h"
#include "platform/tv/history.h"
#include "platform/tv/history_list.h"
#include "platform/tv/input_line.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using testing_support::WriteFile;

// The length is given because the first byte is zero and would otherwise end the string at once.
const std::string kRegisters("\x00\x01\x02\x03\x04\x05\x14\x07\x18\x6B\x16\x1B\x24\x25\x76\x3F", 16);
// The same values as in kRegisters for registers 1 to 14; registers 0 and 15 are not set at the
// end of a run.
const std::vector<std::pair<int, uint8_t>> kRegistersAtEnd = {{1, 0x01},  {2, 0x02},  {3, 0x03},  {4, 0x04}, {5, 0x05},
                                                              {6, 0x14},  {7, 0x07},  {8, 0x18},  {9, 0x6B}, {10, 0x16},
                                                              {11, 0x1B}, {12, 0x24}, {13, 0x25}, {14, 0x76}};

std::string DefaultPaletteBytes() {
  const auto entries = DefaultAppPalette(AppPaletteKind::apColor).Entries();
  return std::string(entries.begin(), entries.end());
}

// A palette file whose desktop entry is 0x1E and whose register 3 is 0x3B.
std::string ChangedPaletteFile() {
  std::string palette = DefaultPaletteBytes();
  // Palette entries are numbered from 1, so byte 0 of the file is entry 1, the one that a later
  // test changes with Set(1, 0x1E).
  palette[0] = '\x1E';
  std::string registers = kRegisters;
  registers[3] = '\x3B';
  return palette + '\0' + registers;
}

// A test may call Start again after QuitNow to play the next run in the same directory. Globals
// such as DoubleDelay live on between the two runs, so a test that wants to see a value come from
// a file must first set the global to something else.
class SuiteAppTest : public ShellTest {
 protected:
  // The exit key is queued behind whatever the test has already scripted. When this returns, the
  // application is gone and its files can be compared.
  void QuitNow() {
    screen.Key(kbAltX);
    RunAndFinish();
  }
  std::vector<uint8_t> AppPalette() {
    const auto e = app->GetPalette()->Entries();
    return {e.begin(), e.end()};
  }
  std::vector<uint8_t> DefaultPalette() {
    const auto e = DefaultAppPalette(AppPaletteKind::apColor).Entries();
    return {e.begin(), e.end()};
  }
};

TEST_F(SuiteAppTest, QuittingWritesSettingsPaletteAndHistoryFiles) {
  Start();
  EXPECT_TRUE(video.calls.empty());  // no palette file: the registers are left alone
  tv::HistoryAdd(1, "abc");
  tv::HistoryAdd(55, "F0");
  QuitNow();
  EXPECT_EQ(FileText("AppBrol.dat"), "Vostrel.sav\r\n8=DoubleDelay\r\nFalse=MouseReverse\r\n");
  const std::string palette = FileText("Vostrel.sav");
  // 71 palette entries, one zero byte and 16 registers make 88 bytes.
  ASSERT_EQ(palette.size(), 88u);
  EXPECT_EQ(palette.substr(0, 71), DefaultPaletteBytes());
  EXPECT_EQ(palette[71], '\0');
  EXPECT_EQ(palette.substr(72), kRegisters);
  // The first two bytes are the size of what follows, low byte first. Each record is a zero byte,
  // the history id, the text's length and the text: 3 + 3 bytes for "abc" and 3 + 2 for "F0" make
  // 11, or 13 with the size. The literals are split because a, b, c and F would be read as hex
  // digits of the escape before them.
  EXPECT_EQ(FileText("Hist11.dat"), std::string("\x0B\x00" "\x00\x01\x03" "abc" "\x00\x37\x02" "F0", 13));
  EXPECT_EQ(video.calls, kRegistersAtEnd);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SuiteAppTest, NextStartReadsBackColoursMouseSettingsAndHistory) {
  Start();
  TPalette changed(DefaultAppPalette(AppPaletteKind::apColor));
  changed.Set(1, 0x1E);
  app->SetAppPalette(changed);
  brolaj::PaletteRegisters[3] = 0x3B;
  tv::DoubleDelay = 12;
  tv::MouseReverse = true;
  tv::HistoryAdd(1, "Firma SRL");
  QuitNow();
  EXPECT_EQ(FileText("Vostrel.sav"), ChangedPaletteFile());
  EXPECT_EQ(FileText("AppBrol.dat"), "Vostrel.sav\r\n12=DoubleDelay\r\nTrue=MouseReverse\r\n");

  // Put back to other values, so that 12 and true below can come only from the settings file.
  tv::DoubleDelay = 8;
  tv::MouseReverse = false;
  // Drops the calls made at the end of the first run, so the list holds only those of the second
  // start.
  video.calls.clear();
  Start();
  EXPECT_EQ(tv::DoubleDelay, 12);
  EXPECT_TRUE(tv::MouseReverse);
  EXPECT_EQ(AppPalette()[0], 0x1E);
  // With a palette file present the start sets all 16 registers, unlike the end of a run, which
  // sets 14.
  ASSERT_EQ(video.calls.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(video.calls[size_t(i)], std::make_pair(i, uint8_t(i == 3 ? 0x3B : uint8_t(kRegisters[size_t(i)]))));
  }
  EXPECT_EQ(tv::HistoryCount(1), 1);

  // The input line's history button offers the text typed at the last run.
  TDialog dialog(TRect(10, 5, 50, 12), "Cauta");
  auto* line = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), 40));
  dialog.Insert(std::make_unique<THistory>(TRect(30, 2, 33, 3), line, 1));
  // The history button answers the Down key only while its linked input line has the focus.
  line->Select();
  screen.Wait(1).Do([&] { EXPECT_EQ(screen.AttrAt(40, 20), 0x1E); });  // the pattern's new colour
  screen.Key(kbDown).Do([&] { EXPECT_TRUE(screen.Contains("Firma SRL")) << screen.Text(); });
  // The first Esc closes the history list, the second the dialog. All keys are queued before
  // ExecView, which does not return until the dialog ends.
  screen.Key(kbEsc).Key(kbEsc);
  TProgram::deskTop->ExecView(&dialog);
  QuitNow();
}

// The files to lay out before the start, by name and exact bytes. The flag puts a directory where
// the palette file belongs.
struct DamagedCase {
  const char* name;
  std::map<std::string, std::string> files;
  bool paletteIsDirectory = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFilesTest : public SuiteAppTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFilesTest, GiveTheBuiltInValuesAndAreRewrittenAtTheEnd) {
  for (const auto& [name, bytes] : GetParam().files) WriteFile(dir / name, bytes);
  if (GetParam().paletteIsDirectory) std::filesystem::create_directory(dir / "Vostrel.sav");
  Start();
  EXPECT_EQ(AppPalette(), DefaultPalette());
  EXPECT_TRUE(video.calls.empty());
  EXPECT_EQ(brolaj::PaletteRegisters, brolaj::kDefaultPaletteRegisters);
  // The fixture noted these two before the start, so they show that a bad settings line leaves the
  // value alone.
  EXPECT_EQ(tv::DoubleDelay, savedDoubleDelay);
  EXPECT_EQ(tv::MouseReverse, savedMouseReverse);
  EXPECT_EQ(tv::HistoryCount(1), 0);
  EXPECT_EQ(brolaj::PaletteName, "Vostrel.sav");
  QuitNow();
  EXPECT_EQ(FileText("AppBrol.dat"), "Vostrel.sav\r\n8=DoubleDelay\r\nFalse=MouseReverse\r\n");
  // The directory cannot be replaced by a file, and the exit passes over that without a message.
  if (!GetParam().paletteIsDirectory) {
    EXPECT_EQ(FileText("Vostrel.sav").size(), 88u);
  }
  // An empty history is only its size, two zero bytes.
  EXPECT_EQ(FileText("Hist11.dat"), std::string("\x00\x00", 2));
  EXPECT_TRUE(ui.messages().empty());
}

// A well-formed file of 88 bytes with every register at 0x3F. The cases below cut or add one byte,
// so the size alone is wrong.
const std::string kGoodPalette = DefaultPaletteBytes() + '\0' + std::string(16, '\x3F');

// Each case breaks one rule. 70000 does not fit the 16-bit delay. The history cases claim 32 bytes
// where 6 follow, claim 1280 that are all there but exceed the capacity, give a text length of 9
// with 3 bytes left, or start a record with 7 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFilesTest,
    ::testing::Values(
        DamagedCase{"BinarySettings", {{"AppBrol.dat", std::string("\xFF\xFE\x00junk\r\n\x01=x\r\n\x02", 14)}}},
        DamagedCase{"NonNumbers", {{"AppBrol.dat", "Vostrel.sav\r\nx8=DoubleDelay\r\nmaybe=MouseReverse\r\n"}}},
        DamagedCase{"OutOfRangeDelays", {{"AppBrol.dat", "Vostrel.sav\r\n70000=DoubleDelay\r\nTRUEX=MouseReverse\r\n"}}},
        DamagedCase{"NegativeDelay", {{"AppBrol.dat", "Vostrel.sav\r\n-3=DoubleDelay\r\n"}}},
        DamagedCase{"EmptySettings", {{"AppBrol.dat", ""}}},
        DamagedCase{"LongLine", {{"AppBrol.dat", std::string(70000, 'A') + "\r\n"}}},
        DamagedCase{"ShortPalette", {{"Vostrel.sav", kGoodPalette.substr(0, 87)}}},
        DamagedCase{"LongPalette", {{"Vostrel.sav", kGoodPalette + 'x'}}},
        DamagedCase{"EmptyPalette", {{"Vostrel.sav", ""}}},
        DamagedCase{"PaletteIsADirectory", {}, true},
        DamagedCase{"OneByteHistory", {{"Hist11.dat", "\x05"}}},
        DamagedCase{"HistoryCountPastTheEnd", {{"Hist11.dat", std::string("\x20\x00\x00\x01\x03" "abc", 8)}}},
        DamagedCase{"HistoryCountOverCapacity", {{"Hist11.dat", std::string("\x00\x05", 2) + std::string(1280, '\0')}}},
        DamagedCase{"HistoryRecordTooLong", {{"Hist11.dat", std::string("\x06\x00\x00\x01\x09" "abc", 8)}}},
        DamagedCase{"HistoryWithoutZeroByte", {{"Hist11.dat", std::string("\x06\x00\x07\x01\x03" "abc", 8)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuiteAppTest, LowerCaseTrueSwapsTheButtonsAndTheDelayIsTaken) {
  WriteFile(dir / "AppBrol.dat", "Vostrel.sav\r\n12=DoubleDelay\r\ntrue=MouseReverse\r\n");
  Start();
  EXPECT_EQ(tv::DoubleDelay, 12);
  EXPECT_TRUE(tv::MouseReverse);
  QuitNow();
}

// The first line of the settings names the palette file, for reading and for writing back, so no
// Vostrel.sav is made.
TEST_F(SuiteAppTest, NamedPaletteFileIsReadAndWrittenBack) {
  WriteFile(dir / "AppBrol.dat", "Mine.sav\r\n8=DoubleDelay\r\nFalse=MouseReverse\r\n");
  WriteFile(dir / "Mine.sav", ChangedPaletteFile());
  Start();
  EXPECT_EQ(AppPalette()[0], 0x1E);
  EXPECT_EQ(brolaj::PaletteName, "Mine.sav");
  QuitNow();
  EXPECT_EQ(FileText("Mine.sav"), ChangedPaletteFile());
  EXPECT_FALSE(std::filesystem::exists(dir / "Vostrel.sav"));
  EXPECT_EQ(FileText("AppBrol.dat").substr(0, 10), "Mine.sav\r\n");
}

TEST_F(SuiteAppTest, NamedFileThatIsMissingOrNoPaletteGivesWayToVostrelSav) {
  // A missing palette file: the suite's own is read instead.
  WriteFile(dir / "AppBrol.dat", "Lipsa.sav\r\n");
  WriteFile(dir / "Vostrel.sav", ChangedPaletteFile());
  Start();
  EXPECT_EQ(brolaj::PaletteName, "Vostrel.sav");
  EXPECT_EQ(AppPalette()[0], 0x1E);
  QuitNow();
  EXPECT_FALSE(std::filesystem::exists(dir / "Lipsa.sav"));

  // A file of another kind is never written over with colours.
  const std::string report(200, 'R');
  WriteFile(dir / "AppBrol.dat", "Balanta.txt\r\n");
  WriteFile(dir / "Balanta.txt", report);
  Start();
  EXPECT_EQ(brolaj::PaletteName, "Vostrel.sav");
  QuitNow();
  EXPECT_EQ(FileText("Balanta.txt"), report);
  EXPECT_EQ(FileText("AppBrol.dat").substr(0, 13), "Vostrel.sav\r\n");
}

TEST_F(SuiteAppTest, MonochromeScreenKeepsTheRegistersAlone) {
  // Must be set before Start, which picks the palette kind from it; the fixture's destructor puts
  // the mode back.
  tv::TScreen::mode = tv::ScreenMode::smMonochrome;
  WriteFile(dir / "Vostrel.sav", ChangedPaletteFile());
  Start();
  EXPECT_EQ(app->paletteKind, AppPaletteKind::apMonochrome);
  EXPECT_EQ(AppPalette()[0], 0x1E);  // the saved palette is taken all the same
  QuitNow();
  EXPECT_TRUE(video.calls.empty());
}

TEST_F(SuiteAppTest, FailedWritesAtTheEndAskOnlyAboutTheSoundSignals) {
  Start();
  // Installed only after Start, so the files that a start makes are written normally and just the
  // exit meets the full disk. The fault never wears off, and the scope object is declared last so
  // that it lets go of the file system before that is destroyed.
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kCreate, .error = dos::kDiskFull, .times = dos::Fault::kForever});
  dos::ScopedFileSystem use(faults);
  // Only the module's sound signals are saved with the settings saver, which asks: no
  // retry, and yes to giving them up.
  ui.Answer(tv::cmNo).Answer(tv::cmYes);
  QuitNow();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_NE(ui.messages()[1].text.find("<Noises.dat>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "AppBrol.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Vostrel.sav"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Hist11.dat"));
}

// As DOS refuses to create over a read-only file, the end of the run leaves such files as
// they are, says nothing and leaves no temporary file (".~" + a unique suffix) behind.
TEST_F(SuiteAppTest, ReadOnlyFilesAreNotWrittenOverAtTheEnd) {
  // The history size 0x0A is one record: 3 bytes and the 7 of "Alfa SA".
  const std::map<std::string, std::string> files = {
      {"AppBrol.dat", "Vostrel.sav\r\n12=DoubleDelay\r\ntrue=MouseReverse\r\n"},
      {"Vostrel.sav", ChangedPaletteFile()},
      {"Hist11.dat", std::string("\x0A\x00\x00\x01\x07" "Alfa SA", 12)}};
  for (const auto& [name, bytes] : files) {
    WriteFile(dir / name, bytes);
    std::filesystem::permissions(dir / name, std::filesystem::perms(0444));
  }
  Start();
  // These three changes make what the exit would write differ from the files, so a write that got
  // through would show in the comparison.
  tv::DoubleDelay = 9;
  brolaj::PaletteRegisters[3] = 0x20;
  tv::HistoryAdd(1, "Beta SRL");
  QuitNow();
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(FileText(name), bytes) << name;
    EXPECT_EQ(std::filesystem::status(dir / name).permissions(), std::filesystem::perms(0444)) << name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
  EXPECT_TRUE(ui.messages().empty());
}

TEST(HistoryFileName, IsHistThenTheModuleNumber) {
  EXPECT_EQ(brolaj::HistoryFileName(11), "Hist11.dat");
  // The number is written without padding.
  EXPECT_EQ(brolaj::HistoryFileName(3), "Hist3.dat");
}

}  // namespace

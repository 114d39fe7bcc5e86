// The module's sound signals and colour palette as the application runs them: Noises.dat
// read at start (its signals reaching the message boxes) and written back at exit, and the
// two editors opened from their items of the UNELTE menu.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "tools/sound_signals.h"
#include "ui/message_dialog.h"

namespace {

using namespace shell_test;

// One active signal: the collection (type 40000, Count 1, Limit 10, Delta 5), then the
// signal (type 40016, Ton 2, Tempo 30, active, "h", "", "").
const std::string kNoises("\x40\x9C\x01\x00\x0A\x00\x05\x00"
                          "\x50\x9C\x02\x1E\x00\x00\x01h\x00\x00",
                          18);

class ToolCommandsTest : public ShellTest {};

TEST_F(ToolCommandsTest, NoisesIsReadAtStartAndWrittenBackAtExit) {
  testing_support::WriteFile(dir / "Noises.dat", kNoises);
  Start();
  EXPECT_EQ(brolaj::SoundSignalList->Count(), 1);
  EXPECT_EQ(brolaj::ActiveSignalCount, 1);
  EXPECT_NE(dynamic_cast<brolaj::SignalMessageSounds*>(&brolaj::CurrentMessageSounds()), nullptr)
      << "the message boxes play the list's signals";
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_EQ(FileText("Noises.dat"), kNoises);
  EXPECT_EQ(FileText("Noises.bak"), kNoises);
  EXPECT_EQ(dynamic_cast<brolaj::SignalMessageSounds*>(&brolaj::CurrentMessageSounds()), nullptr)
      << "the application's sounds leave with it";
}

TEST_F(ToolCommandsTest, MenuItemsOpenThePaletteAndTheSignalEditors) {
  Start();
  // UNELTE: Despre, Format, ScreenSaver, Paleta, Semnale.
  screen.Key(kbF10).Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  screen.UntilText("Paleta curenta: Vostrel.sav").Key(kbEsc);
  screen.Key(kbF10).Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);
  screen.UntilText(" Nr crt : 5 ").Key(kbEsc);
  screen.Key(kbAltX);
  RunAndFinish();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(FileText("Noises.dat").empty());
}

}  // namespace

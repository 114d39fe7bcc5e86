/*
 * Ends a child process through the fatal error path, then judges it from the parent by its exit
 * code and by the marker files it leaves. The fixture makes a fresh temporary directory current,
 * so relative names such as Activ.dat resolve there, and a scripted interface supplies the button
 * presses that the boxes wait for.
 */
#include "data/fatal_error.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::ReadFile;

class FatalErrorTest : public ::testing::Test {
 protected:
  FatalErrorTest() : cd(dir.path()) {}
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(FatalErrorTest, LeavesTheErrorMarkerRemovesThePresenceMarkerAndEndsWithZero) {
  testing_support::WriteFile(dir / "Activ.dat", "x");
  ui.Answer(brolaj::cmOK);
  EXPECT_EXIT(
      {
        // The child checks what was shown before the program ended.
        struct Check : testing_support::ScriptedUserInterface {
          // The recorded messages live in the child's memory, out of the parent's reach, so a
          // wrong box is turned into exit code 3, which fails the expected 0.
          void ShutDown() override {
            const auto& m = messages().at(0);
            // The literal is split after \x03 because C and F would be read as further hex digits.
            if (m.text != "\x03" "Critical error in \r\x03" "Function name:Nu pot initializa ConstIO...\r\x03" ||
                m.flags != 0x0401)
              std::_Exit(3);
          }
        } check;
        check.Answer(brolaj::cmOK);
        brolaj::FatalError("", "Nu pot initializa ConstIO...", "");
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(dir / "Error.!!!").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "Activ.dat"));
}

TEST_F(FatalErrorTest, MarkerFileAndValueBox) {
  EXPECT_TRUE(brolaj::CreateMarkerFile("M.!!!"));
  EXPECT_EQ(ReadFile(dir / "M.!!!").size(), 1u);
  EXPECT_FALSE(brolaj::CreateMarkerFile("LIPSA\\M.!!!"));
  ui.Answer(brolaj::cmOK);
  brolaj::ShowValue("Contor", -42);
  EXPECT_EQ(ui.messages().at(0).text, "Contor\r-42");
  EXPECT_EQ(ui.messages().at(0).flags, 0x0402);
}

}  // namespace

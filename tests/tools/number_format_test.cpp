// The number format setting: Virgula.dat and the question of command 16.
#include "tools/number_format.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Checks the one-byte file Virgula.dat against the global brolaj::ThousandsDelimiters: 0 turns
// delimiters off, 1 turns them on. Loading goes from file to global; the question reads the file,
// shows its format and writes the answer to both. The fixture does not reset the global, so each
// test sets it before the first call.
class NumberFormatTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd{dir.path()};
  testing_support::ScriptedUserInterface ui;
};

TEST_F(NumberFormatTest, TheFileSetsTheFormatAndAnEmptyOrMissingOneKeepsIt) {
  brolaj::ThousandsDelimiters = true;
  brolaj::LoadNumberFormat();  // missing
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  WriteFile(dir / "Virgula.dat", "");
  brolaj::LoadNumberFormat();
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  WriteFile(dir / "Virgula.dat", std::string(1, '\0'));
  brolaj::LoadNumberFormat();
  EXPECT_FALSE(brolaj::ThousandsDelimiters);
  // Removed so that only the upper-case name is left to find. The global is false here, so true
  // can come only from that file.
  std::filesystem::remove(dir / "Virgula.dat");
  WriteFile(dir / "VIRGULA.DAT", "\x01");  // found whatever its case
  brolaj::LoadNumberFormat();
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
}

TEST_F(NumberFormatTest, TheQuestionShowsTheCurrentFormatAndWritesTheAnswer) {
  WriteFile(dir / "Virgula.dat", std::string(1, '\0'));
  // Global and file disagree on purpose: the message must say "fara", as the file does.
  brolaj::ThousandsDelimiters = true;  // the file counts, not the memory
  ui.Answer(brolaj::cmYes);
  brolaj::AskNumberFormat();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "\x03" "FORMAT CURENT : fara DELIMITATORI\r"
            "\x03*   cu delimitatori  1.539.223,05\r"
            "\x03* fara delimitatori    1539223.05\r"
            "\x03" "Deci, CU DELIMITATORI ?");
  EXPECT_EQ(ui.messages()[0].flags, 0x0302);
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  EXPECT_EQ(ReadFile(dir / "Virgula.dat"), "\x01");

  // The file now holds 1, so the question shows "cu".
  ui.Answer(brolaj::cmCancel);  // Esc keeps it
  brolaj::AskNumberFormat();
  EXPECT_NE(ui.messages()[1].text.find("FORMAT CURENT : cu DELIMITATORI"), std::string::npos);
  EXPECT_TRUE(brolaj::ThousandsDelimiters);
  EXPECT_EQ(ReadFile(dir / "Virgula.dat"), "\x01");

  ui.Answer(brolaj::cmNo);
  brolaj::AskNumberFormat();
  EXPECT_FALSE(brolaj::ThousandsDelimiters);
  // Built by count, since a "\0" literal would convert to an empty string.
  EXPECT_EQ(ReadFile(dir / "Virgula.dat"), std::string(1, '\0'));
}

}  // namespace

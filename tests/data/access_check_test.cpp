// The access check: three tries with the message after each wrong one, the bypass file, and
// damaged files that never let anyone in; the password box on a headless screen.
#include "data/access_check.h"

#include <gtest/gtest.h>

#include <deque>

#include "data/bypass_file.h"
#include "data/password_dialog.h"
#include "data/password_file.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/keys.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::WriteFile;

const std::string kInvalid = "\x03Parola invalid\x86...";

class AccessCheckTest : public ::testing::Test {
 protected:
  AccessCheckTest() : cd(dir.path()) { WriteFile(dir / "Driver.dat", brolaj::ScramblePassword("Secret42")); }

  // Runs the check with `given` as the command-line password and `typed` as the answers of
  // the password box; counts the boxes asked.
  bool Check(std::string given, std::deque<std::string> typed) {
    asked = 0;
    for (size_t i = 0; i < 3; ++i) ui.Answer(brolaj::cmOK);
    const bool granted = brolaj::CheckAccess("", given, [&] {
      ++asked;
      if (typed.empty()) ADD_FAILURE() << "asked once too often";
      std::string answer = typed.empty() ? "" : typed.front();
      if (!typed.empty()) typed.pop_front();
      return answer;
    });
    return granted;
  }
  size_t Invalid() const {
    size_t n = 0;
    for (const auto& m : ui.messages()) n += m.text == kInvalid && m.flags == (brolaj::mfError | brolaj::mfOKButton);
    return n;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  int asked = 0;
};

TEST_F(AccessCheckTest, ThreeTriesTheGivenPasswordFirst) {
  EXPECT_TRUE(Check("Secret42", {}));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Invalid(), 0u);

  EXPECT_TRUE(Check("wrong", {"nope", "Secret42"}));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Invalid(), 2u);
}

TEST_F(AccessCheckTest, DeniedAfterThreeWrongTries) {
  EXPECT_FALSE(Check("wrong", {"?", "secret42"}));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Invalid(), 3u);
}

TEST_F(AccessCheckTest, NoEmptyOrDamagedPasswordOpens) {
  std::remove((dir / "Driver.dat").c_str());
  EXPECT_FALSE(Check("", {"", "", ""})) << "no file: an empty password is still wrong";
  EXPECT_EQ(asked, 3);

  // The right records with one byte more: no valid password at all.
  WriteFile(dir / "Driver.dat", brolaj::ScramblePassword("Secret42") + "x");
  EXPECT_FALSE(Check("Secret42", {"Secret42", "Secret42"}));

  WriteFile(dir / "Driver.dat", brolaj::ScramblePassword("?"));
  EXPECT_TRUE(Check("", {"?"})) << "a cancelled box opens only when the stored password is \"?\"";
}

TEST_F(AccessCheckTest, TheBypassFileOpensWithItsTextOnly) {
  const std::string text = "Alt=Cuvant";
  EXPECT_FALSE(Check(text, {"x", "y"})) << "no file, no bypass";
  WriteFile(dir / "Bypass.dat", *brolaj::BypassFileLine(text, brolaj::MinimalHashCost()));
  const size_t before = Invalid();
  EXPECT_TRUE(Check(text, {}));
  EXPECT_EQ(Invalid(), before);
  std::remove((dir / "Driver.dat").c_str());
  EXPECT_TRUE(Check("", {"x", text})) << "the bypass also opens when typed, without Driver.dat";
  EXPECT_TRUE(brolaj::PasswordOpens("", "Alt=Cuvant"));
  EXPECT_FALSE(brolaj::PasswordOpens("", "Alt=Cuvan"));
}

class PasswordDialogTest : public ::testing::Test {
 protected:
  PasswordDialogTest() : screen(80, 25), app(screen) { app.Init(); }

  // The mask line: 35 columns from dialog column 3 on row 6 (the dialog is at 20, 5).
  std::string MaskCells() {
    std::string cells;
    for (int x = 23; x < 58; ++x) cells += char(screen.CellAt(x, 11).ch);
    return cells;
  }
  static size_t MaskCount(const std::string& cells) {
    size_t n = 0;
    for (const char c : cells) n += uint8_t(c) >= 0xE0 && uint8_t(c) <= 0xEF;
    return n;
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

TEST_F(PasswordDialogTest, LayoutMaskAndTypedText) {
  screen.Do([&] {
    // 40 x 14 centred on the 80 x 23 desktop: column 20, screen row 5.
    EXPECT_EQ(screen.TextAt(20, 5, 1), "╔");
    EXPECT_EQ(screen.TextAt(59, 18, 1), "╝");
    EXPECT_TRUE(screen.Contains("PAROLA"));
    const std::string rule = "────────────────────────";  // 24 columns, centred in 38
    for (const int row : {7, 10, 12}) EXPECT_EQ(screen.TextAt(28, row, 24), rule) << row;
    EXPECT_EQ(screen.TextAt(27, 8, 1) + screen.TextAt(52, 8, 1), "  ");
    EXPECT_EQ(screen.TextAt(32, 8, 16), "Parola de acces:");
    EXPECT_EQ(MaskCount(MaskCells()), 0u);
  });
  // A space, an accented letter and a bracket are not typed; Backspace takes one back.
  screen.Type("ab ăc{1").Do([&] { EXPECT_EQ(MaskCount(MaskCells()), 4u); });
  screen.Key(tv::kbBack).Do([&] {
    const std::string cells = MaskCells();
    EXPECT_EQ(MaskCount(cells), 3u);
    EXPECT_EQ(MaskCount(cells.substr(16, 3)), 3u) << "centred: columns 16 to 18 of 35";
    EXPECT_FALSE(screen.Contains("abc"));
  });
  screen.Key(tv::kbEnter);
  EXPECT_EQ(brolaj::AskPassword(), "abc");
}

TEST_F(PasswordDialogTest, EscOrCloseGiveTheQuestionMark) {
  screen.Type("abc").Key(tv::kbEsc);
  EXPECT_EQ(brolaj::AskPassword(), "?");
  screen.Key(tv::kbBack).Key(tv::kbEnter);
  EXPECT_EQ(brolaj::AskPassword(), "") << "Backspace on nothing, then OK";
}

}  // namespace

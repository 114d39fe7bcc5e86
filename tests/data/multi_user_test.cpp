// The multi-user control: registered names from "MultiUse.dat" (also damaged ones), and the
// user-name question on a headless screen.
#include "data/multi_user.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/history_list.h"
#include "platform/tv/keys.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::WriteFile;
using Names = std::vector<std::string>;

// Turbo Vision centres a line that starts with \x03, so that byte belongs to the expected message.
const std::string kUnregistered = "\x03Utilizator ne\x8Cnregistrat...";

// Reading the list also fills the history list, which belongs to the process and not to the
// fixture, so it is emptied before and after each test.
class MultiUserTest : public ::testing::Test {
 protected:
  MultiUserTest() : cd(dir.path()), screen(80, 25), app(screen) {
    app.Init();
    tv::ClearHistory();
  }
  ~MultiUserTest() override { tv::ClearHistory(); }

  void List(const std::string& bytes) { WriteFile(dir / "MultiUse.dat", bytes); }
  // Queues one reply to the name question. Call it before CheckMultiUser, which returns only when
  // the questions are settled; the keys wait until the prompt shows.
  void Answer(const std::string& typed) {
    screen.UntilText("Nume utilizator").Type(typed).Key(tv::kbEnter);
  }

  // cd needs the path of dir, and app needs screen, so this order of declaration must stay.
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  testing_support::ScriptedUserInterface ui;
};

// A name loses its spaces, is put in capitals and is cut to seven characters. A blank line still
// gives a name, the empty one, and NUL bytes are kept.
TEST_F(MultiUserTest, RegisteredNamesOfTheLines) {
  const struct {
    std::string bytes;
    Names names;
  } cases[] = {
      {"ion pop\r\nMaria\r\n", {"IONPOP", "MARIA"}},
      {"Gheorghe\r\n\r\n", {"GHEORGH", ""}},
      {"  a b c d e f g h\r\nlast", {"ABCDEFG", "LAST"}},  // no line end after the last
      {"", {}},
      {std::string("n\0u", 3) + "l\r\n\xB3x\xB3\r\n", {std::string("N\0UL", 4), "\xB3X\xB3"}},
      {std::string(100000, 'z') + "\r\nion", {"ZZZZZZZ", "ION"}},
  };
  for (const auto& c : cases) {
    List(c.bytes);
    EXPECT_EQ(brolaj::ReadUserList(""), c.names) << c.bytes.substr(0, 40);
  }
  // The loop above filled the history too. The history drops the spaces but keeps the case of the
  // file: "ion pop" is stored as "ionpop", not as IONPOP.
  tv::ClearHistory();
  List("ion pop\r\nMaria\r\n");
  brolaj::ReadUserList("");
  ASSERT_EQ(tv::HistoryCount(brolaj::kUserNameHistory), 2);
  EXPECT_EQ(tv::HistoryStr(brolaj::kUserNameHistory, 0), "ionpop");
}

TEST_F(MultiUserTest, WithoutTheFileWorkIsSingleUser) {
  std::string user = "single";
  EXPECT_FALSE(brolaj::CheckMultiUser("", user));
  EXPECT_EQ(user, "single") << "nothing asked, nothing changed";
}

TEST_F(MultiUserTest, ARegisteredOrEmptyListAsksNothing) {
  const struct {
    std::string bytes, user, after;
  } cases[] = {
      {"", "ion", "ion"},                      // no lines: nothing asked
      {"Single\r\nMaria\r\n", "SINGLE", "SINGLE"},
      {"ion pop\r\nMaria\r\n", "maria", "MARIA"},
  };
  for (const auto& c : cases) {
    List(c.bytes);
    std::string user = c.user;
    EXPECT_TRUE(brolaj::CheckMultiUser("", user)) << c.bytes;
    EXPECT_EQ(user, c.after);
  }
  EXPECT_TRUE(ui.messages().empty());
}

// Four replies give three messages, since only the last reply is a registered name. The backspaces
// match the text left in the box: eight for "Gheorghe", then four for "IONX", as "ion x" loses its
// space.
TEST_F(MultiUserTest, AnUnregisteredUserIsAskedUntilANameIsRegistered) {
  List("ion pop\r\nGheorghe\r\n");
  ui.Answer(brolaj::cmOK).Answer(brolaj::cmOK).Answer(brolaj::cmOK);
  Answer("Gheorghe");  // 8 letters: never registered
  Answer("\b\b\b\b\b\b\b\bion x");  // the box shows the last name; "ionx" is not registered
  screen.UntilText("Nume utilizator").Do([&] { EXPECT_TRUE(screen.Contains("IONX")); });
  screen.Key(tv::kbEsc);  // Esc leaves the name as it stands
  Answer("\b\b\b\bgheorgh");
  std::string user = "SINGLE";
  EXPECT_TRUE(brolaj::CheckMultiUser("", user));
  EXPECT_EQ(user, "GHEORGH");
  ASSERT_EQ(ui.messages().size(), 3u);
  for (const auto& m : ui.messages()) {
    EXPECT_EQ(m.text, kUnregistered);
    EXPECT_EQ(m.flags, brolaj::mfError | brolaj::mfOKButton);
  }
}

}  // namespace

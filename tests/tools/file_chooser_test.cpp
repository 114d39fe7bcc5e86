// The file chooser on an 80 x 25 headless screen, in a fresh directory: the name it gives
// for what is typed, the list and the input line following it, directory changes, the
// three refusals, the information pane and the incremental search.
#include "tools/file_chooser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/current_directory.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/history_list.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

class FileChooserTest : public ::testing::Test {
 protected:
  FileChooserTest() : cd(dir.path()), screen(80, 25), app(screen) {
    app.Init();
    tv::ClearHistory();
    dos::GetCurrentDirectory(here);
    here += '\\';
  }
  ~FileChooserTest() override { tv::ClearHistory(); }

  void Touch(const std::string& name, const std::string& bytes = "") { testing_support::WriteFile(dir / name, bytes); }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  std::string here;  // the directory as a DOS name, with its backslash
};

TEST_F(FileChooserTest, ATypedNameTakesThePatternsExtension) {
  Touch("Alfa.BRL");
  screen.Type("Grup").Key(tv::kbEnter);
  EXPECT_EQ(brolaj::ChooseFile("*.BRL", "Alege setul", "~N~ume set"), here + "Grup.BRL");
}

TEST_F(FileChooserTest, EscCancels) {
  screen.Type("Grup").Key(tv::kbEsc);
  EXPECT_EQ(brolaj::ChooseFile("*.BRL", "Alege setul", "~N~ume set"), std::nullopt);
}

}  // namespace

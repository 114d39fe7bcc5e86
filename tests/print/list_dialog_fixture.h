// The running module on a suite root (its data directory as well) whose "CONFIG.LST" holds
// the list "Bala": the files are written byte by byte, the command "~C~onfigurare" is sent,
// and the dialogs are driven with keys.
#pragma once

#include <filesystem>
#include <string>

#include "app/shell_fixture.h"
#include "platform/dos/dos_path.h"
#include "platform/tv/history_list.h"
#include "state/module_commands.h"
#include "state/module_state.h"
#include "support/list_bytes.h"
#include "ui/message_box.h"

namespace list_dialog_test {

using namespace shell_test;
using list_bytes::Column;
using list_bytes::Field;
using list_bytes::Layout;
using testing_support::ReadFile;
using testing_support::WriteFile;

class ListDialogTest : public ShellTest {
 protected:
  ListDialogTest() : savedRoot(brolaj::SuiteRoot) {
    std::filesystem::create_directory(dir / "CONFIG.LST");
    root = *dos::DiskPathToDos(dir.path().string()) + "\\";
    brolaj::SuiteRoot = root;
    tv::ClearHistory();
  }
  ~ListDialogTest() override {
    brolaj::SuiteRoot = savedRoot;
    tv::ClearHistory();
  }

  std::filesystem::path ConFile() const { return dir / "CONFIG.LST" / "ConBala.dat"; }
  std::filesystem::path ColFile() const { return dir / "CONFIG.LST" / "ColBala.dat"; }
  std::string ConName() const { return root + "CONFIG.LST\\ConBala.dat"; }
  std::string ColName() const { return root + "CONFIG.LST\\ColBala.dat"; }

  // "~C~onfigurare" sent as the menu sends it.
  void Configure() {
    screen.Do([this] { app->PutEvent(TEvent::Command(brolaj::cmBalanceLayout)); }).Wait(1);
  }
  void Quit() {
    screen.Key(kbAltX);
    RunAndFinish();
  }
  // The names in CONFIG.LST.
  std::set<std::string> ListFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "CONFIG.LST")) names.insert(e.path().filename());
    return names;
  }
  const std::string& Message(size_t i) const { return ui.messages().at(i).text; }

  std::string root;  // SuiteRoot: the directory in DOS form with a trailing backslash
  const std::string savedRoot;
};

}  // namespace list_dialog_test

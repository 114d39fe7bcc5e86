// The brolaj program: started from the suite's root directory, it works in the root's "F0"
// data directory, runs the consolidated-balance module full-screen in the terminal until
// the user quits, and ends with exit code 0. "--help" or "--version" alone print and end
// before anything starts: an access password never begins with "-".
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/brolaj_app.h"
#include "app/command_line.h"
#include "app/start_up.h"
#include "state/version.h"
#include "data/access_check.h"
#include "data/multi_user.h"
#include "data/working_period.h"
#include "platform/dos/clock.h"
#include "platform/pc/video_palette.h"
#include "platform/term/ncurses_back_end.h"
#include "platform/tv/screen.h"
#include "ui/dialog_user_interface.h"

namespace {

constexpr const char* kHelp =
    "usage: brolaj [PASSWORD [UNUSED [CAPTION [USER]]]]\n"
    "       brolaj --help | --version\n"
    "The consolidated trial balance of a group of firms, full-screen in this terminal. Start it\n"
    "from the suite's root directory, the one that holds F0; it works in F0.\n"
    "  PASSWORD  the suite's access password (asked for when absent or wrong: three tries)\n"
    "  UNUSED    kept for the suite's menu program; no effect\n"
    "  CAPTION   the text shown with the working period\n"
    "  USER      the user's name, at most 7 characters (SINGLE when absent); checked against\n"
    "            the suite root's MultiUse.dat when that file exists\n"
    "Keys: F10 the menu, Alt+letter a menu, Alt-X quits; on terminals without Alt, Esc then the\n"
    "key. See brolaj(1).\n";

// The colour registers are the terminal's colours.
class TerminalPalette : public pc::VideoPalette {
 public:
  explicit TerminalPalette(term::BackEnd& backEnd) : backEnd_(backEnd) {}
  void SetPaletteRegister(int index, uint8_t egaColour) override { backEnd_.SetPaletteRegister(index, egaColour); }

 private:
  term::BackEnd& backEnd_;
};

// The module's messages go to dialogs while this object lives.
class InstalledInterface {
 public:
  explicit InstalledInterface(brolaj::UserInterface& ui) : previous_(brolaj::SetUserInterface(&ui)) {}
  ~InstalledInterface() { brolaj::SetUserInterface(previous_); }
  InstalledInterface(const InstalledInterface&) = delete;
  InstalledInterface& operator=(const InstalledInterface&) = delete;

 private:
  brolaj::UserInterface* previous_;
};

int RunModule() {
  term::NcursesBackEnd backEnd;
  if (!backEnd.HasColours()) tv::TScreen::mode = tv::ScreenMode::smMonochrome;
  TerminalPalette palette(backEnd);
  // A fatal error gives the terminal back before the program ends.
  brolaj::DialogUserInterface ui([&backEnd] { backEnd.Shutdown(); });
  InstalledInterface installed(ui);
  brolaj::BrolajApp app(backEnd, &palette);
  app.Init();
  app.Run();
  app.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("brolaj %s\n", brolaj::kVersion);
    return 0;
  }
  brolaj::CommandLine commandLine = brolaj::ParseCommandLine(argc, argv);
  brolaj::PeriodCaption = commandLine.periodCaption;
  brolaj::UserName = commandLine.userName;
  if (commandLine.accessPassword) {
    brolaj::AccessPassword = *commandLine.accessPassword;
    brolaj::ForgetSecret(*commandLine.accessPassword);
    brolaj::ForgetSecret(commandLine.params[0]);
    // The process's command line, which `ps` shows, no longer holds the password.
    std::memset(argv[1], 'x', std::strlen(argv[1]));
  }

  if (const auto message = brolaj::EnterDataDirectory()) {
    std::printf("%s\n", message->c_str());
    std::printf("brolaj is started from the suite's root directory, the one that holds F0.\n");
    std::fflush(stdout);
    brolaj::WaitForConsoleKey();
    return 0;
  }
  brolaj::Today = dos::CurrentClock().Now();

  try {
    return RunModule();
  } catch (const std::exception& e) {
    // The screen is given back by then: the message reaches the user's terminal.
    std::fprintf(stderr, "brolaj: %s\n", e.what());
    return 1;
  }
}

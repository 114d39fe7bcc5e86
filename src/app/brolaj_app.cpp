/*
 * Ties the module to the suite's application frame: it supplies the status line and menu bar,
 * brings the work station up and down, and turns commands into work. Init() runs the start-up
 * steps in an order that matters, ending in an access check that may leave the module restricted.
 * From then on each event passes through GetEvent(), which takes the calculator and clipboard
 * commands itself, and HandleEvent(), which passes a command that no view has consumed to
 * RunCommand(). Between events, Idle() refreshes the indicators and the window commands.
 * RestrictedMode is the state shared by start-up, command handling, the screen saver and shutdown.
 */
#include "app/brolaj_app.h"

#include <new>

#include "app/clock_view.h"
#include "app/hint_status_line.h"
#include "app/memory_view.h"
#include "app/resource_warnings.h"
#include "app/restricted_mode.h"
#include "app/screen_saver.h"
#include "app/start_up.h"
#include "app/startup_configuration.h"
#include "app/stream_types.h"
#include "balance/balance_command.h"
#include "balance/balance_inputs.h"
#include "balance/class_list_dialog.h"
#include "balance/contribution_windows.h"
#include "balance/describe_set.h"
#include "balance/elimination_command.h"
#include "balance/elimination_dialog.h"
#include "balance/elimination_list.h"
#include "balance/import_dialog.h"
#include "data/access_check.h"
#include "data/multi_user.h"
#include "data/password_dialog.h"
#include "data/period_indicator.h"
#include "data/session_settings.h"
#include "platform/tv/desktop.h"
#include "platform/tv/menu_bar.h"
#include "print/characteristics_dialog.h"
#include "print/list_engine.h"
#include "print/print_queue.h"
#include "print/print_run.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "state/module_commands.h"
#include "tools/about_box.h"
#include "tools/calculator_dialog.h"
#include "tools/calendar_window.h"
#include "tools/firm_data.h"
#include "tools/firm_data_editor.h"
#include "tools/number_format.h"
#include "tools/palette_dialog.h"
#include "tools/sound_signal_editor.h"
#include "tools/tape_view.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"

namespace brolaj {
namespace {

using tv::NewItem;
using tv::NewLine;
using tv::NewSubMenu;
using tv::TStatusItem;

// Status-line commands that have no action in this module.
constexpr uint16_t cmStatus82 = 82, cmStatus84 = 84, cmStatus109 = 109, cmStatus155 = 155, cmStatus170 = 170,
                   cmStatus171 = 171, cmStatus255 = 255, cmStatus1031 = 1031, cmHelpOnHelp = 101,
                   cmPreviousHelp = 100;

// The empty label leaves nothing to show on the line, while the key still gives its command.
TStatusItem Hidden(uint16_t keyCode, uint16_t command) { return {"", keyCode, command}; }

// Each definition serves a range of help contexts, given by its first two numbers. The ranges do
// not overlap, so a context selects at most one: the menu item with context 1189 gets the third
// definition, 1001 to 9999. A key works through the status line only if the selected definition
// lists it, which is why common keys such as F5 and F6 are repeated in all four.
std::vector<tv::TStatusDef> StatusDefinitions() {
  using namespace tv;
  // The labels that go on after \xB3 are split into two literals because a hex escape takes in all
  // the hex digits that follow. Unsplit, the F after \xB3 would be read as part of the number,
  // giving B3F, which does not fit in a char.
  return {
      {0, 0,
       {{"C\xB3", kbCtrlIns, cmCopyNumber},
        {"P\xB3", kbShiftIns, cmPasteNumber},
        {"~AltF3~ Close", kbAltF3, cmClose},
        {"~F1~ Help", kbF1, cmHelp},
        {"~F2~ Calc", kbF2, cmCalculator},
        {"~F3~ Gest", kbF3, cmStatus109},
        {"~F10~ Menu", kbF10, cmMenu},
        {"~AltX~ PRAVON", kbAltX, cmQuit},
        Hidden(kbAltF10, cmStatus84),
        Hidden(kbAltF9, cmStatus255),
        Hidden(kbF7, cmTapeOn),
        Hidden(kbF8, cmTapeOff),
        Hidden(kbCtrlF7, cmStatus170),
        Hidden(kbCtrlF8, cmStatus171),
        Hidden(kbF9, cmStatus155),
        Hidden(kbF5, cmZoom),
        Hidden(kbCtrlF5, cmResize),
        Hidden(kbF6, cmNext),
        Hidden(kbCtrlPrtSc, cmStatus1031),
        Hidden(kbAltSpace, cmShowClipboard)}},
      {1000, 1000,
       {{"~AltF3~ Close", kbAltF3, cmClose},
        {"~F1~ Help la help", kbF1, cmHelpOnHelp},
        {"~AltF1~ Help precedent", kbAltF1, cmPreviousHelp},
        Hidden(kbAltF10, cmStatus84),
        Hidden(kbF7, cmTapeOn),
        Hidden(kbF8, cmTapeOff),
        Hidden(kbF9, cmStatus155),
        Hidden(kbF5, cmZoom),
        Hidden(kbCtrlF5, cmResize),
        Hidden(kbF10, cmMenu),
        Hidden(kbAltSpace, cmShowClipboard),
        Hidden(kbCtrlPrtSc, cmStatus1031),
        Hidden(kbF6, cmNext)}},
      {1001, 9999,
       {{"C\xB3", kbCtrlIns, cmCopyNumber},
        {"P\xB3", kbShiftIns, cmPasteNumber},
        {"Close", kbAltF3, cmClose},
        {"~F1~ Help", kbF1, cmHelp},
        Hidden(kbAltF9, cmStatus255),
        Hidden(kbAltF10, cmStatus84),
        Hidden(kbF2, cmCalculator),
        Hidden(kbF3, cmStatus109),
        Hidden(kbF10, cmMenu),
        Hidden(kbAltX, cmQuit),
        Hidden(kbF7, cmTapeOn),
        Hidden(kbF8, cmTapeOff),
        Hidden(kbF9, cmStatus155),
        Hidden(kbF5, cmZoom),
        Hidden(kbCtrlF5, cmResize),
        Hidden(kbAltSpace, cmShowClipboard),
        Hidden(kbF6, cmNext),
        Hidden(kbCtrlPrtSc, cmStatus1031)}},
      {10000, 65535,
       {{"~AltF3~ Close", kbAltF3, cmClose},
        {"\xB3" "F", kbF4, cmStatus82},
        {"\xB3" "N", kbAltF4, cmStatus84},
        {"~AltE~ Export", GetAltCode('E'), cmExportReport, true},  // only on windows with figures
        Hidden(kbF2, cmCalculator),
        Hidden(kbAltF10, cmStatus84),
        Hidden(kbF3, cmStatus109),
        Hidden(kbF7, cmTapeOn),
        Hidden(kbF8, cmTapeOff),
        Hidden(kbF5, cmZoom),
        Hidden(kbCtrlF5, cmResize),
        Hidden(kbF10, cmMenu),
        Hidden(kbF9, cmStatus155),
        Hidden(kbAltSpace, cmShowClipboard),
        Hidden(kbF6, cmNext)}},
  };
}

// An item holds its label, the shortcut text, the key code, the command and the help context. The
// shortcut text is only shown; the key code beside it does the work, so the two must be changed
// together. An item whose command has neither a row in RunCommand() nor a handler elsewhere does
// nothing when chosen.
tv::TMenu MenuBarContents() {
  using namespace tv;
  return TMenu{{
      NewSubMenu("UNELTE", 1057,
                 {NewItem("~D~espre...", "", kbNoKey, cmAbout, 1059),
                  NewItem("~F~ormat afisare numere", "", kbNoKey, cmNumberFormat, 1060),
                  NewLine(),
                  NewItem("ScreenSa~v~er la.?.secunde!", "", kbNoKey, cmSaverDelay, 0),
                  NewItem("~P~aleta de culori", "", kbNoKey, cmPalette, 1066),
                  NewItem("~S~emnale sonore", "", kbNoKey, cmSoundSignals, 1068),
                  NewLine(),
                  NewItem("~1~ Orvex ON", "", kbNoKey, cmTapeOn, 1060),
                  NewItem("~2~ Orvex OFF", "", kbNoKey, cmTapeOff, 1060),
                  NewLine(),
                  NewItem("~C~alculator", "", kbNoKey, cmCalculator, 1072),
                  NewItem("C~a~lendar", "", kbNoKey, cmCalendar, 1070),
                  NewLine(),
                  NewItem("~P~RAVON ", "Alt-X", kbAltX, cmQuit, 1078)}),
      NewSubMenu("~D~ATE BROLAJ", 1188,
                 {NewItem("Date ~F~IRMA", "", kbNoKey, cmFirmData, 1187),
                  NewItem("Descriere ~b~rolaje", "", kbNoKey, cmDescribeSet, 1189),
                  NewLine(),
                  NewSubMenu("~B~alanta brolaj", 1188,
                             {NewItem("~D~isplay", "", kbNoKey, cmShowBalance, 1189),
                              NewItem("~P~rint", "", kbNoKey, cmPrintBalance, 1190),
                              NewItem("~C~onfigurare", "", kbNoKey, cmBalanceLayout, 0),
                              NewItem("~E~liminari", "", kbNoKey, cmEliminations, 1189)}),
                  NewItem("~A~nalitice pt balanta sintetica", "", kbNoKey, cmClassLists, 1155),
                  NewLine(),
                  NewItem("~D~isplay alte texte", "", kbNoKey, cmShowTextFile, 1189),
                  NewLine(),
                  NewItem("Descriere ~e~liminari", "", kbNoKey, cmDescribeEliminations, 1189),
                  NewItem("~S~etari lista eliminari", "", kbNoKey, cmEliminationLayout, 0)}),
      NewSubMenu("~W~indow", 1002,
                 {NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 1014),
                  NewItem("~N~ext", "F6", kbF6, cmNext, 1012),
                  NewItem("~Z~oom", "F5", kbF5, cmZoom, 1009),
                  NewItem("~S~ize/Move", "Ctrl-F5", kbCtrlF5, cmResize, 1008),
                  NewItem("~T~ile", "", kbNoKey, cmTile, 1010),
                  NewItem("C~a~scade", "", kbNoKey, cmCascade, 1011)}),
  }};
}

}  // namespace

// ModuleId is set once the base constructor has finished, so code running in that constructor does
// not yet see this value, while Init() does.
BrolajApp::BrolajApp(term::BackEnd& backEnd, pc::VideoPalette* video) : SuiteApp(backEnd, video) {
  ModuleId = kBrolajModuleId;
}

// The base class goes first because the later steps insert views and replace its menu bar. The
// period indicator must exist before LoadStartupConfiguration() receives its pointer, and it is
// updated once the configuration is in.
void BrolajApp::Init() {
  SuiteApp::Init();
  RegisterStreamTypes();
  periodIndicator_ = Insert(std::make_unique<PeriodIndicator>());
  LoadSoundSignals();
  // Hands out the address of a member, so this object must outlive its use; the destructor
  // withdraws it.
  SetMessageSounds(&messageSounds_);
  // Has to precede the loading of the session settings, since it sets ScreenSaverDelay to the
  // initial value and would otherwise overwrite the station's own.
  CreateIndicators();
  LoadFirmIdentity();
  RegisterWorkStation();
  LoadStartupConfiguration(periodIndicator_);
  LoadNumberFormat();
  periodIndicator_->Update();
  DisableCommand(cmExportReport);  // until a report window with figures is in front
  CheckStartAccess();
  SayBackgroundPrintingLimits();
  WarnAboutResources(FreeMemory());
}

// The base class shuts down last, after the saves. The queue position and the sound signals are
// saved in restricted mode too; only the session settings depend on the access check.
void BrolajApp::Done() {
  SaveQueuePosition();  // a job printed in the background keeps its place for another station
  SaveSoundSignals();
  if (!RestrictedMode) SaveSessionSettings();  // a denied access leaves the settings as found
  SuiteApp::Done();
}

// The address is compared first so that sounds set by someone else in the meantime stay in place.
// Without the reset, the shared pointer would go on pointing into a destroyed object.
BrolajApp::~BrolajApp() {
  if (&CurrentMessageSounds() == &messageSounds_) SetMessageSounds(nullptr);
}

// The first step of the work station's registration: the indicators on the frame rows, and
// the menu bar made anew so that it lies beneath the clock.
void BrolajApp::CreateIndicators() {
  const tv::TRect r = GetExtent();
  auto clock = std::make_unique<ClockView>(ClockBounds(r));
  // Both vertical edges follow the right side of the screen, so the clock keeps its width and its
  // distance from the right: going from 80 to 100 columns moves it 20 columns.
  clock->growMode = tv::gfGrowLoX | tv::gfGrowHiX;
  clock_ = Insert(std::move(clock));
  auto memory = std::make_unique<MemoryView>(MemoryBounds(r));
  // All four edges follow the lower right corner, so the view moves with it and keeps its size.
  memory->growMode = tv::gfGrowAll;
  memory_ = Insert(std::move(memory));
  if (menuBar) Delete(menuBar);
  // Cleared at once, so that no pointer to the deleted bar remains if InitMenuBar() returns
  // nothing.
  menuBar = nullptr;
  if (auto bar = InitMenuBar(r)) {
    menuBar = Insert(std::move(bar));
    // The bar was inserted after the clock and would otherwise lie over it.
    clock_->PutInFrontOf(menuBar);
  }
  IdleSeconds = 0;
  ScreenSaverDelay = kInitialSaverDelay;  // until the session settings give the station's own
}

// The multi-user control; in multi-user work the F9 command of the status line is disabled.
void BrolajApp::RegisterWorkStation() {
  MultiUserMode = CheckMultiUser(SuiteRoot, UserName);
  // F9 gives this command in all four status definitions, so disabling the command covers each of
  // them.
  if (MultiUserMode) DisableCommand(cmStatus155);
}

// The access check with the command line's password as the first try; the password is wiped
// afterwards. A denied access leaves the module running restricted, with the about box once.
void BrolajApp::CheckStartAccess() {
  RestrictedMode = !CheckAccess(SuiteRoot, AccessPassword, AskPassword);
  // Stands before the early return so that the password is wiped whether access was granted or
  // denied.
  ForgetSecret(AccessPassword);
  if (!RestrictedMode) return;
  // Disabling keeps the commands from being chosen; RunCommand() tests them once more when they
  // arrive.
  DisableCommands(RestrictedCommands());
  AboutBox(kProgramTitle);
}

// The lower edge of a rectangle is exclusive, so the bar is one row high: on an 80 by 25 screen it
// runs from (0, 0) to (80, 1).
std::unique_ptr<tv::TMenuBar> BrolajApp::InitMenuBar(const tv::TRect& r) {
  return std::make_unique<tv::TMenuBar>(tv::TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1), MenuBarContents());
}

// Takes the last row: on an 80 by 25 screen, from (0, 24) to (80, 25).
std::unique_ptr<tv::TStatusLine> BrolajApp::InitStatusLine(const tv::TRect& r) {
  return std::make_unique<HintStatusLine>(tv::TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y), StatusDefinitions());
}

// Modal dialogs fetch their events through here as well, so the calculator and the clipboard can
// be opened while a dialog is running. In RunCommand() they would be out of reach until it closed.
void BrolajApp::GetEvent(tv::TEvent& event) {
  SuiteApp::GetEvent(event);
  if (event.what == tv::evCommand && event.message.command == cmCalculator) {
    try {
      RunCalculator();
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
    // Follows the catch block so that the command is used up even when memory ran out; otherwise
    // it would travel on as an unhandled command.
    ClearEvent(event);
  }
  if (event.what == tv::evCommand && event.message.command == cmShowClipboard) {
    ShowClipboard();
    ClearEvent(event);
  }
  // Comes last, so a command handled above reaches it already cleared.
  TapeEvent(event);
}

// The views get the event first. One that consumes a command clears it, so the test before
// RunCommand() lets through only what is left over. Running out of memory in either step ends that
// event with a message, not the program.
void BrolajApp::HandleEvent(tv::TEvent& event) {
  try {
    SuiteApp::HandleEvent(event);
    if (event.what == tv::evCommand) RunCommand(event.message.command);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  // Outside the try block, so a command is also cleared after a failure or when RunCommand() has
  // no row for it.
  if (event.what == tv::evCommand) ClearEvent(event);
}

// The command table. Commands whose work is not part of this build yet have no row.
void BrolajApp::RunCommand(uint16_t command) {
  if (RestrictedMode && IsRestrictedCommand(command)) {
    RefuseRestrictedCommand();
    return;
  }
  switch (command) {
    case cmAbout: AboutBox(kProgramTitle); break;
    case cmFirmData: EditFirmData(); break;
    case cmClassLists: RunClassLists(); break;
    case cmImportList: RunImportList(); break;
    case cmDescribeSet: DescribeSet(); break;
    case cmDescribeEliminations: DescribeEliminations(); break;
    case cmEliminations: EliminationCommand(); break;
    case cmEliminationLayout: ConfigureEliminationList(); break;
    case cmShowBalance: {
      // The argument false stands for display and true for printing; this case opens the resulting
      // file in a window, while cmPrintBalance passes it to PrintListFile().
      const BalanceWritten written = BalanceCommand(false);
      // A refused balance has been said; the earlier file is not its report.
      if (written.refused) break;
      // What the command wrote, or, when it was cancelled, the file as it stands.
      ReportWindow* report = ShowTextFile(ReportWindowHint, kBalanceFile, ReportFixedRows, ReportFixedColumns);
      // The window may not have opened, and a run may have no table, so both are tested before the
      // export data is attached.
      if (report && written.table) {
        report->SetExportTable(written.table);
        report->SetExportInputs(BalanceRunInputs(CurrentSet));
      }
      // The sources describe a newly written file, so they are shown only if this run replaced it.
      if (report && written.replaced) ShowBalanceSources(*report, written.sources, written.table);
      break;
    }
    case cmPrintBalance:
      // What the command wrote, or, when it was cancelled, the file as it stands; a refused
      // balance has been said, and the earlier file is not its report.
      if (!BalanceCommand(true).refused) PrintListFile(kBalanceFile);
      break;
    case cmTapeOn: OpenTape(); break;
    case cmTapeOff: CloseTape(); break;
    case cmCalendar: OpenCalendar(); break;
    case cmNumberFormat: AskNumberFormat(); break;
    case cmSaverDelay: AskSaverDelay(); break;
    case cmSoundSignals: EditSoundSignals(); break;
    case cmPalette: EditPalette(Video()); break;
    case cmShowTextFile: ShowChosenTextFile(); break;
    case cmBalanceLayout: EditListCharacteristics("Bala"); break;
    default: break;
  }
}

// The function passed along repeats the access check with a password typed on the spot. The answer
// is kept in a variable so that the typed text can be wiped before returning, whatever the
// outcome.
void BrolajApp::NoEventWaiting() {
  CheckScreenSaver(*this, RestrictedMode, [] {
    std::string typed;
    const bool granted = CheckAccess(SuiteRoot, typed, AskPassword);
    ForgetSecret(typed);
    return granted;
  });
}

void BrolajApp::Idle() {
  SuiteApp::Idle();
  if (clock_) clock_->Update();
  if (memory_) memory_->Update();
  if (periodIndicator_) periodIndicator_->Update();
  // FirstThat() gives null when no view has the tileable bit, and a missing desktop also counts as
  // none. Testing on each idle pass lets the Tile and Cascade commands follow windows as they open
  // and close, without the windows reporting it.
  const bool tileable =
      deskTop && deskTop->FirstThat([](tv::TView* p) { return (p->options & tv::ofTileable) != 0; });
  if (tileable) {
    EnableCommands({tv::cmTile, tv::cmCascade});
  } else {
    DisableCommands({tv::cmTile, tv::cmCascade});
  }
}

// Shared by the catch blocks of GetEvent() and HandleEvent(), which carry on after the message.
void BrolajApp::OutOfMemory() { MessageBox("Out of memory...", mfError | mfOKButton); }

}  // namespace brolaj

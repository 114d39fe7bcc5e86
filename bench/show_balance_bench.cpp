// The module's show-balance command on the ten-firm benchmark group beside brolaj-balance on
// the same group, measured in turns in the same run, both through the module's own path from
// the set file on: brolaj-balance writes Balanta.txt (WriteBalance: the set, the list's
// settings, the consolidation, the report, its flush and the replacement of the earlier
// file); the command, once the set and the balance type are chosen, does the same keeping
// each firm's amounts, the line of every account and the report's lines as data for the
// exports, then opens the report window on the file with its contributions (here on a
// headless 80 x 25 screen). Target: the command within 2 x brolaj-balance's time.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/show_balance_bench [repetitions [threads]]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/stream_types.h"
#include "balance/balance_command.h"
#include "balance/balance_inputs.h"
#include "balance/balance_report.h"
#include "balance/consolidation_set.h"
#include "balance/contribution_windows.h"
#include "data/working_period.h"
#include "platform/term/headless_back_end.h"
#include "platform/text/cp437.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "print/list_engine.h"
#include "print/report_rows.h"
#include "print/report_window.h"
#include "print/show_text_file.h"
#include "state/module_state.h"
#include "ui/user_interface.h"

#include "group_suite.h"

namespace {

using namespace bench_group;

struct ShowFigures {
  double report = 0, window = 0;
  double Whole() const { return report + window; }
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  TakeJobs(argc, argv, 2);
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  char dirTemplate[] = "/tmp/brolaj-show-XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const fs::path root = dirTemplate;
  const std::optional<size_t> accounts = LayOutGroupSuite(root);
  if (!accounts) return 1;
  brolaj::SuiteRoot = *text::Utf8ToCp437(root.string() + "/");
  brolaj::DataDir = brolaj::SuiteRoot + "F0";
  brolaj::CurrentMonth = 5;
  brolaj::CurrentYear = 2024;
  if (chdir((root / "F0").c_str()) != 0) return 1;
  brolaj::CurrentSet = brolaj::SplitSetFileName(kGroupSet);

  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  // The progress window looks for a key now and then: idle time until the runs are done.
  bool finished = false;
  screen.Until([&] { return finished; }, "the runs done", 2'000'000'000);
  const auto program = [] {
    if (!brolaj::WriteBalance(brolaj::BalanceType::kAnalytic, false, brolaj::CurrentSet, brolaj::kBalanceFile).produced)
      std::abort();
  };
  program();  // warms the page cache
  double programTime = 1e9;
  ShowFigures best{1e9, 1e9};
  for (int r = 0; r < repetitions; ++r) {
    programTime = std::min(programTime, Seconds(program));
    ShowFigures show;
    brolaj::BalanceWritten written;
    show.report = Seconds([&] {
      // What BalanceCommand does once the set and the balance type are chosen.
      brolaj::ReportTableSink rows;
      written = brolaj::WriteBalance(brolaj::BalanceType::kAnalytic, false, brolaj::CurrentSet, brolaj::kBalanceFile,
                                     &rows, true);
      if (!written.produced || !written.rowsComplete) std::abort();
      written.table = std::make_shared<const brolaj::ReportTable>(rows.TakeTable());
    });
    brolaj::ReportWindow* window = nullptr;
    show.window = Seconds([&] {
      // What the module does with it: the window on the file, its figures and contributions.
      window = brolaj::ShowTextFile(brolaj::ReportWindowHint, brolaj::kBalanceFile, brolaj::ReportFixedRows,
                                    brolaj::ReportFixedColumns);
      if (!window) std::abort();
      window->SetExportTable(written.table);
      window->SetExportInputs(brolaj::BalanceRunInputs(brolaj::CurrentSet));
      brolaj::ShowBalanceSources(*window, written.sources, written.table);
    });
    tv::TProgram::deskTop->Destroy(window);
    if (show.Whole() < best.Whole()) best = show;
  }
  finished = true;
  std::printf("ten firms: %zu accounts each; %d threads, %d processors\n", *accounts,
              brolaj::UsableThreads(brolaj::ConsolidationJobs), Processors());
  std::printf("brolaj-balance (Balanta.txt from the set):       %7.1f ms\n", programTime * 1e3);
  std::printf("the show command:                                %7.1f ms (%.2f x; target <= 2: %s)\n",
              best.Whole() * 1e3, best.Whole() / programTime, Verdict(best.Whole() <= 2 * programTime));
  std::printf("  Balanta.txt with the amounts, lines and rows kept: %7.1f ms\n", best.report * 1e3);
  std::printf("  the report window open on it:                  %7.1f ms\n", best.window * 1e3);
  if (chdir("/") != 0) return 1;
  fs::remove_all(root);
  return 0;
}

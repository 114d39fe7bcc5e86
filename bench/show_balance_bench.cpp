// The work of the module's show-balance command on the ten-firm benchmark group, beside what
// brolaj-balance does with the same group, measured in turns in the same run. brolaj-balance
// consolidates and writes Balanta.txt (its lines made on the run's threads); the command also
// keeps each firm's amounts for the contributions and the report's lines as data for the
// exports (so its lines are made on one thread), then opens the report window on the file,
// here on a headless 80 x 25 screen. Target: the command within 2 x brolaj-balance's time.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/show_balance_bench [repetitions [threads]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/stream_types.h"
#include "balance/balance_report.h"
#include "balance/consolidation_run.h"
#include "balance/consolidation_sources.h"
#include "data/working_period.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "print/report_rows.h"
#include "print/report_window.h"
#include "suite/demo_balance_list.h"
#include "ui/user_interface.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

std::unique_ptr<brolaj::AccountCollection> Consolidated(const brolaj::FirmTable& table,
                                                        brolaj::ConsolidationSources* sources) {
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl", sources);
  if (!outcome.Done()) std::abort();
  return std::move(outcome.balance);
}

void Write(std::unique_ptr<brolaj::AccountCollection> balance, const std::string& out,
           brolaj::ReportRowSink* rows) {
  brolaj::BalanceReport report(brolaj::suite::DemoBalanceListSetup(), std::nullopt, out);
  report.Create(brolaj::BalanceType::kAnalytic, std::move(balance));
  report.SetRowSink(rows);
  report.Produce();
  report.Done();
  if (report.Failed) std::abort();
}

struct ShowFigures {
  double consolidation = 0, report = 0, window = 0;
  double Whole() const { return consolidation + report + window; }
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  TakeJobs(argc, argv, 2);
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  const Group group = LayOutGroup("/tmp/brolaj-show-XXXXXX");
  const std::string text = (group.dir / "Balanta.txt").string();
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  // The progress window looks for a key now and then: idle time until the runs are done.
  bool finished = false;
  screen.Until([&] { return finished; }, "the runs done", 2'000'000'000);

  Write(Consolidated(group.table, nullptr), text, nullptr);  // warms the page cache
  double program = 1e9;
  ShowFigures best{1e9, 1e9, 1e9};
  for (int r = 0; r < repetitions; ++r) {
    program = std::min(program, Seconds([&] { Write(Consolidated(group.table, nullptr), text, nullptr); }));
    ShowFigures show;
    auto sources = std::make_shared<brolaj::ConsolidationSources>(2);
    std::unique_ptr<brolaj::AccountCollection> balance;
    show.consolidation = Seconds([&] { balance = Consolidated(group.table, sources.get()); });
    brolaj::ReportTableSink rows;
    std::shared_ptr<const brolaj::ReportTable> table;
    show.report = Seconds([&] {
      Write(std::move(balance), text, &rows);
      table = std::make_shared<const brolaj::ReportTable>(rows.TakeTable());
    });
    show.window = Seconds([&] {
      auto window = std::make_unique<brolaj::ReportWindow>(tv::TProgram::deskTop->GetExtent(), text, 6, 14);
      window->SetExportTable(table);
    });
    if (show.Whole() < best.Whole()) best = show;
  }
  finished = true;
  std::printf("ten firms: %zu accounts each; %d threads, %d processors\n", group.accounts, RunWorkers(group.files),
              Processors());
  std::printf("brolaj-balance (consolidation and Balanta.txt): %7.1f ms\n", program * 1e3);
  std::printf("the show command:                                %7.1f ms (%.2f x; target <= 2: %s)\n",
              best.Whole() * 1e3, best.Whole() / program, Verdict(best.Whole() <= 2 * program));
  std::printf("  consolidation keeping the firms' amounts:      %7.1f ms\n", best.consolidation * 1e3);
  std::printf("  Balanta.txt with its lines kept as data:       %7.1f ms\n", best.report * 1e3);
  std::printf("  the report window open on it:                  %7.1f ms\n", best.window * 1e3);
  fs::remove_all(group.dir);
  return 0;
}

// The consolidation of a group of ten firms with the same chart of about 120,000 accounts each
// (4,000 synthetic accounts of 3 to 5 digits, 25 analytics each on average, 4% of those
// broken down again into 2 to 6): every check, every balance loaded and added, as the balance report runs
// it. Printed beside the whole run: the floor (reading the ten files into memory), loading the
// ten balances alone, one firm's balance in memory, and the peak memory of the run above what
// the program held before it, with the targets they are held to:
//   the run <= 2 x the loading; peak memory <= 2 x one firm's balance + 16 MB.
// Then the run that keeps each firm's amounts for the contribution view (its time, peak memory
// and what it keeps), and the view itself: the contributions of an account and of the general
// total (every account line) made and written out as text, against reading the ten balances
// again, each held to the view's target of 0.2 s.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/consolidation_bench [repetitions]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "balance/balance_account.h"
#include "balance/balance_file.h"
#include "balance/consolidation_run.h"
#include "balance/consolidation_sources.h"
#include "balance/contribution_table.h"
#include "data/working_period.h"
#include "platform/streams/stream.h"
#include "ui/user_interface.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

brolaj::ConsolidationOutcome Consolidate(const brolaj::FirmTable& table,
                                        brolaj::ConsolidationSources* sources = nullptr) {
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl", sources);
  if (!outcome.Done() || !outcome.leftOut.empty()) std::abort();
  return outcome;
}

struct MemoryFigures {
  uint64_t oneFirm = 0;  // RSS that firm 1's balance adds
  uint64_t peak = 0;     // the peak of the whole run above the RSS before it
  uint64_t peakKeeping = 0;  // the same for the run that keeps the firms' amounts
  uint64_t kept = 0;         // what it keeps, once the sum is gone
};

// The sources as the report leaves them: a line for every top-level account, then the
// general total.
std::shared_ptr<brolaj::ConsolidationSources> KeepingRun(const brolaj::FirmTable& table) {
  auto sources = std::make_shared<brolaj::ConsolidationSources>(2);
  auto outcome = Consolidate(table, sources.get());
  int64_t line = 0;
  for (const brolaj::BalanceAccount& account : outcome.balance->Accounts())
    sources->AccountLine(line++, brolaj::ReportRowKind::kAccount, account);
  sources->TotalLine(line, brolaj::ReportRowKind::kGeneralTotal, 0);
  sources->ForgetSum();
  return sources;
}

// Measured in child processes that have loaded nothing before, so that no memory freed by an
// earlier load is there to be reused.
MemoryFigures MeasureMemory(const std::vector<std::string>& files, const brolaj::FirmTable& table) {
  MemoryFigures figures = MeasureInChild<MemoryFigures>([&] {
    MemoryFigures run;
    const uint64_t baseline = StatusBytes("VmRSS");
    {
      auto first = brolaj::LoadCollection(files[0]);
      run.oneFirm = StatusBytes("VmRSS") - baseline;
    }
    auto outcome = Consolidate(table);
    run.peak = StatusBytes("VmHWM") - baseline;
    return run;
  });
  const MemoryFigures keeping = MeasureInChild<MemoryFigures>([&] {
    MemoryFigures run;
    const uint64_t baseline = StatusBytes("VmRSS");
    auto sources = KeepingRun(table);
    run.peakKeeping = StatusBytes("VmHWM") - baseline;
    run.kept = sources->Bytes();
    return run;
  });
  figures.peakKeeping = keeping.peakKeeping;
  figures.kept = keeping.kept;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  TakeJobs(argc, argv, 2);
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  const Group group = LayOutGroup("/tmp/brolaj-consolidation-XXXXXX");
  const fs::path& dir = group.dir;
  const std::vector<std::string>& files = group.files;
  const brolaj::FirmTable& table = group.table;
  const size_t accounts = group.accounts;
  const uint64_t total = group.bytes;

  // The files are in the page cache, just written. Memory first: this process has not taken
  // any yet that a run could reuse.
  const MemoryFigures memory = MeasureMemory(files, table);
  // The best of each, measured in turns so that a busy machine weighs on all three alike.
  double floor = 1e9, load = 1e9, run = 1e9;
  for (int r = 0; r < repetitions; ++r) {
    floor = std::min(floor, Seconds([&] { ReadFiles(files); }));
    load = std::min(load, Seconds([&] { LoadFirmsAsTheRun(files); }));
    run = std::min(run, Seconds([&] { Consolidate(table); }));
  }

  const double mb = 1e6;
  std::printf("ten firms: %zu accounts each, %.1f MB of balance files; %d threads, %d processors\n", accounts,
              total / mb, RunWorkers(files), Processors());
  std::printf("floor, reading the files:      %7.1f ms  %6.0f MB/s\n", floor * 1e3, total / mb / floor);
  std::printf("loading the ten balances:      %7.1f ms  %6.0f MB/s\n", load * 1e3, total / mb / load);
  std::printf("the whole run:                 %7.1f ms  %6.0f MB/s  (%.2f x the loading: %s, target <= 2)\n",
              run * 1e3, total / mb / run, run / load, Verdict(run <= 2 * load));
  std::printf("one firm's balance in memory:  %7.1f MB (its file: %.1f MB)\n", memory.oneFirm / mb,
              fs::file_size(files[0]) / mb);
  const uint64_t memoryTarget = 385'000'000;
  std::printf("peak memory of the run, above the baseline: %.1f MB (target <= %.1f MB: %s)\n", memory.peak / mb,
              memoryTarget / mb, Verdict(memory.peak <= memoryTarget));

  double keeping = 1e9, account = 1e9, general = 1e9;
  const auto sources = KeepingRun(table);
  const uint32_t middle = uint32_t(sources->Nodes().size() / 2);
  const brolaj::ReportLineTarget generalLine = sources->Lines().back();
  size_t lines = 0;
  for (int r = 0; r < repetitions; ++r) {
    keeping = std::min(keeping, Seconds([&] { KeepingRun(table); }));
    account = std::min(account, Seconds([&] {
      const auto text = brolaj::ContributionText(brolaj::ContributionsOfAccount(*sources, middle), 2);
      if (!brolaj::WriteTextLines((dir / "Contrib.txt").string(), text.lines)) std::abort();
    }));
    general = std::min(general, Seconds([&] {
      const auto text = brolaj::ContributionText(brolaj::ContributionsOf(*sources, generalLine), 2);
      if (!brolaj::WriteTextLines((dir / "Contrib.txt").string(), text.lines)) std::abort();
      lines = text.lines.size();
    }));
  }
  if (lines != 2 + 4 + 10 + 3) std::abort();  // title, header, ten firms, the sums under a rule, bottom
  std::printf("the run keeping the firms' amounts: %7.1f ms  (%.2f x the run: %s, target <= 2)\n", keeping * 1e3,
              keeping / run, Verdict(keeping <= 2 * run));
  std::printf("peak memory of that run:       %7.1f MB; kept for the view: %.1f MB (%zu accounts x 10 firms)\n",
              memory.peakKeeping / mb, memory.kept / mb, sources->Nodes().size());
  std::printf("view of an account:            %7.3f ms (target <= 200 ms: %s)\n", account * 1e3,
              Verdict(account <= 0.2));
  std::printf("view of the general total:     %7.1f ms (target <= 200 ms: %s)\n", general * 1e3,
              Verdict(general <= 0.2));
  std::printf("reading the ten balances again instead: %.1f ms (target <= 200 ms: %s)\n", load * 1e3,
              Verdict(load <= 0.2));
  fs::remove_all(dir);
  return 0;
}

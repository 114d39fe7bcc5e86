// The analytic consolidated balance of ten firms with the same chart of about 120,000 accounts
// each, end to end and by phase: loading the ten balances, consolidating them (the whole run
// less its loading), formatting and writing "Balanta.txt". Beside it the floor measured in the
// same run: reading the ten files into memory and writing the report's bytes from a prepared
// buffer. Targets: the whole within 4 x the floor (8 x on two processors: taskset -c 0,1),
// peak memory under 385 MB (1/20 of what a general ledger tool takes for the same data as
// journals: about 100 s and 7.7 GB).
// A plain timed program, built with the normal build and never run as a test; JOBS is the
// run's threads (default: its own choice; 1 firm after firm):
//
//   build/bench/balance_report_bench [repetitions [JOBS]]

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
#include "balance/balance_report.h"
#include "balance/consolidation_run.h"
#include "data/working_period.h"
#include "platform/streams/stream.h"
#include "suite/demo_balance_list.h"
#include "ui/user_interface.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

std::string ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The floor: the ten files read into memory, and the report's bytes written from a buffer.
void Floor(const std::vector<std::string>& files, const std::string& report, const std::string& out) {
  for (const std::string& file : files) {
    const auto size = fs::file_size(file);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in || std::fread(bytes.get(), 1, size, in) != size) std::abort();
    std::fclose(in);
  }
  std::FILE* o = std::fopen(out.c_str(), "wb");
  if (!o || std::fwrite(report.data(), 1, report.size(), o) != report.size() || std::fclose(o) != 0) std::abort();
}

std::unique_ptr<brolaj::AccountCollection> Consolidate(const brolaj::FirmTable& table) {
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl");
  if (!outcome.Done() || !outcome.leftOut.empty()) std::abort();
  return std::move(outcome.balance);
}

void Report(std::unique_ptr<brolaj::AccountCollection> balance, const std::string& out) {
  brolaj::BalanceReport report(brolaj::suite::DemoBalanceListSetup(), std::nullopt, out);
  report.Create(brolaj::BalanceType::kAnalytic, std::move(balance));
  report.Produce();
  report.Done();
  if (report.Failed) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  TakeJobs(argc, argv, 2);
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  const Group group = LayOutGroup("/tmp/brolaj-report-XXXXXX");
  const fs::path& dir = group.dir;
  const std::vector<std::string>& files = group.files;
  const brolaj::FirmTable& table = group.table;
  const size_t accounts = group.accounts;
  const uint64_t total = group.bytes;
  const std::string out = (dir / "Balanta.txt").string();
  const std::string floorOut = (dir / "floor.txt").string();

  // The peak memory of one whole report above what the program holds before it; that run
  // also brings the files into the page cache and gives the report's bytes for the floor.
  const bool peakKnown = ResetPeak();
  const uint64_t before = StatusBytes("VmRSS");
  Report(Consolidate(table), out);
  const uint64_t peak = StatusBytes("VmHWM") - std::min(StatusBytes("VmHWM"), before);
  const std::string reportBytes = ReadWhole(out);
  size_t lines = 0;
  for (char c : reportBytes) lines += c == '\n';

  // The best of each, measured in turns so that a busy machine weighs on all alike.
  double floor = 1e9, load = 1e9, run = 1e9, format = 1e9, whole = 1e9;
  for (int r = 0; r < repetitions; ++r) {
    floor = std::min(floor, Seconds([&] { Floor(files, reportBytes, floorOut); }));
    load = std::min(load, Seconds([&] { LoadFirmsAsTheRun(files); }));
    std::unique_ptr<brolaj::AccountCollection> balance;
    run = std::min(run, Seconds([&] { balance = Consolidate(table); }));
    format = std::min(format, Seconds([&] { Report(std::move(balance), out); }));
    whole = std::min(whole, Seconds([&] { Report(Consolidate(table), out); }));
  }

  const double mb = 1e6;
  std::printf("ten firms: %zu accounts each, %.1f MB of balance files; the report: %zu lines, %.1f MB\n", accounts,
              total / mb, lines, reportBytes.size() / mb);
  const int processors = Processors();
  std::printf("threads of the run: %d, on %d processors\n", RunWorkers(files), processors);
  std::printf("floor (read the files, write the report's bytes): %7.1f ms\n", floor * 1e3);
  std::printf("  loading the ten balances:                       %7.1f ms\n", load * 1e3);
  std::printf("  consolidating (the run less its loading):       %7.1f ms\n", std::max(0.0, run - load) * 1e3);
  std::printf("  formatting and writing Balanta.txt:             %7.1f ms\n", format * 1e3);
  // Within 4 x the floor on the machine, 8 x on two processors.
  const double times = processors <= 2 ? 8 : 4;
  std::printf("the whole report end to end:                      %7.1f ms  (%.1f x the floor; target <= %.0f x: %s)\n",
              whole * 1e3, whole / floor, times, Verdict(whole <= times * floor));
  if (peakKnown)
    std::printf("peak memory, above the baseline: %.1f MB (target <= 385 MB: %s)\n", peak / mb,
                Verdict(peak <= 385'000'000));
  else
    std::printf("peak memory: not measured (the kernel refuses to reset the peak)\n");
  fs::remove_all(dir);
  return 0;
}

// Loading the balances of the benchmarks' group of ten firms (group_of_firms.h: the same chart
// of about 120,000 accounts each, about 10.6 MB of balance file), as the consolidation does:
// firm 1's balance stays loaded while every other firm's is loaded and disposed of in turn.
//
// Printed beside the load: the floor, reading the ten files into memory (the least that any
// loader must do), and the memory the load takes above what the program held before it.
// Then the load as the run does it, on its threads. A plain timed program, built with the
// normal build and never run as a test; JOBS is the run's threads (default: its own choice):
//
//   build/bench/load_collection_bench [repetitions [JOBS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "balance/balance_account.h"
#include "balance/balance_file.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

double SecondsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct LoadTimes {
  double load = 0;     // in LoadCollection
  double dispose = 0;  // disposing of the balances
};

// The load as the consolidation does it: firm 1 kept, every other firm loaded and disposed
// of before the next.
LoadTimes LoadFirms(const std::vector<std::string>& files) {
  using Clock = std::chrono::steady_clock;
  LoadTimes times;
  auto start = Clock::now();
  auto first = brolaj::LoadCollection(files[0]);
  times.load += SecondsOf(Clock::now() - start);
  for (size_t k = 1; k < files.size(); ++k) {
    start = Clock::now();
    auto balance = brolaj::LoadCollection(files[k]);
    const auto loaded = Clock::now();
    balance.reset();
    times.load += SecondsOf(loaded - start);
    times.dispose += SecondsOf(Clock::now() - loaded);
  }
  start = Clock::now();
  first.reset();
  times.dispose += SecondsOf(Clock::now() - start);
  return times;
}

struct MemoryFigures {
  uint64_t oneFirm = 0;  // RSS that firm 1's balance adds
  uint64_t peak = 0;     // the peak of the whole load above the RSS before it
};

// Measured in a child process that has loaded nothing before.
MemoryFigures MeasureMemory(const std::vector<std::string>& files) {
  return MeasureInChild<MemoryFigures>([&] {
    MemoryFigures figures;
    const uint64_t baseline = StatusBytes("VmRSS");
    {
      auto first = brolaj::LoadCollection(files[0]);
      figures.oneFirm = StatusBytes("VmRSS") - baseline;
    }
    LoadFirms(files);
    figures.peak = StatusBytes("VmHWM") - baseline;
    return figures;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  TakeJobs(argc, argv, 2);
  brolaj::RegisterStreamTypes();
  const Group group = LayOutGroup("/tmp/brolaj-bench-XXXXXX");
  const std::vector<std::string>& files = group.files;
  const size_t accounts = group.accounts;
  const uint64_t total = group.bytes;

  // The files are in the page cache, just written. Memory first: this process has not taken
  // any yet that a load could reuse.
  const MemoryFigures memory = MeasureMemory(files);
  double floor = 1e9, threaded = 1e9;
  LoadTimes best{1e9, 1e9};
  for (int r = 0; r < repetitions; ++r) {
    floor = std::min(floor, Seconds([&] { ReadFiles(files); }));
    threaded = std::min(threaded, Seconds([&] { LoadFirmsAsTheRun(files); }));
    const LoadTimes times = LoadFirms(files);
    best.load = std::min(best.load, times.load);
    best.dispose = std::min(best.dispose, times.dispose);
  }
  const uint32_t leaves = brolaj::LeafCount(*brolaj::LoadCollection(files[0]));

  const double mb = 1e6;
  std::printf("ten firms: %zu accounts each (%u leaves), %.1f MB of balance files; best of %d\n", accounts, leaves,
              total / mb, repetitions);
  std::printf("floor, reading the files:  %7.1f ms  %6.0f MB/s\n", floor * 1e3, total / mb / floor);
  std::printf("loading the balances:      %7.1f ms  %6.0f MB/s  (%.2f x the floor)\n", best.load * 1e3,
              total / mb / best.load, best.load / floor);
  std::printf("and disposing of them:     %7.1f ms  %6.0f MB/s with the load\n", best.dispose * 1e3,
              total / mb / (best.load + best.dispose));
  std::printf("as the run loads them, on %d threads of %d processors, disposing included: %.1f ms  %6.0f MB/s  "
              "(%.2f x the floor)\n",
              RunWorkers(files), Processors(), threaded * 1e3, total / mb / threaded, threaded / floor);
  std::printf("one firm's balance in memory: %.1f MB (its file: %.1f MB)\n", memory.oneFirm / mb,
              fs::file_size(files[0]) / mb);
  std::printf("peak memory of the load, above the baseline: %.1f MB\n", memory.peak / mb);
  fs::remove_all(group.dir);
  return 0;
}

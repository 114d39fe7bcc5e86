// Loading the balances of a group of ten firms, as the consolidation does: every firm has the
// same chart of about 130,000 accounts (4,000 synthetic accounts of 3 to 5 digits, 27
// analytics each on average, a few of those broken down again), about 11.5 MB of balance file.
// Firm 1's balance stays loaded while every other firm's is loaded and disposed of in turn.
//
// Printed beside the load: the floor, reading the ten files into memory (the least that any
// loader must do), and the memory the load takes above what the program held before it.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/load_collection_bench [repetitions]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "balance/balance_account.h"
#include "data/collection_file.h"
#include "data/stream_types.h"
#include "platform/streams/stream.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirms = 10;
constexpr int kSynthetics = 4000;

std::unique_ptr<brolaj::BalanceAccount> NewAccount(uint16_t number, const std::string& name, uint16_t side,
                                                    std::mt19937& random, int firm) {
  auto account = std::make_unique<brolaj::BalanceAccount>();
  account->Number = number;
  account->Name = name;
  account->Side = side;
  std::uniform_int_distribution<int64_t> bani(0, 50'000'000);
  for (auto& amount : account->Amounts) amount = text::Amount(bani(random) * (firm + 1)) / 100;
  return account;
}

// Firm `firm`'s balance: the chart comes from one seed for every firm, the amounts from the firm's.
std::unique_ptr<brolaj::AccountCollection> FirmBalance(int firm, size_t& accounts) {
  std::mt19937 chart(2024), amounts(firm);
  std::vector<uint16_t> numbers;
  std::uniform_int_distribution<int> digits(3, 5);
  while (numbers.size() < kSynthetics) {
    const int d = digits(chart);
    const int low = d == 3 ? 100 : d == 4 ? 1000 : 10000;
    const int high = d == 3 ? 999 : d == 4 ? 9999 : 65535;
    const auto n = uint16_t(std::uniform_int_distribution<int>(low, high)(chart));
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());

  auto balance = brolaj::NewAccountCollection();
  std::uniform_int_distribution<int> analyticCount(0, 54), sideOf(0, 2), chance(0, 99), subCount(2, 6);
  for (uint16_t number : numbers) {
    auto synthetic = NewAccount(number, "Cont sintetic " + std::to_string(number) + " - furnizori interni",
                                uint16_t(sideOf(chart)), amounts, firm);
    const int analytics = analyticCount(chart);
    if (analytics > 0) {
      synthetic->Kind = 1;
      synthetic->Analytics = brolaj::NewAccountCollection();
    }
    for (int a = 1; a <= analytics; ++a) {
      auto analytic = NewAccount(uint16_t(a), "SC Partener " + std::to_string(a) + " SRL", synthetic->Side, amounts, firm);
      if (chance(chart) < 4) {
        const int subs = subCount(chart);
        analytic->Kind = 1;
        analytic->Analytics = brolaj::NewAccountCollection();
        for (int s = 1; s <= subs; ++s, ++accounts)
          analytic->Analytics->Insert(NewAccount(uint16_t(s), "Contract " + std::to_string(s), analytic->Side, amounts, firm));
      }
      synthetic->Analytics->Insert(std::move(analytic));
      ++accounts;
    }
    balance->Insert(std::move(synthetic));
    ++accounts;
  }
  return balance;
}

// Writes the ten firms' balance files in a child process, so that building them leaves no
// trace in this process's memory figures. The number of accounts per firm.
size_t WriteFirmFiles(const std::vector<std::string>& files) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    size_t accounts = 0;
    for (int k = 0; k < kFirms; ++k) {
      size_t count = 0;
      auto balance = FirmBalance(k, count);
      streams::TMemoryStream stream;
      stream.Put(balance.get());
      if (stream.Status() != streams::stOk) _exit(1);
      std::ofstream(files[size_t(k)], std::ios::binary) << stream.bytes();
      accounts = count;
    }
    if (write(pipeEnds[1], &accounts, sizeof accounts) != ssize_t(sizeof accounts)) _exit(1);
    _exit(0);
  }
  size_t accounts = 0;
  int status = 0;
  if (read(pipeEnds[0], &accounts, sizeof accounts) != ssize_t(sizeof accounts)) std::abort();
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return accounts;
}

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
uint64_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with(field)) return std::stoull(line.substr(line.find(':') + 1)) * 1024;
  return 0;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The floor: every file read whole into a buffer of its own, as a loader must at least do.
void ReadFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const auto size = fs::file_size(file);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in || std::fread(bytes.get(), 1, size, in) != size) std::abort();
    std::fclose(in);
  }
}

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
  times.load += Seconds(Clock::now() - start);
  for (size_t k = 1; k < files.size(); ++k) {
    start = Clock::now();
    auto balance = brolaj::LoadCollection(files[k]);
    const auto loaded = Clock::now();
    balance.reset();
    times.load += Seconds(loaded - start);
    times.dispose += Seconds(Clock::now() - loaded);
  }
  start = Clock::now();
  first.reset();
  times.dispose += Seconds(Clock::now() - start);
  return times;
}

struct MemoryFigures {
  uint64_t oneFirm = 0;  // RSS that firm 1's balance adds
  uint64_t peak = 0;     // the peak of the whole load above the RSS before it
};

// Measured in a child process that has loaded nothing before.
MemoryFigures MeasureMemory(const std::vector<std::string>& files) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    MemoryFigures figures;
    const uint64_t baseline = StatusBytes("VmRSS");
    {
      auto first = brolaj::LoadCollection(files[0]);
      figures.oneFirm = StatusBytes("VmRSS") - baseline;
    }
    LoadFirms(files);
    figures.peak = StatusBytes("VmHWM") - baseline;
    if (write(pipeEnds[1], &figures, sizeof figures) != ssize_t(sizeof figures)) _exit(1);
    _exit(0);
  }
  MemoryFigures figures;
  int status = 0;
  if (read(pipeEnds[0], &figures, sizeof figures) != ssize_t(sizeof figures)) std::abort();
  waitpid(child, &status, 0);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  brolaj::RegisterStreamTypes();
  char dirTemplate[] = "/tmp/brolaj-bench-XXXXXX";
  if (!mkdtemp(dirTemplate)) std::abort();
  const fs::path dir = dirTemplate;
  std::vector<std::string> files;
  for (int k = 1; k <= kFirms; ++k) files.push_back((dir / ("F" + std::to_string(k) + "-CSimplu.dat")).string());
  const size_t accounts = WriteFirmFiles(files);
  uint64_t total = 0;
  for (const auto& file : files) total += fs::file_size(file);

  // The files are in the page cache, just written. Memory first: this process has not taken
  // any yet that a load could reuse.
  const MemoryFigures memory = MeasureMemory(files);
  double floor = 1e9;
  LoadTimes best{1e9, 1e9};
  for (int r = 0; r < repetitions; ++r) {
    const auto start = std::chrono::steady_clock::now();
    ReadFiles(files);
    floor = std::min(floor, Seconds(std::chrono::steady_clock::now() - start));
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
  std::printf("one firm's balance in memory: %.1f MB (its file: %.1f MB)\n", memory.oneFirm / mb,
              fs::file_size(files[0]) / mb);
  std::printf("peak memory of the load, above the baseline: %.1f MB\n", memory.peak / mb);
  fs::remove_all(dir);
  return 0;
}

// The benchmarks' group of firms: ten firm directories with the same chart of about 120,000
// accounts each (4,000 synthetic accounts of 3 to 5 digits with 0 to 50 analytics each, 4% of
// those broken down again into 2 to 6), each with its balance, period (May 2024) and
// modified flag, written by a child process so that building them leaves no trace in the
// benchmark's memory figures; and the small measuring helpers the benchmarks share.
#pragma once

#include <sched.h>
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
#include "balance/balance_loads.h"
#include "balance/consolidation_run.h"
#include "balance/consolidation_set.h"
#include "platform/streams/stream.h"

namespace bench_group {

namespace fs = std::filesystem;

constexpr int kFirms = 10;
constexpr int kSynthetics = 4000;

inline brolaj::BalanceAccount NewAccount(uint16_t number, const std::string& name, uint16_t side, std::mt19937& amounts) {
  brolaj::BalanceAccount account;
  account.Number = number;
  account.Name = name;
  account.Side = side;
  std::uniform_int_distribution<int64_t> bani(0, 90'000'000);
  for (auto& amount : account.Amounts) amount = text::Amount(bani(amounts)) / 100;
  return account;
}

// Firm `firm`'s balance: one chart for every firm (the same seed), amounts of its own.
inline std::unique_ptr<brolaj::AccountCollection> FirmBalance(int firm, size_t& accounts) {
  std::mt19937 chart(1995), amounts{uint32_t(firm)};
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

  accounts = 0;
  auto balance = brolaj::NewAccountCollection();
  std::uniform_int_distribution<int> analyticCount(0, 50), side(0, 2), chance(0, 99), subCount(2, 6);
  for (uint16_t number : numbers) {
    brolaj::BalanceAccount synthetic =
        NewAccount(number, "Cont sintetic " + std::to_string(number), uint16_t(side(chart)), amounts);
    ++accounts;
    if (const int analytics = analyticCount(chart); analytics > 0) {
      synthetic.Kind = 1;
      synthetic.Analytics = brolaj::NewAccountCollection();
      for (int a = 1; a <= analytics; ++a) {
        brolaj::BalanceAccount analytic = NewAccount(uint16_t(a), "SC Partener " + std::to_string(a) + " SRL",
                                                     synthetic.Side, amounts);
        ++accounts;
        if (chance(chart) < 4) {
          analytic.Kind = 1;
          analytic.Analytics = brolaj::NewAccountCollection();
          for (int s = subCount(chart); s > 0; --s, ++accounts)
            analytic.Analytics->Append(NewAccount(uint16_t(100 - s), "Contract", analytic.Side, amounts));
        }
        synthetic.Analytics->Append(std::move(analytic));
      }
    }
    balance->Append(std::move(synthetic));
  }
  return balance;
}


// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline uint64_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with(field)) return std::stoull(line.substr(line.find(':') + 1)) * 1024;
  return 0;
}

// Runs `measure` in a child process and gives back the figures it returns (a plain struct), so
// that nothing this process has loaded or freed before weighs on them.
template <class Figures, class Measure>
Figures MeasureInChild(Measure measure) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    const Figures figures = measure();
    if (write(pipeEnds[1], &figures, sizeof figures) != ssize_t(sizeof figures)) _exit(1);
    _exit(0);
  }
  Figures figures;
  int status = 0;
  if (read(pipeEnds[0], &figures, sizeof figures) != ssize_t(sizeof figures)) std::abort();
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  return figures;
}

// The floor of every load: each file read whole into a buffer of its own.
inline void ReadFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const auto size = fs::file_size(file);
    std::unique_ptr<char[]> bytes(new char[size]);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in || std::fread(bytes.get(), 1, size, in) != size) std::abort();
    std::fclose(in);
  }
}

// The threads a run takes on `files`, as the run chooses them (ConsolidationJobs).
inline int RunWorkers(const std::vector<std::string>& files) {
  uint64_t largest = 0;
  for (const std::string& file : files) largest = std::max<uint64_t>(largest, fs::file_size(file));
  return brolaj::LoadWorkers(brolaj::ConsolidationJobs, int(files.size()), largest);
}

// The loading alone, as the run loads: on the run's threads, handed over in firm order, firm 1
// kept and every other firm, read as an image, dropped once taken.
inline void LoadFirmsAsTheRun(const std::vector<std::string>& files) {
  const int workers = RunWorkers(files);
  if (workers == 1) {
    auto first = brolaj::LoadCollection(files[0]);
    for (size_t k = 1; k < files.size(); ++k) brolaj::ReadBalanceImage(files[k]);
    return;
  }
  brolaj::FirmLoads loads(files, files, workers, 1);
  auto first = loads.Take(0);
  for (size_t k = 1; k < files.size(); ++k) loads.Take(k);
}

// The processors this program may run on.
inline int Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// The runs' thread count from the command line's `argument` (0 or none: the run's own
// choice).
inline void TakeJobs(int argc, char** argv, int argument) {
  if (argc > argument) brolaj::ConsolidationJobs = std::max(0, std::atoi(argv[argument]));
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

template <class F>
double Seconds(F run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Lays out the ten firm directories (balance, period, modified flag) in a child process, so
// that building them leaves no trace in this process's memory figures. The accounts per firm.
inline size_t WriteFirms(const std::vector<fs::path>& firms) {
  return MeasureInChild<size_t>([&] {
    size_t accounts = 0;
    for (size_t k = 0; k < firms.size(); ++k) {
      fs::create_directories(firms[k]);
      auto balance = FirmBalance(int(k), accounts);
      streams::TMemoryStream stream;
      stream.Put(balance.get());
      if (stream.Status() != streams::stOk) _exit(1);  // no figure: the parent stops
      std::ofstream(firms[k] / "CSimplu.dat", std::ios::binary) << stream.bytes();
      std::ofstream(firms[k] / "Luna&an.Dat", std::ios::binary) << std::string("\x05\xE8\x07", 3);
      std::ofstream(firms[k] / "Modificat.dat", std::ios::binary) << std::string(1, '\0');
    }
    return accounts;
  });
}

// The group laid out in a new directory made from `dirTemplate` (ending in XXXXXX): firm k in
// "F" + k, named by entry k of `table`.
struct Group {
  fs::path dir;
  std::vector<fs::path> firms;
  std::vector<std::string> files;  // each firm's balance file
  brolaj::FirmTable table;
  size_t accounts = 0;  // per firm
  uint64_t bytes = 0;   // of the ten balance files
};

inline Group LayOutGroup(std::string dirTemplate) {
  if (!mkdtemp(dirTemplate.data())) std::abort();
  Group group;
  group.dir = dirTemplate;
  for (int k = 1; k <= kFirms; ++k) {
    group.firms.push_back(group.dir / ("F" + std::to_string(k)));
    group.files.push_back((group.firms.back() / "CSimplu.dat").string());
    group.table[k].SetPath(group.firms.back().string());
  }
  group.accounts = WriteFirms(group.firms);
  for (const auto& file : group.files) group.bytes += fs::file_size(file);
  return group;
}

}  // namespace bench_group

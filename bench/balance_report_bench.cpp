// The analytic consolidated balance of ten firms with the same chart of about 120,000 accounts
// each, end to end and by phase: loading the ten balances, consolidating them (the whole run
// less its loading), formatting and writing "Balanta.txt". Beside it the floor measured in the
// same run: reading the ten files into memory and writing the report's bytes from a prepared
// buffer. Targets: the whole under 0.5 s, peak memory under 385 MB (1/20 of what a general
// ledger tool takes for the same data as journals: about 100 s and 7.7 GB).
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/balance_report_bench [repetitions]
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
#include "balance/balance_report.h"
#include "balance/consolidation_run.h"
#include "data/collection_file.h"
#include "data/stream_types.h"
#include "data/working_period.h"
#include "platform/streams/stream.h"
#include "suite/demo_balance_list.h"
#include "tools/user_interface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirms = 10;
constexpr int kSynthetics = 4000;

brolaj::BalanceAccount NewAccount(uint16_t number, const std::string& name, uint16_t side, std::mt19937& amounts) {
  brolaj::BalanceAccount account;
  account.Number = number;
  account.Name = name;
  account.Side = side;
  std::uniform_int_distribution<int64_t> bani(0, 90'000'000);
  for (auto& amount : account.Amounts) amount = text::Amount(bani(amounts)) / 100;
  return account;
}

// One chart for every firm (the same seed), amounts of its own: 4,000 synthetic accounts of 3
// to 5 digits with 0 to 50 analytics each, 4% of those broken down again into 2 to 6.
std::unique_ptr<brolaj::AccountCollection> FirmBalance(int firm, size_t& accounts) {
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
      for (int a = 1; a <= analytics; ++a, ++accounts) {
        brolaj::BalanceAccount analytic =
            NewAccount(uint16_t(a), "SC Partener " + std::to_string(a) + " SRL", synthetic.Side, amounts);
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

// Lays out the firm directories in a child process, so that building them leaves no trace in
// this process's memory figures. The accounts per firm.
size_t WriteFirms(const std::vector<fs::path>& firms) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    size_t accounts = 0;
    for (size_t k = 0; k < firms.size(); ++k) {
      fs::create_directories(firms[k]);
      auto balance = FirmBalance(int(k), accounts);
      streams::TMemoryStream stream;
      stream.Put(balance.get());
      if (stream.Status() != streams::stOk) _exit(1);
      std::ofstream(firms[k] / "CSimplu.dat", std::ios::binary) << stream.bytes();
      std::ofstream(firms[k] / "Luna&an.Dat", std::ios::binary) << std::string("\x05\xE8\x07", 3);
      std::ofstream(firms[k] / "Modificat.dat", std::ios::binary) << std::string(1, '\0');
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

uint64_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with(field)) return std::stoull(line.substr(line.find(':') + 1)) * 1024;
  return 0;
}

bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

template <class F>
double Seconds(F run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

void LoadFirms(const std::vector<std::string>& files) {
  auto first = brolaj::LoadCollection(files[0]);
  for (size_t k = 1; k < files.size(); ++k) brolaj::LoadCollection(files[k]);
}

std::unique_ptr<brolaj::AccountCollection> Consolidate(const brolaj::FirmTable& table) {
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl");
  if (!outcome.Done() || outcome.missingAccounts != 0) std::abort();
  return std::move(outcome.balance);
}

brolaj::ListSetup BalaSetup() {
  const brolaj::suite::ListSettings list = brolaj::suite::DemoBalanceList();
  brolaj::ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColBala.dat";
  setup.SettingsFile = "CONFIG.LST\\ConBala.dat";
  setup.ColumnsRead = true;
  setup.Columns = *list.columns;
  setup.Page = list.characteristics;
  return setup;
}

void Report(std::unique_ptr<brolaj::AccountCollection> balance, const std::string& out) {
  brolaj::BalanceReport report(BalaSetup(), std::nullopt, out);
  report.Create(brolaj::BalanceType::kAnalytic, std::move(balance));
  report.Produce();
  report.Done();
  if (report.Failed) std::abort();
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  char dirTemplate[] = "/tmp/brolaj-report-XXXXXX";
  if (!mkdtemp(dirTemplate)) std::abort();
  const fs::path dir = dirTemplate;

  std::vector<fs::path> firms;
  std::vector<std::string> files;
  brolaj::FirmTable table;
  for (int k = 1; k <= kFirms; ++k) {
    firms.push_back(dir / ("F" + std::to_string(k)));
    files.push_back((firms.back() / "CSimplu.dat").string());
    table[k].SetPath(firms.back().string());
  }
  const size_t accounts = WriteFirms(firms);
  uint64_t total = 0;
  for (const auto& file : files) total += fs::file_size(file);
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
    load = std::min(load, Seconds([&] { LoadFirms(files); }));
    std::unique_ptr<brolaj::AccountCollection> balance;
    run = std::min(run, Seconds([&] { balance = Consolidate(table); }));
    format = std::min(format, Seconds([&] { Report(std::move(balance), out); }));
    whole = std::min(whole, Seconds([&] { Report(Consolidate(table), out); }));
  }


  const double mb = 1e6;
  std::printf("ten firms: %zu accounts each, %.1f MB of balance files; the report: %zu lines, %.1f MB\n", accounts,
              total / mb, lines, reportBytes.size() / mb);
  std::printf("floor (read the files, write the report's bytes): %7.1f ms\n", floor * 1e3);
  std::printf("  loading the ten balances:                       %7.1f ms\n", load * 1e3);
  std::printf("  consolidating (the run less its loading):       %7.1f ms\n", std::max(0.0, run - load) * 1e3);
  std::printf("  formatting and writing Balanta.txt:             %7.1f ms\n", format * 1e3);
  std::printf("the whole report end to end:                      %7.1f ms  (%.1f x the floor; target < 500 ms: %s)\n",
              whole * 1e3, whole / floor, Verdict(whole < 0.5));
  if (peakKnown)
    std::printf("peak memory, above the baseline: %.1f MB (target <= 385 MB: %s)\n", peak / mb,
                Verdict(peak <= 385'000'000));
  else
    std::printf("peak memory: not measured (the kernel refuses to reset the peak)\n");
  fs::remove_all(dir);
  return 0;
}

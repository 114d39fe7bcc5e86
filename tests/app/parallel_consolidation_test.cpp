// brolaj-balance with the firms loaded and added, and the report's lines made, on several
// threads (--jobs 4 or 10) writes
// what the firm-by-firm run (--jobs 1) writes: on random groups of one to ten firms (nested
// analytics, accounts left out, a chart that differs, a damaged firm among the others, both
// balance files, both balance types, both number formats), the text report, the printer form
// with its page lines, every export and the left-out amounts, byte for byte, and the messages
// line for line in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/balance_program.h"
#include "app/balance_program_run.h"
#include "balance/balance_account.h"
#include "data/working_period.h"
#include "state/module_state.h"
#include "platform/dos/clock.h"
#include "suite/balance_file.h"
#include "suite/demo_suite.h"
#include "suite/set_text.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace fs = std::filesystem;

// An account of a generated chart, with its analytics.
struct ChartAccount {
  uint16_t number = 0;
  uint16_t side = 0;
  std::vector<ChartAccount> analytics;
};

constexpr uint16_t kSyntheticNumbers[] = {101, 1012, 104, 121, 211, 2131, 301, 371, 401, 4011, 411, 428,
                                          4281, 431, 512, 5121, 531, 601, 641, 704, 801, 8035, 901, 931};

std::vector<ChartAccount> RandomAnalytics(std::mt19937& random, int depth) {
  std::vector<ChartAccount> analytics;
  const int count = std::uniform_int_distribution<int>(0, depth == 1 ? 5 : 3)(random);
  uint16_t number = 0;
  for (int i = 0; i < count; ++i) {
    ChartAccount analytic;
    number = uint16_t(number + std::uniform_int_distribution<int>(1, 4)(random));
    analytic.number = number;
    if (depth < 3 && random() % 4 == 0) analytic.analytics = RandomAnalytics(random, depth + 1);
    analytics.push_back(std::move(analytic));
  }
  return analytics;
}

std::vector<ChartAccount> RandomChart(std::mt19937& random) {
  std::vector<ChartAccount> chart;
  for (const uint16_t number : kSyntheticNumbers) {
    if (random() % 3 == 0) continue;
    ChartAccount account;
    account.number = number;
    account.side = uint16_t(random() % 3);
    account.analytics = RandomAnalytics(random, 1);
    chart.push_back(std::move(account));
  }
  // A chart large enough that a firm is added in parts side by side.
  if (random() % 3 == 0) {
    for (uint16_t number = 10000; number < 10000 + 3 * 1500; number = uint16_t(number + 3)) {
      ChartAccount account;
      account.number = number;
      account.side = uint16_t(random() % 3);
      if (random() % 4 == 0) account.analytics = RandomAnalytics(random, 1);
      chart.push_back(std::move(account));
    }
    std::sort(chart.begin(), chart.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  }
  return chart;
}

// Amounts of every kind: whole, in cents, beyond the cents (rounded by the report), negative,
// zero (an account whose amounts are all zero writes no line).
text::Amount RandomAmount(std::mt19937& random) {
  switch (random() % 6) {
    case 0: return 0;
    case 1: return text::Amount(std::uniform_int_distribution<int64_t>(0, 5'000'000)(random)) / 1000;
    case 2: return -text::Amount(std::uniform_int_distribution<int64_t>(0, 90'000)(random)) / 100;
    default: return text::Amount(std::uniform_int_distribution<int64_t>(0, 900'000'000)(random)) / 100;
  }
}

std::unique_ptr<AccountCollection> BalanceOf(const std::vector<ChartAccount>& chart, std::mt19937& random,
                                             uint16_t topSide, bool top) {
  auto collection = NewAccountCollection();
  for (const ChartAccount& c : chart) {
    BalanceAccount account;
    account.Number = c.number;
    account.Side = top ? c.side : topSide;
    if (random() % 3 != 0) account.Name = "Cont " + std::to_string(c.number);
    const bool zero = random() % 5 == 0;
    for (auto& amount : account.Amounts) amount = zero ? 0 : RandomAmount(random);
    if (!c.analytics.empty()) {
      account.Kind = 1;
      account.Analytics = BalanceOf(c.analytics, random, account.Side, false);
    } else if (random() % 8 == 0) {
      account.Kind = 1;  // broken down, with no analytic: one leaf
      account.Analytics = NewAccountCollection();
    }
    collection->Append(std::move(account));
  }
  return collection;
}

// The chart in number order at every level, as the suite keeps a balance.
void SortChart(std::vector<ChartAccount>& chart) {
  std::stable_sort(chart.begin(), chart.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  for (ChartAccount& account : chart) SortChart(account.analytics);
}

// A leaf of `chart` at random, to be changed.
ChartAccount& SomeLeaf(std::vector<ChartAccount>& chart, std::mt19937& random) {
  ChartAccount* at = &chart[random() % chart.size()];
  while (!at->analytics.empty()) at = &at->analytics[random() % at->analytics.size()];
  return *at;
}

// A workbook's parts but the one that holds the time it was made (the real clock's), each
// named; the text of any other file as it is.
std::string Comparable(const fs::path& file, const std::string& bytes) {
  if (file.extension() != ".xlsx" || bytes.empty()) return bytes;
  const std::string command =
      "/usr/bin/python3 -c 'import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "for n in sorted(z.namelist()):\n"
      "  if n != \"docProps/core.xml\": sys.stdout.buffer.write(n.encode() + b\"\\n\" + z.read(n))' " +
      file.string();
  std::string parts;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "(cannot be read)";
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) parts.append(buffer, n);
  return pclose(pipe) == 0 ? parts : "(cannot be read)";
}

using balance_run::Contents;
using balance_run::Outcome;

class ParallelConsolidationTest : public ::testing::Test {
 protected:
  ParallelConsolidationTest() : clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}), use(clock) {
    RegisterBalanceTypes(registry);
    EXPECT_FALSE(suite::BuildDemoSuite(root(), 12, 2026, registry));
  }

  fs::path root() const { return dir / "demo"; }

  // A random group laid out as firms G1... and the set F0/RAND.BRL.
  void LayOutGroup(std::mt19937& random) {
    const int firms = std::uniform_int_distribution<int>(1, 10)(random);
    const std::vector<ChartAccount> chart = RandomChart(random);
    const int damaged = firms >= 3 && random() % 3 == 0 ? std::uniform_int_distribution<int>(2, firms - 1)(random) : 0;
    std::string set = "Grup aleator\t0\n";
    for (int k = 1; k <= firms; ++k) {
      const fs::path firm = root() / ("G" + std::to_string(k));
      fs::remove_all(firm);
      fs::create_directories(firm);
      std::vector<ChartAccount> own = chart;
      if (k > 1 && random() % 2 == 0) {  // left out: accounts that firm 1's chart lacks
        for (int m = int(random() % 4); m >= 0; --m) SomeLeaf(own, random).number += uint16_t(m % 2 ? 500 : 700);
        SortChart(own);
      }
      if (k > 1 && random() % 7 == 0) {  // another number of leaves: the charts differ
        ChartAccount extra;
        extra.number = 9999;
        own.push_back(extra);
      }
      const bool intruders = random() % 2 == 0;
      const std::string bytes = suite::EncodeBalance(*BalanceOf(own, random, 0, true), registry);
      WriteFile(firm / (intruders ? "CIntrusi.dat" : "CSimplu.dat"),
                k == damaged ? bytes.substr(0, bytes.size() / 2) : bytes);
      WriteFile(firm / "Luna&an.Dat", std::string("\x0C\xEA\x07", 3));
      WriteFile(firm / "Modificat.dat", std::string(1, '\0'));
      set += "..\\G" + std::to_string(k) + (intruders ? "\t1\n" : "\t0\n");
    }
    // The contributions of an analytic of firm 1's chart, or of its first account.
    contributionsKey.clear();
    if (!chart.empty()) {
      const ChartAccount& account = chart[random() % chart.size()];
      contributionsKey = std::to_string(account.number);
      if (!account.analytics.empty()) contributionsKey += "." + std::to_string(account.analytics.back().number);
    }
    const suite::ParsedSet parsed = suite::ParseSetText(set);
    ASSERT_TRUE(parsed.bytes) << parsed.error;
    WriteFile(root() / "F0" / "RAND.BRL", *parsed.bytes);
    WriteFile(root() / "F0" / "Virgula.dat", std::string(1, random() % 2 ? '\1' : '\0'));
  }

  Outcome Run(std::vector<std::string> args) {
    WriteFile(dir / "parola.txt", std::string(suite::kDemoPassword) + "\n");
    args.insert(args.begin(), "--password-file=" + (dir / "parola.txt").string());
    return balance_run::Run(args, root());
  }

  // What a run with `jobs` wrote with `options`: its status and messages, then each file.
  std::vector<std::string> Written(const std::string& jobs, std::vector<std::string> options,
                                   const std::string& extension, bool withLeftOut) {
    const fs::path report = dir / ("raport." + extension), leftOut = dir / ("neincluse." + extension);
    fs::remove(report);
    fs::remove(leftOut);
    options.insert(options.begin(), {"--jobs", jobs, "--output=" + report.string()});
    if (withLeftOut) options.push_back("--left-out=" + leftOut.string());
    options.push_back("F0/RAND.BRL");
    const Outcome outcome = Run(options);
    return {std::to_string(outcome.status) + "\n" + outcome.out, outcome.err,
            fs::exists(report) ? Comparable(report, ReadFile(report)) : "(none)",
            fs::exists(leftOut) ? Comparable(leftOut, ReadFile(leftOut)) : "(none)"};
  }

  std::string contributionsKey;
  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  streams::TypeRegistry registry;
};

TEST_F(ParallelConsolidationTest, SeveralThreadsWriteWhatTheFirmByFirmRunWrites) {
  // The text forms alone, whose lines are made on the threads, and with what the run left out
  // kept, as the exports are made: line by line.
  struct Form {
    std::vector<std::string> options;
    std::string extension;
    bool leftOut = true;
  };
  const std::vector<Form> forms = {
      {{}, "txt", false},         {{"--synthetic"}, "txt", false}, {{"--print-form"}, "txt", false},
      {{}, "txt"},                {{"--synthetic"}, "txt"},        {{"--format=csv"}, "csv"},
      {{"--format=html"}, "html"}, {{"--format=json"}, "json"},     {{"--format=xlsx"}, "xlsx"}};
  int refused = 0, leftOut = 0, done = 0;
  std::string firstErr;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    LayOutGroup(random);
    ASSERT_FALSE(HasFatalFailure());
    const std::string jobs = seed % 2 ? "4" : "10";
    std::vector<Form> all = forms;
    all.push_back({{"--contributions", contributionsKey}, "txt"});  // each firm's part, from what the run kept
    for (const Form& form : all) {
      const auto sequential = Written("1", form.options, form.extension, form.leftOut);
      const auto parallel = Written(jobs, form.options, form.extension, form.leftOut);
      const std::string what = "group " + std::to_string(seed) + ", " + form.extension + " " +
                               (form.options.empty() ? "" : form.options[0]);
      ASSERT_EQ(parallel[0], sequential[0]) << what << "\n" << sequential[1];
      ASSERT_EQ(parallel[1], sequential[1]) << what;  // the messages, in their order
      EXPECT_TRUE(parallel[2] == sequential[2]) << what;
      EXPECT_TRUE(parallel[3] == sequential[3]) << what;
      if (form.options.empty() && form.leftOut && firstErr.empty()) firstErr = sequential[0] + ": " + sequential[1];
      if (form.options.empty() && form.leftOut) {
        refused += sequential[0].starts_with("1\n");
        leftOut += sequential[3] != "(none)" && !sequential[0].starts_with("1\n");
        done += sequential[2] != "(none)";
      }
    }
  }
  // The groups took every path: refused runs, reports with amounts left out, and reports.
  EXPECT_GT(refused, 2) << firstErr;
  EXPECT_GT(leftOut, 2);
  EXPECT_GT(done, 6);
}

TEST_F(ParallelConsolidationTest, JobsTakesOneToTen) {
  for (const char* jobs : {"0", "11", "x", "-1"}) EXPECT_EQ(Run({"--jobs", jobs, "F0/GRUP.BRL"}).status, kBalanceExitUsage) << jobs;
  EXPECT_EQ(Run({"--jobs=1", "F0/GRUP.BRL"}).status, kBalanceExitWritten);
  EXPECT_EQ(Run({"--jobs=10", "F0/GRUP.BRL"}).status, kBalanceExitWritten);
}

}  // namespace

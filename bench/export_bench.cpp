// The spreadsheet and web-page exports of a balance as long as the analytic consolidated
// balance of the ten-firm benchmark group, beside the text report of that group measured in
// the same run. The table holds as many lines as the report's text, with keys, names, depths
// and amounts like a balance's. Target: the workbook in at most twice the text report's time.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/export_bench [repetitions]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "balance/balance_report.h"
#include "balance/consolidation_run.h"
#include "data/stream_types.h"
#include "data/working_period.h"
#include "print/html_export.h"
#include "print/report_rows.h"
#include "print/xlsx_export.h"
#include "suite/demo_balance_list.h"
#include "tools/user_interface.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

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

void Report(const brolaj::FirmTable& table, const std::string& out) {
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl");
  if (!outcome.Done()) std::abort();
  brolaj::BalanceReport report(BalaSetup(), std::nullopt, out);
  report.Create(brolaj::BalanceType::kAnalytic, std::move(outcome.balance));
  report.Produce();
  report.Done();
  if (report.Failed) std::abort();
}

size_t LineCount(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return size_t(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

// A balance of `lines` lines: accounts with one to three levels of analytics under them,
// class totals and the general total.
brolaj::ReportTable BalanceTable(size_t lines) {
  brolaj::ReportTable table;
  table.heading.title = "BALANTA DE VERIFICARE";
  table.heading.period = "Luna 5 anul 2024";
  table.heading.firm = "GRUP SA";
  for (size_t c = 0; c < 14; ++c) table.heading.columnHeaders[c] = "Coloana\n" + std::to_string(c + 1);
  table.heading.decimals = 2;
  table.heading.thousandsDelimiters = true;
  table.heading.signatures = {"Director,                Contabil sef,"};
  std::mt19937 random(7);
  std::uniform_int_distribution<long long> amount(0, 5'000'000'000LL);
  std::string account;
  for (size_t i = 0; i + 1 < lines; ++i) {
    brolaj::ReportRow row;
    const unsigned pick = random() % 100;
    if (i % 4000 == 3999) {
      row.kind = brolaj::ReportRowKind::kClassTotal;
      row.name = "TOTAL  CLASA 4";
    } else if (account.empty() || pick < 4) {
      row.kind = brolaj::ReportRowKind::kAccount;
      account = std::to_string(100 + random() % 9000);
      row.key = account;
      row.name = "Cont sintetic " + account;
    } else {
      row.kind = brolaj::ReportRowKind::kAnalytic;
      row.level = pick < 90 ? 1 : 2;
      row.key = account + std::to_string(random() % 1000);
      row.name = "Analitic al contului " + account;
    }
    for (auto& value : row.amounts) value = random() % 3 ? amount(random) : 0;
    table.rows.push_back(std::move(row));
  }
  brolaj::ReportRow total;
  total.kind = brolaj::ReportRowKind::kGeneralTotal;
  total.name = " TOTAL GENERAL ";
  table.rows.push_back(total);
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  brolaj::RegisterStreamTypes();
  brolaj::StderrUserInterface ui;
  brolaj::SetUserInterface(&ui);
  const Group group = LayOutGroup("/tmp/brolaj-export-XXXXXX");
  const std::string text = (group.dir / "Balanta.txt").string();
  const std::string xlsx = (group.dir / "Balanta.xlsx").string();
  const std::string html = (group.dir / "Balanta.html").string();

  Report(group.table, text);  // warms the page cache
  const size_t lines = LineCount(text);
  const brolaj::ReportTable table = BalanceTable(lines);

  double report = 1e9, workbook = 1e9, page = 1e9;
  for (int r = 0; r < repetitions; ++r) {
    report = std::min(report, Seconds([&] { Report(group.table, text); }));
    workbook = std::min(workbook, Seconds([&] {
                          if (auto error = brolaj::WriteXlsxFile(table, xlsx)) {
                            std::fprintf(stderr, "%s\n", error->c_str());
                            std::abort();
                          }
                        }));
    page = std::min(page, Seconds([&] {
                      std::ofstream out(html, std::ios::binary);
                      brolaj::WriteHtml(table, out);
                    }));
  }
  std::printf("the text report (consolidation and Balanta.txt): %zu lines, %7.1f ms\n", lines, report * 1e3);
  std::printf("workbook of %zu lines: %7.1f ms, %.1f MB (%.2f x the report; target <= 2: %s)\n", table.rows.size(),
              workbook * 1e3, double(fs::file_size(xlsx)) / 1e6, workbook / report,
              workbook <= 2 * report ? "met" : "NOT MET");
  std::printf("web page of %zu lines: %7.1f ms, %.1f MB (%.2f x the report)\n", table.rows.size(), page * 1e3,
              double(fs::file_size(html)) / 1e6, page / report);
  fs::remove_all(group.dir);
  return 0;
}

// The spreadsheet, web-page, CSV and JSON exports of the analytic consolidated balance of the
// ten-firm benchmark group, from the lines its report hands to a row sink, beside the text
// report of that group measured in the same run (also with its rows kept). Targets: the CSV
// and the JSON within 1.5 x the text report's time, the web page within 2 x; the workbook is
// bound by its library and only measured.
// A plain timed program, built with the normal build and never run as a test:
//
//   build/bench/export_bench [repetitions]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/stream_types.h"
#include "balance/balance_report.h"
#include "balance/consolidation_run.h"
#include "data/working_period.h"
#include "print/html_export.h"
#include "print/report_export.h"
#include "print/report_rows.h"
#include "print/xlsx_export.h"
#include "suite/demo_balance_list.h"
#include "ui/user_interface.h"

#include "group_of_firms.h"

namespace {

using namespace bench_group;

// Each call loads and consolidates the ten firms again before it formats and writes the text, so a
// timing of it covers the whole path from balance files to "Balanta.txt". With the default null
// sink the report is the plain one that the exports are compared against.
void Report(const brolaj::FirmTable& table, const std::string& out, brolaj::ReportRowSink* sink = nullptr) {
  // The month agrees with the period laid out in every firm's directory, May 2024.
  brolaj::CurrentMonth = 5;
  auto outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl");
  if (!outcome.Done()) std::abort();
  brolaj::BalanceReport report(brolaj::suite::DemoBalanceListSetup(), std::nullopt, out);
  // The report takes over the consolidated balance, so outcome.balance is empty from here on.
  report.Create(brolaj::BalanceType::kAnalytic, std::move(outcome.balance));
  // Set before Produce, so that the sink is in place when the lines are made.
  report.SetRowSink(sink);
  report.Produce();
  report.Done();
  if (report.Failed) std::abort();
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

  brolaj::ReportTableSink sink;
  Report(group.table, text, &sink);  // also warms the page cache
  const brolaj::ReportTable table = sink.TakeTable();

  const std::string csv = (group.dir / "Balanta.csv").string();
  const std::string json = (group.dir / "Balanta.json").string();
  auto exportFile = [&](brolaj::ExportFormat format, const std::string& name) {
    if (!brolaj::ExportReportFile(table, format, name)) std::abort();
  };

  double report = 1e9, workbook = 1e9, page = 1e9, withRows = 1e9, comma = 1e9, objects = 1e9;
  for (int r = 0; r < repetitions; ++r) {
    report = std::min(report, Seconds([&] { Report(group.table, text); }));
    withRows = std::min(withRows, Seconds([&] {
                          brolaj::ReportTableSink rows;
                          Report(group.table, text, &rows);
                        }));
    comma = std::min(comma, Seconds([&] { exportFile(brolaj::ExportFormat::kCsv, csv); }));
    objects = std::min(objects, Seconds([&] { exportFile(brolaj::ExportFormat::kJson, json); }));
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
  std::printf("the text report (consolidation and Balanta.txt): %7.1f ms\n", report * 1e3);
  std::printf("workbook of %zu lines: %7.1f ms, %.1f MB (%.2f x the report; bound by the library)\n",
              table.rows.size(), workbook * 1e3, double(fs::file_size(xlsx)) / 1e6, workbook / report);
  std::printf("web page of %zu lines: %7.1f ms, %.1f MB (%.2f x the report; target <= 2: %s)\n", table.rows.size(),
              page * 1e3, double(fs::file_size(html)) / 1e6, page / report, Verdict(page <= 2 * report));
  std::printf("the text report with its rows kept:               %7.1f ms (%.2f x)\n", withRows * 1e3,
              withRows / report);
  std::printf("csv file of %zu lines: %7.1f ms, %.1f MB (%.2f x the report; target <= 1.5: %s)\n",
              table.rows.size(), comma * 1e3, double(fs::file_size(csv)) / 1e6, comma / report,
              Verdict(comma <= 1.5 * report));
  std::printf("json file of %zu lines: %7.1f ms, %.1f MB (%.2f x the report; target <= 1.5: %s)\n",
              table.rows.size(), objects * 1e3, double(fs::file_size(json)) / 1e6, objects / report,
              Verdict(objects <= 1.5 * report));
  fs::remove_all(group.dir);
  return 0;
}

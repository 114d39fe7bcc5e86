// The report window on a balance of 120 000 analytic accounts (a framed row and a rule line
// each, 236 characters wide, a form feed every 60 lines): loading it into a ReportViewer
// against reading the file's lines into strings, and the redraw after one page down or up
// and after one step right or left, with the number of cells sent to the back end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/scroll_bar.h"
#include "print/report_viewer.h"
#include "print/report_window.h"

namespace {

constexpr int kAccounts = 120'000;
constexpr int kHeaderRows = 6;
constexpr int kFixedColumns = 14;

std::string Amount(long cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%14ld.%02ld", cents / 100, cents % 100);
  return std::string(buf).substr(1);  // 15 characters with the separator before
}

// The report, written once to the temporary directory.
const std::string& ReportFile() {
  static const std::string name = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "brolaj-bench-report.txt").string();
    std::ofstream out(path, std::ios::binary);
    std::string rule = "\xC3" + std::string(12, '\xC4') + "\xC5" + std::string(30, '\xC4');
    for (int c = 0; c < 12; ++c) rule += "\xC5" + std::string(15, '\xC4');
    rule += "\xB4";
    out << "BALANTA DE VERIFICARE CONSOLIDATA\r\nLuna 3/1998\r\n" << rule << "\r\n";
    out << "\xB3" "Cont        \xB3" "Denumire                      ";
    for (int c = 0; c < 12; ++c) out << "\xB3" "      Suma " << (c < 9 ? "0" : "") << c + 1 << "  ";
    out << "\xB3\r\n" << rule << "\r\n" << rule << "\r\n";
    long lines = kHeaderRows;
    for (int a = 0; a < kAccounts; ++a) {
      char key[16];
      std::snprintf(key, sizeof key, "%-12s", ("401." + std::to_string(a)).c_str());
      std::string row = std::string("\xB3") + key + "\xB3" + "Furnizor analitic de test     ";
      for (int c = 0; c < 12; ++c) row += "\xB3" + Amount(long(a) * 137 + c * 1000);
      row += "\xB3";
      out << row << "\r\n" << rule << ((lines += 2) % 60 == 0 ? "\x0C" : "") << "\r\n";
    }
    return path;
  }();
  return name;
}

void BM_ReadLinesIntoStrings(benchmark::State& state) {
  const std::string& file = ReportFile();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadLinesIntoStrings)->Unit(benchmark::kMillisecond);

struct Desk {
  Desk() : screen(80, 25), app(screen) { app.Init(); }
  term::HeadlessBackEnd screen;
  tv::TApplication app;
};

void BM_LoadIntoReportViewer(benchmark::State& state) {
  const std::string& file = ReportFile();
  Desk d;
  for (auto _ : state) {
    auto window = std::make_unique<brolaj::ReportWindow>(tv::TProgram::deskTop->GetExtent(), file, kHeaderRows,
                                                         kFixedColumns);
    benchmark::DoNotOptimize(window->Viewer()->Lines().Count());
  }
}
BENCHMARK(BM_LoadIntoReportViewer)->Unit(benchmark::kMillisecond);

// One window open on the report, drawn; `forth` and `back` alternate.
void Redraw(benchmark::State& state, uint16_t forth, uint16_t back) {
  Desk d;
  auto* window = tv::TProgram::deskTop->Insert(std::make_unique<brolaj::ReportWindow>(
      tv::TProgram::deskTop->GetExtent(), ReportFile(), kHeaderRows, kFixedColumns));
  d.app.Screen().Flush();
  int64_t cells = 0;
  bool ahead = false;
  for (auto _ : state) {
    tv::TEvent key = tv::TEvent::Key(ahead ? back : forth);
    ahead = !ahead;
    window->HandleEvent(key);
    d.app.Screen().Flush();
    cells += d.screen.CellsInLastDraw();
  }
  state.counters["cells_sent"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
  state.counters["pane_cells"] = double(window->Viewer()->size.x * window->Viewer()->size.y);
}

void BM_PageDownUp(benchmark::State& state) { Redraw(state, tv::kbPgDn, tv::kbPgUp); }
BENCHMARK(BM_PageDownUp)->Unit(benchmark::kMicrosecond);

void BM_StepRightLeft(benchmark::State& state) { Redraw(state, tv::kbRight, tv::kbLeft); }
BENCHMARK(BM_StepRightLeft)->Unit(benchmark::kMicrosecond);

}  // namespace

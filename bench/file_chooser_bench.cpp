// Opening the file chooser on a directory of 10,000 entries (9,900 files of the pattern and
// 100 sub-directories): the directory read with its descriptions, and the dialog built and
// drawn on an 80 x 25 screen. The dialog is meant to open within 100 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/current_directory.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "tools/file_chooser.h"
#include "tools/file_entry_list.h"

namespace {

const std::filesystem::path& BigDirectory() {
  static const std::filesystem::path path = [] {
    const auto dir = std::filesystem::temp_directory_path() / "brolaj-bench-chooser";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    char name[32];
    for (int i = 0; i < 9900; ++i) {
      std::snprintf(name, sizeof name, "Firma%05d.BRL", i);
      std::ofstream(dir / name) << "set";
    }
    for (int i = 0; i < 100; ++i) {
      std::snprintf(name, sizeof name, "Dosar%03d", i);
      std::filesystem::create_directories(dir / name);
    }
    return dir;
  }();
  return path;
}

void BM_ReadTenThousandEntries(benchmark::State& state) {
  std::string directory;
  std::filesystem::current_path(BigDirectory());
  dos::GetCurrentDirectory(directory);
  for (auto _ : state) {
    const brolaj::FileEntryList list = brolaj::ReadFileEntries(directory + "\\*.BRL");
    benchmark::DoNotOptimize(list.Entries.size());
  }
}
BENCHMARK(BM_ReadTenThousandEntries)->Unit(benchmark::kMillisecond);

void BM_OpenChooserOnTenThousandEntries(benchmark::State& state) {
  std::filesystem::current_path(BigDirectory());
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  for (auto _ : state) {
    auto* chooser = tv::TProgram::deskTop->Insert(
        std::make_unique<brolaj::FileChooser>("*.BRL", "Alege setul", "~N~ume set", brolaj::kFileChooserOptions,
                                              brolaj::kFileHistoryId));
    app.Screen().Flush();
    tv::TProgram::deskTop->Delete(chooser);
  }
}
BENCHMARK(BM_OpenChooserOnTenThousandEntries)->Unit(benchmark::kMillisecond);

}  // namespace

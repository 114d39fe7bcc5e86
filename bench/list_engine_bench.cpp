// Writing a balance-shaped list: rows of a 20-character key, a 50-character name and twelve
// extended amounts at two decimals, each added to the four total levels, with a separator
// after every row, in screen mode. The balance report writes about 1.2 million such lines.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "print/list_engine.h"

namespace {

brolaj::ListSetup BalanceSetup() {
  brolaj::ListSetup setup;
  setup.ColumnFile = "ColBala.dat";
  setup.ColumnsRead = true;
  brolaj::ColumnRecord key;
  key.DataType = "s";
  key.ColumnWidth = 12;
  key.TotalKind = 2;
  key.Header[0] = "\xB3" "Cont";
  brolaj::ColumnRecord name = key;
  name.ColumnWidth = 30;
  name.TotalKind = 0;
  setup.Columns = {key, name};
  for (int i = 0; i < 12; ++i) {
    brolaj::ColumnRecord amount = key;
    amount.DataType = "e";
    amount.ColumnWidth = 15;
    amount.TotalKind = 1;
    setup.Columns.push_back(amount);
  }
  setup.Page = brolaj::ListCharacteristics{.DecimalCount = 2};
  setup.PrinterCodes[24] = "60";
  return setup;
}

void BM_BalanceRows(benchmark::State& state) {
  const std::string out = (std::filesystem::temp_directory_path() / "brolaj-bench-list.txt").string();
  std::string key = "4011234", name = "Furnizori interni - cont analitic de test";
  std::array<text::Amount, 12> amounts{};
  std::vector<brolaj::ListValue> values = {&key, &name};
  for (auto& a : amounts) values.push_back(&a);
  const int64_t rows = state.range(0);
  for (auto _ : state) {
    brolaj::ListEngine engine(BalanceSetup(), values, std::nullopt, "Balanta", out, false);
    engine.BeginList();
    for (int64_t r = 0; r < rows; ++r) {
      for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = 1234567.891L * text::Amount(i + 1) + text::Amount(r);
      engine.WriteRow();
      engine.WriteLine(engine.RowSeparator());
    }
    engine.WriteLine(engine.TotalLine(true, "TOTAL", 4));
    engine.Done();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  std::filesystem::remove(out);
}
BENCHMARK(BM_BalanceRows)->Arg(600000)->Unit(benchmark::kMillisecond);

}  // namespace

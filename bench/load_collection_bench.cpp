// Reading a firm's balance file: a chart of 2,000 synthetic accounts, each broken down into
// five analytics with two sub-analytics (32,000 accounts in all), loaded from disk and its
// leaves counted, as the consolidation does for every firm of a set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "balance/balance_account.h"
#include "data/collection_file.h"
#include "data/stream_types.h"
#include "platform/streams/stream.h"

namespace {

std::unique_ptr<brolaj::BalanceAccount> Account(uint16_t number, int children, int depth) {
  auto account = std::make_unique<brolaj::BalanceAccount>();
  account->Number = number;
  account->Name = "Cont " + std::to_string(number);
  account->Amounts = {1234.56L, 0, 987.65L, 12.5L, 100, 0.01L};
  if (depth > 0) {
    account->Kind = 1;
    account->Analytics = brolaj::NewAccountCollection();
    for (int i = 1; i <= children; ++i) account->Analytics->Insert(Account(uint16_t(i), 2, depth - 1));
  }
  return account;
}

const std::string& BalanceFile() {
  static const std::string name = [] {
    brolaj::RegisterStreamTypes();
    auto balance = brolaj::NewAccountCollection();
    for (int i = 0; i < 2000; ++i) balance->Insert(Account(uint16_t(1000 + i), 5, 2));
    streams::TMemoryStream stream;
    stream.Put(balance.get());
    const std::string path = (std::filesystem::temp_directory_path() / "brolaj-bench-CSimplu.dat").string();
    std::ofstream(path, std::ios::binary) << stream.bytes();
    return path;
  }();
  return name;
}

void BM_LoadBalanceFile(benchmark::State& state) {
  const std::string& file = BalanceFile();
  for (auto _ : state) {
    auto balance = brolaj::LoadCollection(file);
    benchmark::DoNotOptimize(brolaj::LeafCount(*balance));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_LoadBalanceFile)->Unit(benchmark::kMillisecond);

}  // namespace

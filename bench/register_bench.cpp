// A register of 200,000 records of 251 bytes, keyed by two words (a 32-bit code): its index
// built from the data file, 10,000 random codes looked up (each read with the record found),
// 10,000 records added, and the register closed (the keys merged). The floor of the build is
// measured in the same run: reading the data file and sorting its keys in memory. The program
// prints the figures and fails when the build takes more than ten times the floor or a lookup
// reads more index entries than a bisection needs.
//
//   register_bench [DIRECTORY]     (default: the system's temporary directory)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/indexed_file.h"
#include "data/record_layout.h"
#include "ui/user_interface.h"

namespace {

constexpr int kRecords = 200000;
constexpr int kLookups = 10000;
constexpr int kAdditions = 10000;
constexpr int kRecordSize = 251;
constexpr const char* kStructure = "w/w/x247";
constexpr const char* kKey = "2/1";

std::string Record(uint32_t code) {
  std::string record(kRecordSize, 'r');
  record[0] = char(code & 0xFF);
  record[1] = char((code >> 8) & 0xFF);
  record[2] = char((code >> 16) & 0xFF);
  record[3] = char(code >> 24);
  return record;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The floor: the data file read whole and its keys sorted in memory.
double Floor(const std::string& dataName, const brolaj::RecordLayout& layout) {
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(dataName, std::ios::binary);
  std::vector<std::pair<std::string, int32_t>> keys;
  keys.reserve(kRecords);
  std::string record(kRecordSize, '\0');
  for (int32_t n = 0; in.read(record.data(), kRecordSize); ++n) keys.emplace_back(layout.BuildKey(record), n);
  std::stable_sort(keys.begin(), keys.end());
  if (keys.size() != size_t(kRecords)) std::abort();
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  brolaj::StderrUserInterface quiet;
  brolaj::SetUserInterface(&quiet);
  const std::filesystem::path dir =
      std::filesystem::path(argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string()) / "brolaj-register-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);

  std::mt19937 random(20261220);
  std::vector<uint32_t> codes(kRecords);
  for (int i = 0; i < kRecords; ++i) codes[size_t(i)] = uint32_t(i) * 2 + 1;  // odd codes: even ones are free
  std::shuffle(codes.begin(), codes.end(), random);
  {
    std::ofstream out("R.dat", std::ios::binary);
    for (uint32_t code : codes) out << Record(code);
  }
  std::string error;
  const auto layout = brolaj::RecordLayout::Parse(kStructure, kKey, error);

  double floor = 1e9, build = 1e9;
  for (int round = 0; round < 3; ++round) {  // the best of three, for both
    floor = std::min(floor, Floor("R.dat", *layout));
    std::filesystem::remove("R.ndx");
    const auto start = std::chrono::steady_clock::now();
    auto file = brolaj::OpenIndexedFile("R.dat", "R.ndx", kRecordSize, kStructure, kKey);
    build = std::min(build, Seconds(start));
    if (!file->Opened() || file->ActiveCount() != kRecords) return 2;
    file.reset();
  }

  auto file = brolaj::OpenIndexedFile("R.dat", "R.ndx", kRecordSize, kStructure, kKey);
  auto start = std::chrono::steady_clock::now();
  const int64_t readBefore = file->IndexEntriesRead();
  int found = 0;
  for (int i = 0; i < kLookups; ++i) {
    const uint32_t code = codes[random() % kRecords];
    if (file->Find(Record(code)) && file->ReadCurrent()) ++found;
  }
  const double lookup = Seconds(start);
  const double entriesPerLookup = double(file->IndexEntriesRead() - readBefore) / kLookups;

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kAdditions; ++i)
    if (!file->Add(Record(uint32_t(random() % kRecords) * 2))) return 2;
  const double add = Seconds(start);
  start = std::chrono::steady_clock::now();
  file.reset();
  const double close = Seconds(start);

  const double bisection = std::ceil(std::log2(double(kRecords))) + 2;
  std::printf("register of %d records of %d bytes, key of 4 bytes\n", kRecords, kRecordSize);
  std::printf("floor (read the data file, sort its keys): %8.1f ms\n", floor * 1e3);
  std::printf("index built:                               %8.1f ms  (%.1f x the floor)\n", build * 1e3, build / floor);
  std::printf("%d lookups with their records:          %8.1f ms  (%.1f us each, %d found, %.1f index entries read each; log2 n = %.1f)\n",
              kLookups, lookup * 1e3, lookup * 1e6 / kLookups, found, entriesPerLookup, std::log2(double(kRecords)));
  std::printf("%d additions:                           %8.1f ms  (%.1f us each)\n", kAdditions, add * 1e3,
              add * 1e6 / kAdditions);
  std::printf("closing (merge of the additions):          %8.1f ms\n", close * 1e3);
  std::filesystem::current_path(dir.parent_path());
  std::filesystem::remove_all(dir);
  const bool ok = found == kLookups && build <= 10 * floor && entriesPerLookup <= bisection;
  if (!ok) std::printf("FAILED: a figure is out of bounds\n");
  return ok ? 0 : 1;
}

// The benchmarks' group of firms as a suite root: the demo suite (access password, list
// settings, the module's data directory F0, May 2024) with the ten firms F1 to F10 beside F0
// and the set F0/ZECE.BRL naming them, as the module and brolaj-balance find them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "suite/demo_suite.h"
#include "suite/set_text.h"

#include "group_of_firms.h"

namespace bench_group {

constexpr const char* kGroupSet = "ZECE.BRL";

// Lays out the suite at `root`: the accounts of each firm, or none, said on standard error,
// when it cannot.
inline std::optional<size_t> LayOutGroupSuite(const fs::path& root) {
  if (const auto failure = brolaj::suite::BuildDemoSuite(root, 5, 2024)) {
    std::fprintf(stderr, "the group's suite: %s\n", failure->c_str());
    return std::nullopt;
  }
  std::vector<fs::path> firms;
  std::string set = "Zece firme\t0\n";
  for (int k = 1; k <= kFirms; ++k) {
    firms.push_back(root / ("F" + std::to_string(k)));
    set += "..\\F" + std::to_string(k) + "\t0\n";
  }
  const size_t accounts = WriteFirms(firms);
  const auto parsed = brolaj::suite::ParseSetText(set);
  if (!parsed.bytes) return std::nullopt;
  std::ofstream(root / "F0" / kGroupSet, std::ios::binary) << *parsed.bytes;
  return accounts;
}

}  // namespace bench_group

// Both inputs of the comparison with a general ledger tool, from one generator: the demo suite
// root (access password, list settings, the module's data directory F0, May 2024) with the
// benchmarks' ten firms F1 to F10 beside F0 and the set F0/ZECE.BRL naming them; and the same
// balances as ledger journals, one per firm, one posting per non-zero amount. Each account is
// a transaction of virtual postings to the account's dotted key (401:12:3), one per amount,
// whose commodity names the amount (SID SIC: opening debit and credit; RPD RPC: turnover of
// the earlier months; RLD RLC: of the month), so that ledger's balance adds the firms' amounts
// account by account and amount by amount, as the consolidation does.
//
//   build/bench/group_inputs ROOT JOURNALS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "group_suite.h"

namespace {

using namespace bench_group;

constexpr const char* kCommodities[6] = {"SID", "SIC", "RPD", "RPC", "RLD", "RLC"};

// The postings of `collection`'s accounts under `prefix`, each account's before its analytics'.
void WriteJournal(std::ofstream& out, const brolaj::AccountCollection& collection, const std::string& prefix) {
  for (const brolaj::BalanceAccount& account : collection.Accounts()) {
    const std::string key = prefix + std::to_string(account.Number);
    bool opened = false;
    for (size_t i = 0; i < 6; ++i) {
      if (account.Amounts[i] == 0) continue;
      if (!opened) out << "2024/05/31 " << key << "\n";
      opened = true;
      char amount[64];
      std::snprintf(amount, sizeof amount, "%.2Lf", account.Amounts[i]);
      out << "    (" << key << ")  " << amount << ' ' << kCommodities[i] << "\n";
    }
    if (opened) out << "\n";
    if (account.HasAnalytics()) WriteJournal(out, *account.Analytics, key + ":");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: group_inputs ROOT JOURNALS_DIR\n");
    return 2;
  }
  const fs::path root = argv[1], journals = argv[2];
  brolaj::RegisterStreamTypes();
  if (!LayOutGroupSuite(root)) return 1;

  fs::create_directories(journals);
  for (int k = 0; k < kFirms; ++k) {
    size_t accounts = 0;
    const auto balance = FirmBalance(k, accounts);
    std::ofstream out(journals / ("F" + std::to_string(k + 1) + ".ledger"));
    WriteJournal(out, *balance, "");
    if (!out) return 1;
  }
  return 0;
}

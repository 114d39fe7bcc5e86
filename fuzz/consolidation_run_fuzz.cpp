// Fuzz target: a group of two firms whose balance files come from another program, consolidated
// as the balance report does it. The input is a 16-bit little-endian length n, then firm 1's
// balance file (n bytes, or all that is left), then firm 2's. Whatever the files hold, the run
// must refuse with its message or give a sum with firm 1's chart and only finite amounts,
// never crash or read out of bounds; each firm's part of every account, and the amounts left
// out, must be told for any sum it gives. (A file that holds no object at all ends the program by
// design; such inputs are skipped.)
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/stream_types.h"
#include "balance/balance_account.h"
#include "balance/balance_file.h"
#include "balance/consolidation_run.h"
#include "balance/consolidation_sources.h"
#include "balance/contribution_table.h"
#include "data/working_period.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace {

// Answers every box with its only button.
class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string&, uint16_t) override { return brolaj::cmOK; }
};

const std::string& GroupDir() {
  static const std::string dir = [] {
    char name[] = "/tmp/brolaj-fuzz-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    const std::string group(name);
    for (const char* firm : {"/F1", "/F2"}) {
      const std::string path = group + firm;
      if (mkdir(path.c_str(), 0700) != 0) std::abort();
      std::ofstream(path + "/Luna&an.Dat", std::ios::binary) << std::string("\x05\xE8\x07", 3);
      std::ofstream(path + "/Modificat.dat", std::ios::binary) << std::string(1, '\0');
    }
    return group;
  }();
  return dir;
}

void WriteBalance(const std::string& firm, std::string_view bytes) {
  std::ofstream out(GroupDir() + firm + "/CSimplu.dat", std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool HoldsNoObject(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == 0 && bytes[1] == 0; }

void CheckFinite(const brolaj::AccountCollection& balance) {
  for (const brolaj::BalanceAccount& account : balance.Accounts()) {
    for (const auto amount : account.Amounts)
      if (!std::isfinite(amount)) std::abort();
    if (account.Analytics) CheckFinite(*account.Analytics);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static brolaj::FirmTable table;
  static const bool ready = [] {
    brolaj::RegisterStreamTypes();
    brolaj::SetUserInterface(&ui);
    table[1].SetPath(GroupDir() + "/F1");
    table[2].SetPath(GroupDir() + "/F2");
    std::atexit([] { std::filesystem::remove_all(GroupDir()); });  // after GroupDir: runs before it is gone
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t split = std::min<size_t>(data[0] | (data[1] << 8), input.size());
  const std::string_view first = input.substr(0, split), second = input.substr(split);
  if (HoldsNoObject(first) || HoldsNoObject(second)) return 0;
  WriteBalance("/F1", first);
  WriteBalance("/F2", second);

  brolaj::CurrentMonth = 5;
  brolaj::ConsolidationSources sources(2);
  const brolaj::ConsolidationOutcome outcome = brolaj::RunConsolidation(table, {}, "GRUP.brl", &sources);
  if (outcome.Done() != (outcome.balance != nullptr)) std::abort();
  if (outcome.Done()) {
    CheckFinite(*outcome.balance);
    sources.SetLeftOut(outcome.leftOut);
    sources.ForgetSum();
    for (uint32_t node = 0; node < sources.Nodes().size(); ++node) {
      const auto parts = brolaj::ContributionsOfAccount(sources, node);
      if (parts.rows.size() < 3 || brolaj::ContributionText(parts, 2).lines.empty()) std::abort();
    }
    brolaj::LeftOutText(sources);
    // Only amounts are added: the sum keeps firm 1's chart.
    if (brolaj::LeafCount(*outcome.balance) != brolaj::LeafCount(*brolaj::LoadCollection(table[1].Path() + "/CSimplu.dat")))
      std::abort();
  } else if (outcome.status != brolaj::ConsolidationStatus::kBalanceUnreadable &&
             outcome.status != brolaj::ConsolidationStatus::kChartDiffers &&
             outcome.status != brolaj::ConsolidationStatus::kSumOverflow) {
    std::abort();  // the firms' state files are sound: only the balances can refuse the run
  }
  return 0;
}

// Loading the firms' balance files ahead of the consolidation, a few at once on threads of
// their own, each into its own collection, and handing them over in firm order. Nothing here
// talks to the user: what a load found travels with its balance, and the run says it in firm
// order, exactly as a run that loads one firm after the other.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "balance/balance_file.h"
#include "platform/dos/file_system.h"

namespace brolaj {

// A firm's balance as one load took it: its file as it stood before and after it was read
// (none when there was no file), and what the read gave: the balance's image when one was
// asked for and the file is a balance (`loaded` then says kLoaded and holds no accounts), its
// accounts otherwise.
struct FirmLoad {
  std::optional<dos::FileStatus> before;
  std::optional<BalanceImage> image;
  LoadedBalance loaded;
  std::optional<dos::FileStatus> after;
};

// Reads the balance file `fileName` (`absolute`: the same as an absolute DOS name) between
// two looks at its state, as an image when `asImage`. Says nothing; any thread may call it.
FirmLoad LoadFirmBalance(const std::string& fileName, const std::string& absolute, bool asImage);

// The memory the balances loaded at once may take, beside the sum: the run's whole peak stays
// under 385 MB with room for the report.
inline constexpr uint64_t kLoadMemoryBudget = 256u << 20;

// The threads a run may take: `requested` when above 0, else the processors this program may
// run on; at most ten.
int UsableThreads(int requested);

// How many firms to load at once: `requested` when above 0, else the processors this program
// may run on; at most ten and at most `firms`, and fewer when that many balances, each taking
// up to twice its file, would not fit kLoadMemoryBudget beside the sum and the firm being
// added (`largestFile`: the largest balance file's size). Never below 1.
int LoadWorkers(int requested, int firms, uint64_t largestFile);

class FirmLoads {
 public:
  // Starts loading `files` and `absolutes` (firm order, as LoadFirmBalance takes them) on
  // `workers` threads; at most `workers` firms are loaded ahead of the one handed over last.
  // The firms from `imagesFrom` on (0 for the first) are loaded as images.
  FirmLoads(std::vector<std::string> files, std::vector<std::string> absolutes, int workers,
            size_t imagesFrom);
  // Stops the loads not begun and waits for those under way.
  ~FirmLoads();
  FirmLoads(const FirmLoads&) = delete;
  FirmLoads& operator=(const FirmLoads&) = delete;

  // The load of the firm at `index` (0 for firm 1), once it is done; each is taken once, in
  // order, and taking it lets another firm be loaded.
  FirmLoad Take(size_t index);

 private:
  void Work(std::stop_token stop);

  const std::vector<std::string> files_;
  const std::vector<std::string> absolutes_;
  const size_t ahead_;
  const size_t imagesFrom_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  size_t next_ = 0;   // the next firm to begin
  size_t taken_ = 0;  // the firms handed over
  std::vector<std::optional<FirmLoad>> done_;
  std::vector<std::jthread> threads_;  // last: they stop and join before the rest goes
};

}  // namespace brolaj

// The consolidation run: checks that every firm of a set is fit to be consolidated, then adds
// the firms' balances into the consolidated balance. The balance report and the command-line
// balance both run it; it talks to the user only through the user-interface seam, and every
// refusal is a status with the message that was shown.
//
// The checks, in this order, the first failing one ending the run: the set file holds whole
// records; the set has a firm; no firm is listed twice; every firm directory exists, can be
// read and holds no error mark ("error.!!!"); every firm is at the same month
// ("Luna&an.Dat"); no firm was changed since its balance was built ("Modificat.dat"); every
// firm's balance that exists can be read, and is the same file after it was read as before;
// every firm's balance has firm 1's number of leaf accounts; no sum overflows. A missing
// balance is an empty one. A run that is done says so when the firms are at one month of
// different years, and when no firm has a balance at all. Only the firm directories' files
// are read; nothing is ever written there. The balances are loaded a few at once, ahead of
// the firm being added, and each is disposed of once added; the firms are added one after
// the other, so every sum is the one a run that loads firm after firm makes, and the
// messages come in its order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "balance/balance_account.h"
#include "balance/consolidation_set.h"
#include "balance/consolidation_sources.h"
#include "balance/merge_analytics.h"

namespace brolaj {

enum class ConsolidationStatus {
  kDone,
  kSetDamaged,          // an entry of the set file cannot be read whole
  kNoFirms,             // entry 1 of the set is empty
  kFirmTwice,           // one firm directory is listed twice
  kNoFirmDirectory,     // a firm's path does not exist
  kNotADirectory,       // a firm's path is a file
  kUnreadableDirectory, // a firm's directory cannot be looked into
  kErrorMark,           // a firm's directory holds "error.!!!"
  kMonthDiffers,        // the firms are not all at the same month
  kModified,            // a firm's data changed since its balance was built
  kBalanceUnreadable,   // a firm's balance file is there but cannot be read
  kBalanceChanged,      // a firm's balance file changed while the run read it
  kChartDiffers,        // a firm's balance has another number of leaf accounts than firm 1's
  kSumOverflow,         // a sum is too large for an amount
};

struct ConsolidationOutcome {
  ConsolidationStatus status = ConsolidationStatus::kDone;
  // The one message shown for the refusal (CP437), empty when the run is done.
  std::string message;
  // The consolidated balance: firm 1's accounts with every other firm's amounts added. Only a
  // run that is done has one; nothing is to be printed otherwise.
  std::unique_ptr<AccountCollection> balance;
  // Accounts of later firms that firm 1 lacks, in the order of the run: each was reported and
  // left out of the sum. They do not stop the run.
  std::vector<LeftOutAmount> leftOut;

  bool Done() const { return status == ConsolidationStatus::kDone; }
};

// How many firms' balances a run loads at once: 0 as many as the processors and the memory
// allow (the module's way); 1 firm after firm, on the run's own thread; N at most N.
extern int ConsolidationJobs;

// ConsolidationJobs set to `jobs` for as long as it lives.
class ScopedConsolidationJobs {
 public:
  explicit ScopedConsolidationJobs(int jobs) : saved_(ConsolidationJobs) { ConsolidationJobs = jobs; }
  ~ScopedConsolidationJobs() { ConsolidationJobs = saved_; }
  ScopedConsolidationJobs(const ScopedConsolidationJobs&) = delete;
  ScopedConsolidationJobs& operator=(const ScopedConsolidationJobs&) = delete;

 private:
  int saved_;
};

// The balance of a firm entry: "\CIntrusi.dat" when its Intruders flag is set, else
// "\CSimplu.dat", after its path.
std::string FirmBalanceFile(const FirmEntry& firm);

// Runs the consolidation of the firms in `firms`, as read from the set file `setFileName` with
// the outcome `setRead` (the balance form of ReadSetFile). Leaves in CurrentMonth and
// CurrentYear the period of the last firm whose "Luna&an.Dat" was read, and in DataModified
// the flag of the last firm whose "Modificat.dat" was looked at. Shows the wait notice
// "Brolare " + path while each later firm is added. With `sources`, keeps there what each
// firm put into the sum.
ConsolidationOutcome RunConsolidation(const FirmTable& firms, const SetFileRead& setRead,
                                      const std::string& setFileName, ConsolidationSources* sources = nullptr);

}  // namespace brolaj

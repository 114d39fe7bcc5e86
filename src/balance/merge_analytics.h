// Adding a firm's analytic accounts into the consolidated balance, level by level: each
// analytic is looked up by its number among the analytics of the matching account of the sum
// (the first of equal numbers), its six amounts are added, and its own analytics follow. The
// dotted key of an analytic is kept whole for the messages; it is never cut, so a deep key
// cannot land on another account.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "balance/balance_account.h"
#include "balance/balance_image.h"

namespace brolaj {

// An account of a firm that the sum lacks: its amounts were left out.
struct LeftOutAccount {
  std::string key;  // dotted: "462", "401.3", "462.8"
  AccountAmounts amounts{};
  // Under an account that is itself left out, whose amounts already hold this one's.
  bool withinLeftOut = false;
};

// An account of a later firm that firm 1's chart lacks, as the run keeps it.
struct LeftOutAmount {
  int firm = 0;  // its place in the set, 2 to 10
  std::string firmPath;
  LeftOutAccount account;
};

// Told of every account of a firm whose amounts went into the sum, and where: the account
// `index` of the sum's collection `target`.
class MergeObserver {
 public:
  virtual ~MergeObserver() = default;
  virtual void Added(const BalanceAccount& source, const AccountCollection& target, int index) = 0;
  // For parts of a firm added side by side: an observer told of one part's accounts on that
  // part's thread, then joined back into this one (Join) in the parts' order, up to the part
  // whose sum overflowed. The parts' accounts go into distinct accounts of the sum. None, the
  // default: each part's accounts are kept and told to this observer in that order.
  virtual std::unique_ptr<MergeObserver> ForPart() { return nullptr; }
  // `part` is one that ForPart gave.
  virtual void Join(MergeObserver& part) { (void)part; }
};

// What adding a firm's accounts came to. The walk counts the firm's leaf accounts as it goes
// (LeafCount), so that its chart is compared without a walk of its own, and keeps the
// accounts that the sum lacks for the messages, which may be shown only once the charts are
// known to match.
struct MergeTally {
  uint32_t leaves = 0;
  // Each account of the firm that the sum lacks, in the firm's order.
  std::vector<LeftOutAccount> leftOut;
  // Told of each account added, when set.
  MergeObserver* observer = nullptr;
  // The key of the account whose sum stopped being a finite number; the walk stopped there,
  // and `leaves` counts only what came before.
  std::optional<std::string> overflowKey;
};

// Adds `amounts` into `sum`, position by position, in 80-bit arithmetic; false when a sum is
// not a finite number (the finite amounts of a balance can still overflow together).
bool AddAmounts(AccountAmounts& sum, const AccountAmounts& amounts);

// A dotted account key as its numbers, from the top level down; the text is made only for a
// message.
using AccountPath = std::vector<uint16_t>;

// "401", "401.12", "401.12.3": the numbers in decimal, joined by full stops.
std::string KeyText(const AccountPath& path);

// Whether the numbers of `collection` rise from each account to the next: then the account
// at a position is the one a search by its number finds, and nothing else is.
bool StrictlyAscending(const AccountCollection& collection);

// The account of `target` with `number`, as Search finds it (its index in `index`), or none.
// When `target` is StrictlyAscending (`ascending`), the account at `position` is looked at
// first: a firm whose chart is the sum's has its account there.
BalanceAccount* MatchOf(AccountCollection& target, bool ascending, int position, uint16_t number, int& index);

// Adds the analytics of `source`, a firm's account broken down into at least one, into
// `target`: the analytics of the sum's account with the same key, or none when the sum has
// no such account or it has no analytics. `key` is the key of `source` and comes back as
// given. An analytic that `target` lacks is listed as left out with its dotted key, and so is
// each of its own analytics; the amounts of none of them are added. `withinLeftOut`: `source`
// itself is left out. A found analytic takes
// `topSide`, the side of its top-level account, as a lookup by key gives it. Stops at the
// first sum that is not finite.
void MergeAnalytics(AccountPath& key, const BalanceAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally);
// The same for an account of a balance image, whose accounts are told to no observer.
void MergeAnalytics(AccountPath& key, const ImageAccount& source, AccountCollection* target, uint16_t topSide,
                    bool withinLeftOut, MergeTally& tally);

}  // namespace brolaj

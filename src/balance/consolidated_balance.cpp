#include "balance/consolidated_balance.h"

#include <algorithm>
#include <memory>
#include <string>
#include <span>
#include <type_traits>
#include <vector>

#include "balance/firm_accounts.h"
#include "balance/side_by_side.h"

namespace brolaj {

namespace {

using namespace firm_accounts;

// The sum's account that each of `accounts`, a firm's top-level accounts, adds into (its
// index), or -1.
template <class Account>
std::vector<int> MatchesOf(AccountCollection& sum, std::span<const Account> accounts) {
  const bool ascending = StrictlyAscending(sum);
  std::vector<int> matches;
  matches.reserve(accounts.size());
  int position = 0;
  for (const Account& account : accounts) {
    int index = 0;
    matches.push_back(MatchOf(sum, ascending, position++, NumberOf(account), index) ? index : -1);
  }
  return matches;
}

// Whether no two accounts of the firm add into one account of the sum, and each later one
// into a later one: parts of the firm then add into parts of the sum that no other touches.
bool Disjoint(const std::vector<int>& matches) {
  int last = -1;
  for (const int match : matches) {
    if (match < 0) continue;
    if (match <= last) return false;
    last = match;
  }
  return true;
}

// Adds the top-level accounts [from, to) of a firm into `sum`, as AddFirmBalance does.
template <class Account>
void AddAccounts(AccountCollection& sum, const std::vector<int>& matches, std::span<const Account> accounts, int from,
                 int to, MergeTally& tally) {
  AccountPath key(1);
  for (int position = from; position < to; ++position) {
    const Account& account = accounts[size_t(position)];
    key[0] = NumberOf(account);
    const int index = matches[size_t(position)];
    BalanceAccount* match = index >= 0 ? sum.Account(index) : nullptr;
    if (match) {
      if (!AddInto(match->Amounts, account)) {
        tally.overflowKey = KeyText(key);
        break;
      }
      if constexpr (std::is_same_v<Account, BalanceAccount>)
        if (tally.observer) tally.observer->Added(account, sum, index);
    } else {
      tally.leftOut.push_back({KeyText(key), AmountsOf(account), false});
    }
    if (account.HasAnalytics()) {
      MergeAnalytics(key, account, match ? match->Analytics.get() : nullptr, match ? match->Side : 0, !match, tally);
      if (tally.overflowKey) break;
    } else {
      ++tally.leaves;
    }
  }
}

// Keeps what a part of the firm added, to be told to the run's observer once the parts are
// done, in their order.
class AddedAccounts : public MergeObserver {
 public:
  void Added(const BalanceAccount& source, const AccountCollection& target, int index) override {
    added_.push_back({&source, &target, index});
  }
  void TellTo(MergeObserver& observer) const {
    for (const Entry& entry : added_) observer.Added(*entry.source, *entry.target, entry.index);
  }

 private:
  struct Entry {
    const BalanceAccount* source;
    const AccountCollection* target;
    int index;
  };
  std::vector<Entry> added_;
};

// AddFirmBalance on a firm's top-level accounts of either kind.
template <class Account>
MergeTally AddFirm(AccountCollection& sum, std::span<const Account> accounts, MergeObserver* observer, int workers) {
  MergeTally tally;
  tally.observer = observer;
  const std::vector<int> matches = MatchesOf(sum, accounts);
  const int count = int(accounts.size());
  workers = std::min(workers, count / kLeastAccountsAPart);
  if (workers < 2 || !Disjoint(matches)) {
    AddAccounts(sum, matches, accounts, 0, count, tally);
    return tally;
  }
  // Parts of the accounts side by side; their tallies joined in the accounts' order come to
  // the one tally of the whole, up to the first sum that overflowed (a sum that is then not
  // printed).
  std::vector<MergeTally> parts(static_cast<size_t>(workers));
  std::vector<std::unique_ptr<MergeObserver>> partObservers;
  if (observer)
    for (size_t w = 0; w < parts.size(); ++w) partObservers.push_back(observer->ForPart());
  std::vector<AddedAccounts> added(observer ? parts.size() : 0);
  SideBySide(parts.size(), [&](size_t w) {
    const int from = int(int64_t(count) * int64_t(w) / workers), to = int(int64_t(count) * int64_t(w + 1) / workers);
    // Each part tallies apart from the others, which would otherwise share its cache lines.
    MergeTally own;
    AddedAccounts ownAdded;
    if (observer) own.observer = partObservers[w] ? partObservers[w].get() : &ownAdded;
    AddAccounts(sum, matches, accounts, from, to, own);
    own.observer = nullptr;
    parts[w] = std::move(own);
    if (observer) added[w] = std::move(ownAdded);
  });
  for (size_t w = 0; w < parts.size(); ++w) {
    MergeTally& part = parts[w];
    if (observer && partObservers[w]) {
      observer->Join(*partObservers[w]);
    } else if (observer) {
      added[w].TellTo(*observer);
    }
    tally.leaves += part.leaves;
    tally.leftOut.insert(tally.leftOut.end(), std::make_move_iterator(part.leftOut.begin()),
                         std::make_move_iterator(part.leftOut.end()));
    if (part.overflowKey) {
      tally.overflowKey = std::move(part.overflowKey);
      break;
    }
  }
  return tally;
}

}  // namespace

MergeTally AddFirmBalance(AccountCollection& sum, const AccountCollection& firm, MergeObserver* observer,
                          int workers) {
  return AddFirm(sum, firm.Accounts(), observer, workers);
}

MergeTally AddFirmBalance(AccountCollection& sum, const BalanceImage& firm, int workers) {
  const std::vector<ImageAccount> accounts = firm.TopLevel();
  return AddFirm<ImageAccount>(sum, accounts, nullptr, workers);
}

}  // namespace brolaj

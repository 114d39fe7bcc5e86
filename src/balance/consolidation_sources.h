// Where the figures of a consolidated balance come from, kept while its report is looked at:
// the chart of the sum (firm 1's accounts, with keys, names and sides), each firm's rounded
// amounts on every account of it, the sum's own rounded amounts, the report line that shows
// each account and total, and the amounts the run left out. The run fills it as it adds the
// firms; the report adds its lines; the contribution and left-out views read it.
//
// The amounts are kept compactly: per firm, the six amounts of each account rounded to the
// list's decimals, as exact integers of the last decimal in a variable-length code, with a
// mark every few accounts for direct access. A firm of 120 000 accounts takes a few MB, far
// less than its balance, so ten firms are kept without holding ten balances.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "balance/balance_account.h"
#include "balance/balance_image.h"
#include "balance/merge_analytics.h"
#include "platform/dos/file_system.h"
#include "print/report_rows.h"
#include "print/scaled_amount.h"

namespace brolaj {

using SixAmounts = std::array<Scaled, 6>;

// The six rounded amounts of many accounts, one after the other, read back by position.
class PackedAmounts {
 public:
  void Append(const SixAmounts& amounts);
  // The accounts of `parts` one after the other; each part but the last holds a whole
  // number of marks' worth.
  static PackedAmounts Joined(std::vector<PackedAmounts> parts);
  SixAmounts At(uint32_t index) const;
  uint32_t Count() const { return count_; }
  size_t Bytes() const { return bytes_.size() + marks_.size() * sizeof(uint32_t); }

  static constexpr uint32_t kMarkEvery = 32;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> marks_;  // where account kMarkEvery * i starts
  uint32_t count_ = 0;
};

// An account of the sum, in the order of a walk that takes each account before its
// analytics: its analytics follow it up to `end`.
struct ChartNode {
  uint32_t parent = UINT32_MAX;  // none for a top-level account
  uint32_t end = 0;              // one past its last analytic, at any depth
  uint32_t nameOffset = 0;
  uint16_t number = 0;
  uint16_t side = 0;  // its top-level account's side, which the final balance follows
  uint8_t nameSize = 0;
};

// A firm of the set, as the run saw it.
struct FirmSource {
  std::string path;                      // as the set names it
  std::optional<std::string> name;       // from its "Firma.dat", when that has one
  std::string balanceFile;               // the balance read, as an absolute DOS name
  std::optional<dos::FileStatus> state;  // the balance file when read; none when missing
};

// What became of a firm's balance file since the run.
enum class FirmFileChange { kSame, kChanged, kVanished };

// A line of the report that shows figures: which account it shows, or which total.
struct ReportLineTarget {
  int64_t textLine = 0;
  ReportRowKind kind = ReportRowKind::kAccount;
  uint32_t node = 0;      // accounts and analytics
  char accountClass = 0;  // class totals
};

class ConsolidationSources : public MergeObserver {
 public:
  explicit ConsolidationSources(int decimals) : decimals_(decimals) {}

  // The run's side. Firm 1's balance, which becomes the sum: its chart and amounts, taken on
  // a thread of the run's while the run goes on (FirmOneRead).
  void BeginSum(const AccountCollection& firmOne, FirmSource firm);
  // Returns once BeginSum has read firm 1's balance, which may then change or go; the next
  // call of the run's side waits for it too.
  void FirmOneRead();
  // A later firm, about to be added.
  void BeginFirm(FirmSource firm);
  void Added(const BalanceAccount& source, const AccountCollection& target, int index) override;
  std::unique_ptr<MergeObserver> ForPart() override;
  void Join(MergeObserver& part) override;
  // The firm's amounts are complete: they are packed, then `firm` goes; on threads of their
  // own while the run goes on, when the run has threads. `last`: no firm follows it.
  void EndFirm(std::unique_ptr<AccountCollection> firm, bool last);
  // The same for a firm added position by position, whose image has the sum's chart: its
  // amounts on each node are those of its account at the same place.
  void EndFirm(std::shared_ptr<const BalanceImage> firm, bool last);
  // The sum is complete: every firm's amounts packed, and its own.
  void EndSum();

  // The report's side: the line that shows `account`, an account of the sum.
  void AccountLine(int64_t textLine, ReportRowKind kind, const BalanceAccount& account);
  // The node of `account`, an account of the sum, or UINT32_MAX; once the sum is complete,
  // any thread may ask while the report is made.
  uint32_t NodeOf(const BalanceAccount& account) const;
  // AccountLine of the account of `node` (UINT32_MAX: none, nothing noted).
  void NodeLine(int64_t textLine, ReportRowKind kind, uint32_t node);
  void TotalLine(int64_t textLine, ReportRowKind kind, char accountClass);
  // The sum is gone: its accounts can no longer be named by address.
  void ForgetSum();
  void SetLeftOut(std::vector<LeftOutAmount> leftOut) { leftOut_ = std::move(leftOut); }

  int Decimals() const { return decimals_; }
  const std::vector<FirmSource>& Firms() const { return firms_; }
  const std::vector<ChartNode>& Nodes() const { return nodes_; }
  std::string_view NameOf(uint32_t node) const;
  std::string DottedKey(uint32_t node) const;
  // The account with the dotted key, looked up as FindAccount looks it up; none when the
  // sum has none.
  std::optional<uint32_t> Find(std::string_view key) const;
  // Firm `firm` (0 for the first)'s amounts on `node`; the sum's own for firm -1. Complete
  // only when every firm's amounts could be rounded (Representable).
  SixAmounts AmountsOf(int firm, uint32_t node) const;
  bool Representable() const { return representable_; }
  const std::vector<ReportLineTarget>& Lines() const { return lines_; }
  const ReportLineTarget* LineAt(int64_t textLine) const;
  const std::vector<LeftOutAmount>& LeftOut() const { return leftOut_; }
  FirmFileChange ChangeOf(int firm) const;
  size_t Bytes() const;

 private:
  // The nodes of a collection of the sum: `count` entries of collectionNodes_ from `first`.
  struct NodeList {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  // Where the walk of the chart stands: the next entry, name byte and place in a list of nodes.
  struct ChartCursor {
    uint32_t node = 0;
    uint32_t name = 0;
    uint32_t position = 0;
  };
  // The chart of the sum from firm 1's balance, in parts side by side.
  void Chart(const AccountCollection& firmOne);
  void ChartEntry(const BalanceAccount& account, uint32_t parent, uint16_t side, ChartCursor& at,
                  std::vector<std::pair<const AccountCollection*, NodeList>>& lists);
  struct CollectionAtHand;
  // The node of account `index` of `target`, a collection of the sum, with the last
  // collection looked up kept in `atHand`; UINT32_MAX when it is none of the sum's.
  uint32_t NodeAt(const AccountCollection& target, int index, CollectionAtHand& atHand) const;
  // The firm being added put `source` into `node`.
  void Place(uint32_t node, const BalanceAccount& source);
  // Packs a later firm's amounts with `pack(threads, representable)`, on a thread of its own
  // when the run has threads.
  template <class Pack>
  void PackFirm(Pack pack, bool last);
  class PartAdded;

  int decimals_;
  bool representable_ = true;
  std::vector<FirmSource> firms_;
  std::vector<ChartNode> nodes_;
  std::string names_;
  std::vector<PackedAmounts> firmAmounts_;
  PackedAmounts sumAmounts_;
  // While the sum lives: its accounts in the nodes' order; by address, for the node of an
  // account; and the nodes of each of its collections by position (a list of `count` nodes
  // from `first` in collectionNodes_), the last one looked up kept at hand.
  std::vector<const BalanceAccount*> accounts_;
  std::vector<std::pair<const BalanceAccount*, uint32_t>> byAddress_;
  std::unordered_map<const AccountCollection*, NodeList> nodeLists_;
  std::vector<uint32_t> collectionNodes_;
  struct CollectionAtHand {
    const AccountCollection* collection = nullptr;
    NodeList nodes;
  };
  CollectionAtHand atHand_;
  // The firm being added: what it put into each node (most nodes take one account).
  std::vector<const BalanceAccount*> firstAdded_;
  std::vector<std::pair<uint32_t, const BalanceAccount*>> moreAdded_;
  std::vector<ReportLineTarget> lines_;
  std::vector<LeftOutAmount> leftOut_;
  std::jthread sorting_;   // byAddress_ being sorted, until EndSum
  std::jthread charting_;  // firm 1's chart and amounts being taken, until the next call
  // The later firms' amounts as they are packed, in firm order, until EndSum takes them.
  struct FirmPacking {
    PackedAmounts amounts;
    bool representable = true;
    std::jthread thread;
  };
  std::vector<std::unique_ptr<FirmPacking>> packings_;  // last: their threads end first
};

// The state of a balance file now, for FirmSource::state: none when it does not exist.
std::optional<dos::FileStatus> BalanceFileState(const std::string& absoluteDosName);
// Whether two states of a balance file show one unchanged file: the same file (device and
// inode), size and modification time to the nanosecond; or no file both times.
bool SameFileState(const std::optional<dos::FileStatus>& then, const std::optional<dos::FileStatus>& now);

}  // namespace brolaj

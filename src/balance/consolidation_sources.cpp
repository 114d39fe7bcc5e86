#include "balance/consolidation_sources.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <thread>

#include "balance/balance_disposal.h"
#include "balance/balance_loads.h"
#include "balance/consolidation_run.h"
#include "balance/side_by_side.h"
#include "platform/dos/dos_path.h"

namespace brolaj {

namespace {

// Zig-zag, then seven bits a byte, low bits first; the high bit says that more follow.
// Writes at `out`, which has room for the longest code, and returns where the code ends.
uint8_t* WriteCode(uint8_t* out, Scaled value) {
  if (value >= INT64_MIN && value <= INT64_MAX) {  // nearly always: the short way
    uint64_t z = (uint64_t(int64_t(value)) << 1) ^ uint64_t(int64_t(value) >> 63);
    while (z >= 0x80) {
      *out++ = uint8_t(z) | 0x80;
      z >>= 7;
    }
    *out++ = uint8_t(z);
    return out;
  }
  using Unsigned = unsigned __int128;
  Unsigned z = (Unsigned(value) << 1) ^ Unsigned(value >> 127);
  while (z >= 0x80) {
    *out++ = uint8_t(z) | 0x80;
    z >>= 7;
  }
  *out++ = uint8_t(z);
  return out;
}

// The most bytes a code takes: 128 bits, seven a byte.
constexpr size_t kLongestCode = (128 + 6) / 7;

// Moves `at` past one code. Nothing but a byte without its high bit ends the loop, so `at` must
// stand at the start of a code that AppendCode wrote.
Scaled ReadCode(const uint8_t*& at) {
  using Unsigned = unsigned __int128;
  Unsigned z = 0;
  int shift = 0;
  while (*at & 0x80) {
    z |= Unsigned(*at++ & 0x7F) << shift;
    shift += 7;
  }
  z |= Unsigned(*at++) << shift;
  return Scaled(z >> 1) ^ -Scaled(z & 1);
}

// The six amounts rounded to the list's decimals; `representable` turns false when one
// cannot be (it is then kept as 0).
SixAmounts RoundedAmounts(const AccountAmounts& amounts, int decimals, bool& representable) {
  SixAmounts rounded;
  representable = ScaleAmounts(amounts, decimals, TieRule::kAwayFromZero, rounded) && representable;
  return rounded;
}
// The same for amounts in their 10-byte form, as an image holds them.
SixAmounts RoundedAmounts(const uint8_t* stored, int decimals, bool& representable) {
  SixAmounts rounded;
  representable = ScaleStoredAmounts(stored, decimals, TieRule::kAwayFromZero, rounded) && representable;
  return rounded;
}

// The fewest nodes worth a thread of their own when amounts are packed.
constexpr uint32_t kNodesAThread = 1024;

// A later firm is packed while the next ones are added and others packed: on fewer threads.
constexpr int kThreadsALaterFirm = 4;

// The amounts of nodes [0, nodes) rounded and packed: in parts of whole marks side by side
// on up to `threads` of the run's threads, joined in order. `amountsFrom(from)` gives a
// reader of the amounts of the nodes from `from` on, asked for each node in turn.
template <typename AmountsFrom>
PackedAmounts PackInParts(uint32_t nodes, int decimals, bool& representable, const AmountsFrom& amountsFrom,
                          int threads = UsableThreads(ConsolidationJobs)) {
  const uint32_t parts = uint32_t(std::clamp<size_t>(nodes / kNodesAThread, 1, size_t(std::max(threads, 1))));
  const uint32_t partSize =
      (nodes / parts + PackedAmounts::kMarkEvery) / PackedAmounts::kMarkEvery * PackedAmounts::kMarkEvery;
  std::vector<PackedAmounts> packed(parts);
  std::vector<char> exact(parts, 1);
  SideBySide(parts, [&](size_t part) {
    const uint32_t from = std::min(nodes, uint32_t(part) * partSize), to = std::min(nodes, from + partSize);
    // Packed apart from the other parts, which would otherwise share its cache lines.
    auto amountsOf = amountsFrom(from);
    PackedAmounts own;
    bool ownExact = true;
    for (uint32_t node = from; node < to; ++node) own.Append(RoundedAmounts(amountsOf(node), decimals, ownExact));
    packed[part] = std::move(own);
    exact[part] = ownExact;
  });
  for (const char partExact : exact) representable = representable && partExact;
  return PackedAmounts::Joined(std::move(packed));
}

// What one account and its analytics at every level take of the chart: accounts and bytes
// of names.
struct ChartShare {
  uint32_t accounts = 0;
  uint32_t nameBytes = 0;
};

ChartShare ShareOf(const BalanceAccount& account) {
  ChartShare share{1, uint32_t(account.Name.value_or("").size())};
  if (account.HasAnalytics()) {
    for (const BalanceAccount& analytic : account.Analytics->Accounts()) {
      const ChartShare below = ShareOf(analytic);
      share.accounts += below.accounts;
      share.nameBytes += below.nameBytes;
    }
  }
  return share;
}

}  // namespace

void PackedAmounts::Append(const SixAmounts& amounts) {
  if (count_ % kMarkEvery == 0) marks_.push_back(uint32_t(bytes_.size()));
  std::array<uint8_t, std::tuple_size_v<SixAmounts> * kLongestCode> codes;
  uint8_t* end = codes.data();
  for (const Scaled a : amounts) end = WriteCode(end, a);
  bytes_.insert(bytes_.end(), codes.data(), end);
  ++count_;
}

PackedAmounts PackedAmounts::Joined(std::vector<PackedAmounts> parts) {
  if (parts.size() == 1) return std::move(parts.front());
  PackedAmounts whole;
  size_t bytes = 0, marks = 0;
  for (const PackedAmounts& part : parts) {
    bytes += part.bytes_.size();
    marks += part.marks_.size();
  }
  whole.bytes_.reserve(bytes);
  whole.marks_.reserve(marks);
  for (const PackedAmounts& part : parts) {
    const uint32_t offset = uint32_t(whole.bytes_.size());
    for (const uint32_t mark : part.marks_) whole.marks_.push_back(mark + offset);
    whole.bytes_.insert(whole.bytes_.end(), part.bytes_.begin(), part.bytes_.end());
    whole.count_ += part.count_;
  }
  return whole;
}

SixAmounts PackedAmounts::At(uint32_t index) const {
  SixAmounts amounts{};
  if (index >= count_) return amounts;
  // Codes differ in length, so the way to an account is decoded from its mark: index 70 starts at
  // mark 2, which is account 64, and skips 6 * 6 = 36 codes.
  const uint8_t* at = bytes_.data() + marks_[index / kMarkEvery];
  for (uint32_t skip = index % kMarkEvery * 6; skip > 0; --skip) ReadCode(at);
  for (Scaled& a : amounts) a = ReadCode(at);
  return amounts;
}

std::optional<dos::FileStatus> BalanceFileState(const std::string& absoluteDosName) {
  std::string path;
  if (dos::ResolveDosName(absoluteDosName, path) != dos::kOk) return std::nullopt;
  dos::FileStatus status;
  if (dos::CurrentFileSystem().Status(path, status) != dos::kOk) return std::nullopt;
  return status;
}

bool SameFileState(const std::optional<dos::FileStatus>& then, const std::optional<dos::FileStatus>& now) {
  if (!then || !now) return !then && !now;
  return now->device == then->device && now->inode == then->inode && now->size == then->size &&
         now->modified == then->modified && now->modifiedNanoseconds == then->modifiedNanoseconds;
}

void ConsolidationSources::BeginSum(const AccountCollection& firmOne, FirmSource firm) {
  packings_.clear();
  FirmOneRead();
  if (sorting_.joinable()) sorting_.join();
  firms_.push_back(std::move(firm));
  nodes_.clear();
  names_.clear();
  accounts_.clear();
  byAddress_.clear();
  firmAmounts_.clear();
  // Firm 1's chart and amounts are taken on a thread of their own while the next firm loads;
  // the run's threads only, so with one the run's own thread takes them here and now.
  auto chart = [this, &firmOne] {
    Chart(firmOne);
    // The accounts sorted by address while the firms are added: the report looks them up.
    byAddress_.reserve(accounts_.size());
    for (uint32_t node = 0; node < accounts_.size(); ++node) byAddress_.emplace_back(accounts_[node], node);
    sorting_ = std::jthread([this] { std::sort(byAddress_.begin(), byAddress_.end()); });
    firmAmounts_.push_back(PackInParts(uint32_t(nodes_.size()), decimals_, representable_, [this](uint32_t) {
      return [this](uint32_t node) -> const AccountAmounts& { return accounts_[node]->Amounts; };
    }));
  };
  if (UsableThreads(ConsolidationJobs) < 2) {
    chart();
  } else {
    charting_ = std::jthread(chart);
  }
}

void ConsolidationSources::FirmOneRead() {
  if (charting_.joinable()) charting_.join();
}

// The chart's entries are numbered in a walk that takes each account before its analytics:
// the top-level accounts' shares of the chart tell where each one's entries, names and
// lists of nodes start, so parts of the top-level accounts are walked side by side.
void ConsolidationSources::Chart(const AccountCollection& firmOne) {
  const std::span<const BalanceAccount> top = firmOne.Accounts();
  std::vector<ChartShare> shares(top.size());
  const size_t threads = size_t(UsableThreads(ConsolidationJobs));
  const size_t shareParts = std::clamp<size_t>(top.size() / kNodesAThread, 1, threads);
  SideBySide(shareParts, [&](size_t part) {
    for (size_t i = top.size() * part / shareParts; i < top.size() * (part + 1) / shareParts; ++i)
      shares[i] = ShareOf(top[i]);
  });
  // Where each top-level account's entries start, its name, and the lists of its analytics
  // (after the top-level list, each account but the top-level ones has its place in a list).
  std::vector<ChartCursor> starts(top.size() + 1);
  starts[0] = {0, 0, uint32_t(top.size())};
  for (size_t i = 0; i < top.size(); ++i) {
    starts[i + 1].node = starts[i].node + shares[i].accounts;
    starts[i + 1].name = starts[i].name + shares[i].nameBytes;
    starts[i + 1].position = starts[i].position + shares[i].accounts - 1;
  }
  const uint32_t count = starts.back().node;
  nodes_.resize(count);
  accounts_.resize(count);
  collectionNodes_.resize(count);
  names_.resize(starts.back().name);
  nodeLists_[&firmOne] = {0, uint32_t(top.size())};
  // The parts split the entries about evenly.
  const size_t parts = std::clamp<size_t>(count / kNodesAThread, 1, threads);
  std::vector<size_t> partStart(parts + 1, top.size());
  for (size_t part = 0, i = 0; part < parts; ++part) {
    while (i < top.size() && starts[i].node < uint64_t(count) * part / parts) ++i;
    partStart[part] = i;
  }
  std::vector<std::vector<std::pair<const AccountCollection*, NodeList>>> lists(parts);
  SideBySide(parts, [&](size_t part) {
    for (size_t i = partStart[part]; i < partStart[part + 1]; ++i) {
      ChartCursor at = starts[i];
      collectionNodes_[i] = at.node;
      ChartEntry(top[i], UINT32_MAX, top[i].Side, at, lists[part]);
    }
  });
  for (const auto& partLists : lists)
    for (const auto& [collection, list] : partLists) nodeLists_[collection] = list;
}

// The entry of `account` at the cursor, then its analytics' (their list of nodes at the
// cursor's position), the cursor moved past them.
void ConsolidationSources::ChartEntry(const BalanceAccount& account, uint32_t parent, uint16_t side, ChartCursor& at,
                                      std::vector<std::pair<const AccountCollection*, NodeList>>& lists) {
  const uint32_t index = at.node++;
  ChartNode& node = nodes_[index];
  node.parent = parent;
  node.number = account.Number;
  node.side = side;
  const std::string_view name = account.Name.value_or("");
  node.nameOffset = at.name;
  node.nameSize = uint8_t(name.size());
  name.copy(names_.data() + at.name, name.size());
  at.name += uint32_t(name.size());
  accounts_[index] = &account;
  if (account.HasAnalytics()) {
    const AccountCollection& analytics = *account.Analytics;
    const NodeList list{at.position, uint32_t(analytics.Count())};
    lists.emplace_back(&analytics, list);
    at.position += list.count;
    uint32_t position = list.first;
    for (const BalanceAccount& analytic : analytics.Accounts()) {
      collectionNodes_[position++] = at.node;
      ChartEntry(analytic, index, side, at, lists);
    }
  }
  node.end = at.node;
}

uint32_t ConsolidationSources::NodeOf(const BalanceAccount& account) const {
  const auto at =
      std::lower_bound(byAddress_.begin(), byAddress_.end(), std::pair<const BalanceAccount*, uint32_t>(&account, 0));
  return at != byAddress_.end() && at->first == &account ? at->second : UINT32_MAX;
}

void ConsolidationSources::BeginFirm(FirmSource firm) {
  FirmOneRead();
  firms_.push_back(std::move(firm));
  firstAdded_.assign(nodes_.size(), nullptr);
  moreAdded_.clear();
}

uint32_t ConsolidationSources::NodeAt(const AccountCollection& target, int index, CollectionAtHand& atHand) const {
  if (&target != atHand.collection) {
    const auto found = nodeLists_.find(&target);
    if (found == nodeLists_.end()) return UINT32_MAX;
    atHand.collection = &target;
    atHand.nodes = found->second;
  }
  if (index < 0 || uint32_t(index) >= atHand.nodes.count) return UINT32_MAX;
  return collectionNodes_[atHand.nodes.first + uint32_t(index)];
}

void ConsolidationSources::Place(uint32_t node, const BalanceAccount& source) {
  if (node >= firstAdded_.size()) return;
  if (!firstAdded_[node]) {
    firstAdded_[node] = &source;
  } else {
    moreAdded_.emplace_back(node, &source);
  }
}

void ConsolidationSources::Added(const BalanceAccount& source, const AccountCollection& target, int index) {
  Place(NodeAt(target, index, atHand_), source);
}

// A part of a firm added on a thread of its own: the nodes of its accounts looked up there.
// The parts put their accounts into distinct nodes, so each takes the first account of its
// nodes there and then; a node's later accounts are placed in order when the part is joined.
// (After a part whose sum overflowed, the run is refused and what was taken is not used.)
class ConsolidationSources::PartAdded : public MergeObserver {
 public:
  explicit PartAdded(ConsolidationSources& sources) : sources_(sources) {}
  void Added(const BalanceAccount& source, const AccountCollection& target, int index) override {
    const uint32_t node = sources_.NodeAt(target, index, atHand_);
    if (node >= sources_.firstAdded_.size()) return;
    const BalanceAccount*& first = sources_.firstAdded_[node];
    if (!first) {
      first = &source;
    } else {
      more_.emplace_back(node, &source);
    }
  }
  const std::vector<std::pair<uint32_t, const BalanceAccount*>>& MoreAdded() const { return more_; }

 private:
  ConsolidationSources& sources_;
  CollectionAtHand atHand_;
  std::vector<std::pair<uint32_t, const BalanceAccount*>> more_;
};

std::unique_ptr<MergeObserver> ConsolidationSources::ForPart() { return std::make_unique<PartAdded>(*this); }

void ConsolidationSources::Join(MergeObserver& part) {
  const auto& more = static_cast<const PartAdded&>(part).MoreAdded();
  moreAdded_.insert(moreAdded_.end(), more.begin(), more.end());
}

namespace {

// A later firm's amounts on each node: what it put into the node, most often one account
// (`firstAdded`), else the accounts of `moreAdded` after it, in the firm's order.
PackedAmounts PackAdded(const std::vector<const BalanceAccount*>& firstAdded,
                       std::vector<std::pair<uint32_t, const BalanceAccount*>>& moreAdded, int decimals,
                       bool& representable, int threads) {
  std::stable_sort(moreAdded.begin(), moreAdded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return PackInParts(uint32_t(firstAdded.size()), decimals, representable, [&](uint32_t from) {
    auto more = std::lower_bound(moreAdded.begin(), moreAdded.end(), from,
                                 [](const auto& added, uint32_t node) { return added.first < node; });
    return [&, more](uint32_t node) mutable {
      AccountAmounts sum{};
      if (firstAdded[node]) sum = firstAdded[node]->Amounts;
      for (; more != moreAdded.end() && more->first == node; ++more) AddAmounts(sum, more->second->Amounts);
      return sum;
    };
  }, threads);
}

}  // namespace

template <class Pack>
void ConsolidationSources::PackFirm(Pack pack, bool last) {
  auto packing = std::make_unique<FirmPacking>();
  FirmPacking& packed = *packing;
  // The last firm is not packed beside another firm's adding: it takes every thread.
  const int threads = last ? UsableThreads(ConsolidationJobs)
                           : std::min(kThreadsALaterFirm, UsableThreads(ConsolidationJobs));
  auto work = [&packed, pack = std::move(pack), threads]() mutable {
    packed.amounts = pack(threads, packed.representable);
  };
  if (UsableThreads(ConsolidationJobs) < 2) {
    work();
  } else {
    packing->thread = std::jthread(std::move(work));
  }
  packings_.push_back(std::move(packing));
}

void ConsolidationSources::EndFirm(std::unique_ptr<AccountCollection> firm, bool last) {
  PackFirm([decimals = decimals_, firstAdded = std::exchange(firstAdded_, {}),
            moreAdded = std::exchange(moreAdded_, {}), firm = std::move(firm)](int threads, bool& representable) mutable {
    PackedAmounts amounts = PackAdded(firstAdded, moreAdded, decimals, representable, threads);
    DisposeOfBalance(std::move(firm));
    return amounts;
  }, last);
}

void ConsolidationSources::EndFirm(std::shared_ptr<const BalanceImage> firm, bool last) {
  firstAdded_ = {};
  moreAdded_.clear();
  PackFirm([decimals = decimals_, firm = std::move(firm)](int threads, bool& representable) {
    return PackInParts(firm->Count(), decimals, representable, [&](uint32_t) {
      return [&](uint32_t node) { return firm->At(node).AmountBytes(); };
    }, threads);
  }, last);
}

void ConsolidationSources::EndSum() {
  FirmOneRead();
  // The sum's own amounts are packed while the last firms' packings end.
  bool sumRepresentable = true;
  sumAmounts_ = PackInParts(uint32_t(accounts_.size()), decimals_, sumRepresentable, [this](uint32_t) {
    return [this](uint32_t node) -> const AccountAmounts& { return accounts_[node]->Amounts; };
  });
  if (sorting_.joinable()) sorting_.join();
  for (const std::unique_ptr<FirmPacking>& packing : packings_) {
    if (packing->thread.joinable()) packing->thread.join();
    representable_ = representable_ && packing->representable;
    firmAmounts_.push_back(std::move(packing->amounts));
  }
  packings_.clear();
  representable_ = representable_ && sumRepresentable;
}

void ConsolidationSources::AccountLine(int64_t textLine, ReportRowKind kind, const BalanceAccount& account) {
  NodeLine(textLine, kind, NodeOf(account));
}

void ConsolidationSources::NodeLine(int64_t textLine, ReportRowKind kind, uint32_t node) {
  if (node == UINT32_MAX) return;
  ReportLineTarget line;
  line.textLine = textLine;
  line.kind = kind;
  line.node = node;
  lines_.push_back(line);
}

void ConsolidationSources::TotalLine(int64_t textLine, ReportRowKind kind, char accountClass) {
  ReportLineTarget line;
  line.textLine = textLine;
  line.kind = kind;
  line.accountClass = accountClass;
  // `node` stays 0 here, which is also the number of the first account, so readers must look at
  // `kind` first.
  lines_.push_back(line);
}

void ConsolidationSources::ForgetSum() {
  FirmOneRead();
  if (sorting_.joinable()) sorting_.join();
  accounts_ = {};
  byAddress_ = {};
  nodeLists_ = {};
  collectionNodes_ = {};
  atHand_ = {};
  firstAdded_ = {};
  moreAdded_ = {};
}

std::string_view ConsolidationSources::NameOf(uint32_t node) const {
  const ChartNode& n = nodes_.at(node);
  return std::string_view(names_).substr(n.nameOffset, n.nameSize);
}

std::string ConsolidationSources::DottedKey(uint32_t node) const {
  std::string key;
  for (uint32_t at = node; at != UINT32_MAX; at = nodes_.at(at).parent) {
    std::string piece = std::to_string(nodes_[at].number);
    key = key.empty() ? piece : piece + "." + key;
  }
  return key;
}

std::optional<uint32_t> ConsolidationSources::Find(std::string_view key) const {
  key = key.substr(0, kAccountKeyMax);
  std::optional<uint32_t> found;
  uint32_t from = 0, to = uint32_t(nodes_.size());
  bool first = true;
  while (true) {
    const size_t stop = key.find('.');
    const std::string_view piece = key.substr(0, stop);
    key = stop == std::string_view::npos ? std::string_view() : key.substr(stop + 1);
    // An empty piece ends the key, so "401." finds 401 and an empty key finds none.
    if (piece.empty()) break;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (error != std::errc() || end != piece.data() + piece.size() || number > 65535) return std::nullopt;
    if (!first && from >= to) return std::nullopt;  // the account found has no analytics
    std::optional<uint32_t> match;
    // Each step jumps over the analytics of the account passed, so just siblings are compared. The
    // next piece is then sought between the match and its `end`.
    for (uint32_t at = from; at < to; at = nodes_[at].end) {
      if (nodes_[at].number == number) {
        match = at;
        break;
      }
    }
    if (!match) return std::nullopt;
    found = match;
    first = false;
    from = *match + 1;
    to = nodes_[*match].end;
  }
  return found;
}

SixAmounts ConsolidationSources::AmountsOf(int firm, uint32_t node) const {
  if (firm < 0) return sumAmounts_.At(node);
  if (size_t(firm) >= firmAmounts_.size()) return {};
  return firmAmounts_[size_t(firm)].At(node);
}

const ReportLineTarget* ConsolidationSources::LineAt(int64_t textLine) const {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), textLine,
                                   [](const ReportLineTarget& line, int64_t t) { return line.textLine < t; });
  return at != lines_.end() && at->textLine == textLine ? &*at : nullptr;
}

FirmFileChange ConsolidationSources::ChangeOf(int firm) const {
  const FirmSource& source = firms_.at(size_t(firm));
  const std::optional<dos::FileStatus> now = BalanceFileState(source.balanceFile);
  if (source.state && !now) return FirmFileChange::kVanished;
  return SameFileState(source.state, now) ? FirmFileChange::kSame : FirmFileChange::kChanged;
}

size_t ConsolidationSources::Bytes() const {
  size_t bytes = nodes_.size() * sizeof(ChartNode) + names_.size() + sumAmounts_.Bytes() +
                 lines_.size() * sizeof(ReportLineTarget);
  for (const PackedAmounts& packed : firmAmounts_) bytes += packed.Bytes();
  return bytes;
}

}  // namespace brolaj

/*
 * Finds what the firms of a group hold against each other and books the matched part for removal
 * from the consolidated balance. Run takes each pair of firms with partner numbers through the
 * reciprocal accounts; Match reads both balances with BalanceOf, records the comparison and passes
 * the eliminated part to Book, which adds it to the node and its ancestors. All of them fill the
 * one result_, which Run moves out at the end, so a walk serves a single Run. Once `exact` is
 * false the walk stops and the figures gathered so far are not to be used.
 */
#include "balance/eliminations.h"

#include <algorithm>

namespace brolaj {

namespace {

// A firm's final balance on one analytic, and whether it stands in the sum.
struct FirmBalance {
  Scaled net = 0;
  std::optional<uint32_t> node;  // the analytic of the sum; none when the sum lacks it
  bool leftOut = false;          // the firm holds it, but the sum lacks it
  bool exact = true;
};

class EliminationWalk {
 public:
  EliminationWalk(const ConsolidationSources& sources, const EliminationSettings& settings)
      : sources_(sources), settings_(settings) {}

  Eliminations Run() {
    const int firmCount = int(sources_.Firms().size());
    std::vector<std::optional<uint16_t>> partners;
    for (int firm = 0; firm < firmCount; ++firm) {
      partners.push_back(settings_.PartnerOf(sources_.Firms()[size_t(firm)].path));
      if (!partners.back()) result_.withoutPartner.push_back(firm);
    }
    for (int a = 0; a < firmCount; ++a) {
      for (int b = a + 1; b < firmCount; ++b) {
        if (!partners[size_t(a)] || !partners[size_t(b)]) continue;
        for (const ReciprocalPair& pair : settings_.pairs) {
          Match(a, b, pair, *partners[size_t(a)], *partners[size_t(b)]);
          // The swapped match covers the accounts in the other direction. With the same account on
          // both sides it would be the same comparison again, and its amount would be booked
          // twice.
          if (pair.holder != pair.counterpart) Match(b, a, pair, *partners[size_t(b)], *partners[size_t(a)]);
          if (!result_.exact) return std::move(result_);
        }
      }
    }
    return std::move(result_);
  }

 private:
  // Firm `firm`'s final balance on the account with the dotted `key`.
  FirmBalance BalanceOf(int firm, const std::string& key) const {
    FirmBalance balance;
    balance.node = sources_.Find(key);
    std::optional<Scaled> net = Scaled(0);
    if (balance.node) {
      net = NetBalance(sources_.AmountsOf(firm, *balance.node));
    } else {
      for (const LeftOutAmount& left : sources_.LeftOut()) {
        // Left-out amounts number the firms from 1, the walk from 0.
        if (left.firm != firm + 1 || left.account.key != key) continue;
        SixAmounts six{};
        for (size_t i = 0; i < six.size() && net; ++i) {
          // Ties go away from zero: with 2 decimals, 0.125 becomes 13 units.
          const auto scaled = ScaleAmount(left.account.amounts[i], sources_.Decimals(), TieRule::kAwayFromZero);
          if (!scaled) net.reset();
          six[i] = scaled.value_or(0);
        }
        if (net) net = NetBalance(six);
        balance.leftOut = true;
        break;
      }
    }
    balance.exact = net.has_value();
    balance.net = net.value_or(0);
    return balance;
  }

  void Match(int holder, int counterpart, const ReciprocalPair& pair, uint16_t holderPartner,
             uint16_t counterpartPartner) {
    EliminationMatch match;
    match.holder = holder;
    match.counterpart = counterpart;
    match.pair = pair;
    // Each firm's analytic carries the other's partner number: for the pair 411/401, with partner
    // 3 for the holder and 7 for the counterpart, the keys are 411.7 and 401.3.
    match.holderKey = std::to_string(pair.holder) + "." + std::to_string(counterpartPartner);
    match.counterpartKey = std::to_string(pair.counterpart) + "." + std::to_string(holderPartner);
    const FirmBalance a = BalanceOf(holder, match.holderKey);
    const FirmBalance b = BalanceOf(counterpart, match.counterpartKey);
    const auto difference = AddScaled(a.net, b.net);
    if (!a.exact || !b.exact || !difference) {
      result_.exact = false;
      return;
    }
    if (a.net == 0 && b.net == 0) return;
    match.holderBalance = a.net;
    match.counterpartBalance = b.net;
    match.difference = *difference;
    match.holderLeftOut = a.leftOut;
    match.counterpartLeftOut = b.leftOut;
    const bool opposite = (a.net > 0 && b.net < 0) || (a.net < 0 && b.net > 0);
    // Balances of 1000 and -950 eliminate 950 and leave a difference of 50; 100 and 100 eliminate
    // nothing and leave 200. Both nodes are required because an analytic absent from the sum has
    // nothing to take the amount off; the match is recorded all the same.
    if (opposite && a.node && b.node) {
      match.eliminated = std::min(a.net < 0 ? -a.net : a.net, b.net < 0 ? -b.net : b.net);
      Book(*a.node, a.net, match.eliminated);
      Book(*b.node, b.net, match.eliminated);
    }
    result_.matches.push_back(std::move(match));
  }

  // Takes `amount` off the balance `net` of `node`: a debit balance is credited, a credit
  // balance debited; on the node and every account above it.
  void Book(uint32_t node, Scaled net, Scaled amount) {
    // UINT32_MAX as parent marks the top. Booking on each ancestor keeps a synthetic account equal
    // to its analytics and makes the worksheet list it as touched.
    for (uint32_t at = node; at != UINT32_MAX; at = sources_.Nodes()[at].parent) {
      LineElimination& line = result_.byNode[at];
      Scaled& side = net > 0 ? line.credit : line.debit;
      const auto sum = AddScaled(side, amount);
      if (!sum) {
        result_.exact = false;
        return;
      }
      side = *sum;
    }
  }

  const ConsolidationSources& sources_;
  const EliminationSettings& settings_;
  Eliminations result_;
};

}  // namespace

bool Eliminations::Open() const {
  return std::any_of(matches.begin(), matches.end(), [](const EliminationMatch& m) { return m.Open(); });
}

std::optional<Scaled> NetBalance(const SixAmounts& six) {
  std::optional<Scaled> net = Scaled(0);
  // Even positions are debits and odd ones credits: {100, 0, 50, 30, 20, 0} gives 140. The loop
  // ends at the first sum outside the exact range.
  for (size_t i = 0; i < six.size() && net; ++i) net = AddScaled(*net, i % 2 == 0 ? six[i] : -six[i]);
  return net;
}

Eliminations ComputeEliminations(const ConsolidationSources& sources, const EliminationSettings& settings) {
  return EliminationWalk(sources, settings).Run();
}

}  // namespace brolaj

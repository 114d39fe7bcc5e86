// The eliminations between the firms of a group, from each firm's amounts as the run kept
// them (rounded to the list's decimals, as the report rounds). For every ordered pair of
// firms (A, B) with partner numbers and every reciprocal pair of accounts (X, Y): a is A's
// final balance of X.P(B), b is B's final balance of Y.P(A), debit positive. When their signs
// are opposite, the smaller of |a| and |b| is eliminated: the debit side is credited and the
// credit side debited, on the consolidated analytics X.P(B) and Y.P(A); a + b is left as a
// reconciliation difference. (X, Y) for (A, B) is the match of (Y, X) for (B, A), so it is
// taken once. An analytic the sum lacks (left out by the run) is never eliminated.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "balance/consolidation_sources.h"
#include "balance/elimination_settings.h"
#include "print/scaled_amount.h"

namespace brolaj {

// One comparison of the reconciliation: all amounts in units of the list's last decimal.
struct EliminationMatch {
  int holder = 0;       // firm A, from 0 in set order
  int counterpart = 0;  // firm B
  ReciprocalPair pair;
  std::string holderKey;       // X.P(B), dotted
  std::string counterpartKey;  // Y.P(A), dotted
  Scaled holderBalance = 0;       // a
  Scaled counterpartBalance = 0;  // b
  Scaled eliminated = 0;          // the matched part, never negative
  Scaled difference = 0;          // a + b, what was not eliminated
  bool holderLeftOut = false;       // A holds X.P(B) but the sum lacks it
  bool counterpartLeftOut = false;  // B holds Y.P(A) but the sum lacks it

  // Whether something remains to be reconciled: a difference, or a match that could not be
  // eliminated because the sum lacks one of its analytics.
  bool Open() const { return difference != 0 || holderLeftOut || counterpartLeftOut; }
};

struct LineElimination {
  Scaled debit = 0;
  Scaled credit = 0;
};

struct Eliminations {
  // Every match where a or b is not 0, grouped by the pair of firms (A before B in set
  // order): for each reciprocal pair, (A, B) and then, for two different accounts, (B, A).
  std::vector<EliminationMatch> matches;
  // The firms of the set that have no partner number and so take part in no match, in order.
  std::vector<int> withoutPartner;
  // The eliminations booked on each node of the sum, added up into every account above it.
  std::map<uint32_t, LineElimination> byNode;
  // False when an amount or a sum reached the exact range's limit: nothing else is to be used.
  bool exact = true;

  bool Open() const;
};

// The final balance (total debit less total credit) of six rounded amounts; none beyond the
// exact range.
std::optional<Scaled> NetBalance(const SixAmounts& six);

// The eliminations of the consolidated balance that `sources` describes, under `settings`.
// The sources must be Representable.
Eliminations ComputeEliminations(const ConsolidationSources& sources, const EliminationSettings& settings);

}  // namespace brolaj

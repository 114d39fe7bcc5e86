// The eliminations of the three-firm group against figures worked out by hand: a loan and its
// interest matched both ways round, 4511 balances that match with either sign, one 0.01 apart,
// one held by one side only and one of the same side on both, interest that the borrower did
// not book, an analytic the sum left out, a firm without a partner number; and what each
// elimination books on the analytics and the accounts above them.
#include "balance/eliminations.h"

#include <gtest/gtest.h>

#include "elimination_group.h"

namespace {

using namespace brolaj;

// A match as text: holder>counterpart rule keys a b eliminated difference [notes].
std::string Text(const EliminationMatch& m, const ConsolidationSources& sources) {
  auto amount = [](Scaled s) { return ScaledText(s, 2, false); };
  std::string text = sources.Firms()[size_t(m.holder)].path + ">" + sources.Firms()[size_t(m.counterpart)].path +
                     " " + std::to_string(m.pair.holder) + "/" + std::to_string(m.pair.counterpart) + " " +
                     m.holderKey + " " + m.counterpartKey + " " + amount(m.holderBalance) + " " +
                     amount(m.counterpartBalance) + " " + amount(m.eliminated) + " " + amount(m.difference);
  if (m.holderLeftOut) text += " holder-left-out";
  if (m.counterpartLeftOut) text += " counterpart-left-out";
  return text;
}

TEST(EliminationsTest, TheThreeFirmGroupMatchesAsWorkedOutByHand) {
  elimination_test::ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  const Eliminations result = ComputeEliminations(*group.sources, group.settings);
  ASSERT_TRUE(result.exact);
  std::vector<std::string> matches;
  for (const EliminationMatch& m : result.matches) matches.push_back(Text(m, *group.sources));
  EXPECT_EQ(matches, (std::vector<std::string>{
                         // M and F1: 0.01 apart; the loan; interest F1 did not book; the same side.
                         "M>F1 4511/4511 4511.2 4511.1 1200.00 -1199.99 1199.99 0.01",
                         "M>F1 2671/1661 2671.2 1661.1 10000.00 -10000.00 10000.00 0.00",
                         "M>F1 2672/1663 2672.2 1663.1 150.00 0.00 0.00 150.00",
                         "M>F1 4518/4518 4518.2 4518.1 20.00 20.00 0.00 40.00",
                         // M and F2: M owes on 4511; F2 lends to M, with interest.
                         "M>F2 4511/4511 4511.3 4511.1 -300.00 300.00 300.00 0.00",
                         "F2>M 2671/1661 2671.1 1661.3 5000.00 -5000.00 5000.00 0.00",
                         "F2>M 2672/1663 2672.1 1663.3 40.00 -40.00 40.00 0.00",
                         // F1 and F2: F2 holds nothing against F1's 800; F1's 4518.3 left out.
                         "F1>F2 4511/4511 4511.3 4511.2 800.00 0.00 0.00 800.00",
                         "F1>F2 4518/4518 4518.3 4518.2 25.00 -25.00 0.00 0.00 holder-left-out",
                     }));
  EXPECT_EQ(result.withoutPartner, std::vector<int>{3});
  EXPECT_TRUE(result.Open());

  // Each elimination debits the credit side and credits the debit side, on the analytic and
  // on its account.
  std::map<std::string, std::string> booked;
  for (const auto& [node, line] : result.byNode) {
    booked[group.sources->DottedKey(node)] = ScaledText(line.debit, 2, false) + "/" + ScaledText(line.credit, 2, false);
  }
  EXPECT_EQ(booked, (std::map<std::string, std::string>{
                        {"1661", "15000.00/0.00"},
                        {"1661.1", "10000.00/0.00"},
                        {"1661.3", "5000.00/0.00"},
                        {"1663", "40.00/0.00"},
                        {"1663.3", "40.00/0.00"},
                        {"2671", "0.00/15000.00"},
                        {"2671.1", "0.00/5000.00"},
                        {"2671.2", "0.00/10000.00"},
                        {"2672", "0.00/40.00"},
                        {"2672.1", "0.00/40.00"},
                        {"4511", "1499.99/1499.99"},
                        {"4511.1", "1199.99/300.00"},
                        {"4511.2", "0.00/1199.99"},
                        {"4511.3", "300.00/0.00"},
                    }));
}

TEST(EliminationsTest, MatchingBalancesLeaveNothingOpenAndFirmsWithoutPartnersTakePartInNone) {
  elimination_test::ThreeFirmGroup group;
  ASSERT_NE(group.sources, nullptr);
  // Only the loans and their interest between M and F2, which match to the cent.
  EliminationSettings settings = group.settings;
  settings.pairs = {{2671, 1661}, {2672, 1663}};
  settings.partners.erase(settings.partners.begin() + 1);  // F1 without a number
  const Eliminations result = ComputeEliminations(*group.sources, settings);
  ASSERT_EQ(result.matches.size(), 2u);
  EXPECT_FALSE(result.Open());
  EXPECT_EQ(result.withoutPartner, (std::vector<int>{1, 3}));
  EXPECT_EQ(result.byNode.size(), 8u);  // 2671, 2671.1, 1661, 1661.3, and the same for interest

  // A firm's own partner number in its own chart is never a match: M's 4511.1 holds 99.
  settings.pairs = {{4511, 4511}};
  settings.partners = {{1, "M"}, {3, "N"}};
  const Eliminations own = ComputeEliminations(*group.sources, settings);
  ASSERT_EQ(own.matches.size(), 1u);
  EXPECT_EQ(Text(own.matches[0], *group.sources), "M>N 4511/4511 4511.3 4511.1 -300.00 77.00 77.00 -223.00");
}

// Each firm's balance is taken from its amounts rounded as the report rounds them, not from
// its 80-bit ones: A's 0.004 + 100.12 + 0.004 is 0.00 + 100.12 + 0.00 (100.128 unrounded), B's
// 100.125 is 100.13 (ties away from zero).
TEST(EliminationsTest, EachFirmsAmountsAreTakenAsTheReportRoundsThem) {
  elimination_test::Group g;
  const std::string chart = "4511\tX\t2\t1\t0\t0\t0\t0\t0\t0\n";
  g.Firm("A", chart + "4511.1\t\t0\t0\t0\t0\t0\t0\t0\t0\n4511.2\t\t0\t0\t0.004\t0\t100.12\t0\t0.004\t0\n");
  g.Firm("B", chart + "4511.1\t\t0\t0\t0\t100.125\t0\t0\t0\t0\n4511.2\t\t0\t0\t0\t0\t0\t0\t0\t0\n");
  const auto sources = g.Report();
  ASSERT_NE(sources, nullptr);
  const EliminationSettingsRead read =
      DecodeEliminationSettings("partner 1 A\npartner 2 B\npair 4511 4511\n", g.Paths());
  ASSERT_TRUE(read.Ok()) << read.message;
  const Eliminations result = ComputeEliminations(*sources, read.settings);
  ASSERT_EQ(result.matches.size(), 1u);
  EXPECT_EQ(Text(result.matches[0], *sources), "A>B 4511/4511 4511.2 4511.1 100.12 -100.13 100.12 -0.01");
}

TEST(EliminationsTest, TheFinalBalanceOfSixAmounts) {
  EXPECT_EQ(NetBalance({100, 20, 3, 40, 5, 60}), Scaled(100 + 3 + 5 - 20 - 40 - 60));
  EXPECT_EQ(NetBalance({kScaledLimit - 1, 0, 1, 0, 0, 0}), std::nullopt);
}

}  // namespace

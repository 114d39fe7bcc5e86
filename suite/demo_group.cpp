#include "suite/demo_group.h"

#include <stdexcept>

#include "suite/balance_text.h"
#include "suite/demo_chart.h"

namespace brolaj::suite {

namespace {

constexpr int kGroupFirms = 3;

struct GroupPosting {
  int firm;             // the firm that booked it
  int partner;          // the analytic of 4511 it booked on
  text::Amount amount;  // into the month's debit of 4511 when positive, its credit when negative
};

// Each posting's other side is the firm's bank account 5121.1.
constexpr GroupPosting kGroupPostings[] = {
    {1, 2, 10000.0L},   // FIRMA1 lends to FIRMA2
    {2, 1, -10000.0L},  // FIRMA2's loan from FIRMA1
    {3, 1, 2500.0L},    // FIRMA3 sends to FIRMA1
    {1, 3, -2499.5L},   // FIRMA1 receives less the bank's fee
};

// Books `amount` in the current month's columns of `account` and every account above it.
void Book(AccountCollection& balance, const std::string& key, text::Amount amount) {
  for (std::string at = key;; at = at.substr(0, at.rfind('.'))) {
    BalanceAccount* account = FindAccount(balance, at);
    if (!account) throw std::logic_error("demo group account " + at + " missing");
    account->Amounts[amount > 0 ? 4 : 5] += amount > 0 ? amount : -amount;
    if (at.find('.') == std::string::npos) break;
  }
}

}  // namespace

std::unique_ptr<AccountCollection> DemoGroupBalance(int firm, int percent, bool withIntruders) {
  std::string text = DemoBalanceText(percent, withIntruders);
  text += "4511\tDecontari in cadrul grupului\t2\t1\t0\t0\t0\t0\t0\t0\n";
  for (int partner = 1; partner <= kGroupFirms; ++partner) {
    text += "4511." + std::to_string(partner) + "\tFIRMA" + std::to_string(partner) + "\t2\t0\t0\t0\t0\t0\t0\t0\n";
  }
  ParsedBalance parsed = ParseBalanceText(text);
  if (!parsed.balance) throw std::logic_error("demo group line " + std::to_string(parsed.line) + ": " + parsed.error);
  for (const GroupPosting& posting : kGroupPostings) {
    if (posting.firm != firm) continue;
    Book(*parsed.balance, "4511." + std::to_string(posting.partner), posting.amount);
    Book(*parsed.balance, "5121.1", -posting.amount);
  }
  return std::move(parsed.balance);
}

std::string DemoEliminationSettings() {
  std::string text = "# Grupul demonstrativ: decontarile intre firme in 4511\r\n";
  for (int firm = 1; firm <= kGroupFirms; ++firm) {
    text += "partner " + std::to_string(firm) + " ..\\FIRMA" + std::to_string(firm) + "\r\n";
  }
  return text + "pair 4511 4511\r\n";
}

}  // namespace brolaj::suite

/*
 * Works out a firm's balance from a constant chart of accounts and constant lists of postings:
 * first as sums, then as text, then as a collection. Each chart key gets six sums in bani; a
 * posting is scaled by the firm's percentage, rounded once and added to its accounts and to those
 * above them. The text follows the order of the chart and is read back by the ordinary balance
 * text parser, so the demo data passes the same checks as a text written by hand. Amounts stay
 * whole numbers until they are printed, so the sums are exact. A posting on an unsuitable account,
 * or a line the parser refuses, throws std::logic_error.
 */
#include "suite/demo_chart.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string_view>

#include "suite/balance_text.h"

namespace brolaj::suite {
namespace {

struct ChartAccount {
  // Must be unique, and each key above it needs an entry of its own: "401.1.1" requires "401.1"
  // and "401". The view points to a string literal, so it can safely serve as a map key in the
  // sums.
  std::string_view key;
  std::string_view name;  // UTF-8; ş and ţ become s and t in code page 437
  uint16_t side;          // 0 debit, 1 credit, 2 wherever the balance falls
};

// Parents before their analytics, as the balance text wants them.
constexpr ChartAccount kChart[] = {
    {"1012", "Capital subscris vărsat", 1},
    {"1061", "Rezerve legale", 1},
    {"117", "Rezultatul reportat", 2},
    {"121", "Profit şi pierdere", 2},
    {"1621", "Credite bancare pe termen lung", 1},
    {"2131", "Echipamente tehnologice (maşini, utilaje şi instalaţii de lucru)", 0},
    {"2133", "Mijloace de transport", 0},
    {"214", "Mobilier, aparatură birotică şi alte active corporale", 0},
    {"2813", "Amortizarea instalaţiilor şi mijloacelor de transport", 1},
    {"301", "Materii prime", 0},
    {"3021", "Materiale auxiliare", 0},
    {"345", "Produse finite", 0},
    {"371", "Mărfuri", 0},
    {"401", "Furnizori", 1},
    {"401.1", "Alfa Industrial SRL", 1},
    {"401.1.1", "Alfa Industrial - materii prime", 1},
    {"401.1.2", "Alfa Industrial - materiale auxiliare", 1},
    {"401.2", "Gama Distribuţie SA", 1},
    {"4111", "Clienţi", 0},
    {"4111.1", "Beta Impex SA", 0},
    {"4111.1.1", "Beta Impex - sucursala Bucureşti", 0},
    {"4111.1.2", "Beta Impex - sucursala Braşov", 0},
    {"4111.2", "Delta Comerţ SRL", 0},
    {"421", "Personal - salarii datorate", 1},
    {"428", "Alte datorii şi creanţe în legătură cu personalul", 2},
    {"428.1", "Avansuri de trezorerie", 2},
    {"428.2", "Popriri din salarii", 2},
    {"431", "Asigurări sociale", 1},
    {"431.1", "Contribuţia unităţii", 1},
    {"431.2", "Contribuţia personalului", 1},
    {"4423", "TVA de plată", 1},
    {"4426", "TVA deductibilă", 0},
    {"4427", "TVA colectată", 1},
    {"5121", "Conturi la bănci în lei", 0},
    {"5121.1", "BCR - cont curent", 0},
    {"5121.2", "Banca Agricolă - cont curent", 0},
    {"5311", "Casa în lei", 0},
    {"581", "Viramente interne", 2},
    {"601", "Cheltuieli cu materiile prime", 0},
    {"6021", "Cheltuieli cu materialele auxiliare", 0},
    {"607", "Cheltuieli privind mărfurile", 0},
    {"641", "Cheltuieli cu salariile personalului", 0},
    {"645", "Cheltuieli privind asigurările şi protecţia socială", 0},
    {"6811", "Cheltuieli de exploatare privind amortizarea imobilizărilor", 0},
    {"701", "Venituri din vânzarea produselor finite", 1},
    {"704", "Venituri din lucrări executate şi servicii prestate", 1},
    {"707", "Venituri din vânzarea mărfurilor", 1},
    {"711", "Variaţia stocurilor", 2},
    {"8033", "Valori materiale primite în păstrare sau custodie", 0},
    {"901", "Decontări interne privind cheltuielile", 1},
    {"902", "Decontări interne privind producţia obţinută", 1},
    {"921", "Cheltuielile activităţii de bază", 0},
    {"931", "Costul producţiei obţinute", 0},
};

// The three debit/credit pairs of an account: the opening balance, the earlier months of the
// year, the current month.
enum Period { kOpening, kEarlierMonths, kCurrentMonth };

// One amount, booked to the debit of one account and the credit of another. An empty side is
// skipped, so a single entry needs a counterpart: 8033 is debited with 14500 lei in the earlier
// months and credited with the same in the current month. The two cancel only over the whole year;
// within each of these periods the debit and credit totals differ by that amount.
struct Posting {
  // The numeric value selects the pair of amounts, so the enumerators must stay in the order of
  // the balance's columns.
  Period period;
  std::string_view debit;   // an analytic or synthetic account without analytics; empty
  std::string_view credit;  // only for the single entries of the off-balance class 8
  // The amount at 100 percent, not negative: the rounding and the printing below rely on that.
  int64_t bani;
};

// The second argument counts single bani, so Lei(8420, 50) is 842050 and Lei(1, 5) would be 105,
// not 150.
constexpr int64_t Lei(int64_t lei, int bani = 0) { return lei * 100 + bani; }

// The order of the entries does not affect the sums, but their amounts depend on each other. In
// the earlier months 4426 is debited with 7315 + 988 + 8740 = 17043 and credited with the same
// 17043, and 4427 is credited with 23484 and debited with 17043 + 6441 = 23484. Likewise 842 +
// 7578 clears the opening 8420 of 121. Changing one such amount alone leaves its account open.
constexpr Posting kPostings[] = {
    // The balance sheet at the start of the year.
    {kOpening, "2131", "1012", Lei(200000)},
    {kOpening, "2131", "1621", Lei(50000)},
    {kOpening, "2133", "2813", Lei(48600)},
    {kOpening, "2133", "1061", Lei(12000)},
    {kOpening, "2133", "117", Lei(24400)},
    {kOpening, "214", "117", Lei(18500)},
    {kOpening, "301", "401.1.1", Lei(21340)},
    {kOpening, "301", "117", Lei(20960)},
    {kOpening, "3021", "401.1.2", Lei(4210)},
    {kOpening, "3021", "117", Lei(1940)},
    {kOpening, "345", "117", Lei(21400)},
    {kOpening, "371", "401.2", Lei(9870)},
    {kOpening, "371", "117", Lei(23880)},
    {kOpening, "4111.1.1", "117", Lei(15600)},
    {kOpening, "4111.1.2", "117", Lei(8420, 50)},
    {kOpening, "4111.2", "117", Lei(11980)},
    {kOpening, "5121.1", "421", Lei(14250)},
    {kOpening, "5121.1", "431.1", Lei(3990)},
    {kOpening, "5121.1", "431.2", Lei(1282, 50)},
    {kOpening, "5121.1", "4423", Lei(6830, 40)},
    {kOpening, "5121.1", "121", Lei(8420)},
    {kOpening, "5121.1", "117", Lei(19437, 45)},
    {kOpening, "5121.2", "117", Lei(12870, 10)},
    {kOpening, "5311", "117", Lei(3415, 60)},
    {kOpening, "428.1", "117", Lei(500)},
    // The months of the year before the current one.
    {kEarlierMonths, "121", "1061", Lei(842)},
    {kEarlierMonths, "121", "117", Lei(7578)},
    {kEarlierMonths, "301", "401.1.1", Lei(38500)},
    {kEarlierMonths, "4426", "401.1.1", Lei(7315)},
    {kEarlierMonths, "3021", "401.1.2", Lei(5200)},
    {kEarlierMonths, "4426", "401.1.2", Lei(988)},
    {kEarlierMonths, "371", "401.2", Lei(46000)},
    {kEarlierMonths, "4426", "401.2", Lei(8740)},
    {kEarlierMonths, "601", "301", Lei(52180)},
    {kEarlierMonths, "6021", "3021", Lei(7640)},
    {kEarlierMonths, "607", "371", Lei(39900)},
    {kEarlierMonths, "4111.1.1", "707", Lei(31200)},
    {kEarlierMonths, "4111.1.1", "4427", Lei(5928)},
    {kEarlierMonths, "4111.1.2", "707", Lei(18700)},
    {kEarlierMonths, "4111.1.2", "4427", Lei(3553)},
    {kEarlierMonths, "4111.2", "701", Lei(64300)},
    {kEarlierMonths, "4111.2", "4427", Lei(12217)},
    {kEarlierMonths, "4111.1.1", "704", Lei(9400)},
    {kEarlierMonths, "4111.1.1", "4427", Lei(1786)},
    {kEarlierMonths, "345", "711", Lei(58900)},
    {kEarlierMonths, "711", "345", Lei(55100)},
    {kEarlierMonths, "5121.1", "4111.1.1", Lei(40100)},
    {kEarlierMonths, "5121.1", "4111.2", Lei(70000)},
    {kEarlierMonths, "5121.2", "4111.1.2", Lei(20500)},
    {kEarlierMonths, "401.1.1", "5121.1", Lei(50000)},
    {kEarlierMonths, "401.1.2", "5121.1", Lei(8900)},
    {kEarlierMonths, "401.2", "5121.2", Lei(48300)},
    {kEarlierMonths, "641", "421", Lei(42750)},
    {kEarlierMonths, "421", "431.2", Lei(2137, 50)},
    {kEarlierMonths, "421", "428.2", Lei(1200)},
    {kEarlierMonths, "428.2", "5311", Lei(1200)},
    {kEarlierMonths, "645", "431.1", Lei(10687, 50)},
    {kEarlierMonths, "581", "5121.1", Lei(38000)},
    {kEarlierMonths, "5311", "581", Lei(38000)},
    {kEarlierMonths, "421", "5311", Lei(37000)},
    {kEarlierMonths, "428.1", "5311", Lei(1500)},
    {kEarlierMonths, "5311", "428.1", Lei(1350)},
    {kEarlierMonths, "431.1", "5121.1", Lei(12000)},
    {kEarlierMonths, "431.2", "5121.1", Lei(3000)},
    {kEarlierMonths, "6811", "2813", Lei(9750)},
    {kEarlierMonths, "4427", "4426", Lei(17043)},
    {kEarlierMonths, "4427", "4423", Lei(6441)},
    {kEarlierMonths, "4423", "5121.1", Lei(6830, 40)},
    {kEarlierMonths, "8033", "", Lei(14500)},
    {kEarlierMonths, "921", "901", Lei(71500)},
    {kEarlierMonths, "931", "921", Lei(58900)},
    {kEarlierMonths, "902", "931", Lei(58900)},
    // The current month.
    {kCurrentMonth, "301", "401.1.1", Lei(9800)},
    {kCurrentMonth, "4426", "401.1.1", Lei(1862)},
    {kCurrentMonth, "601", "301", Lei(11420)},
    {kCurrentMonth, "371", "401.2", Lei(12500)},
    {kCurrentMonth, "4426", "401.2", Lei(2375)},
    {kCurrentMonth, "607", "371", Lei(10250)},
    {kCurrentMonth, "4111.1.1", "707", Lei(8600)},
    {kCurrentMonth, "4111.1.1", "4427", Lei(1634)},
    {kCurrentMonth, "4111.2", "701", Lei(15800)},
    {kCurrentMonth, "4111.2", "4427", Lei(3002)},
    {kCurrentMonth, "345", "711", Lei(14200)},
    {kCurrentMonth, "711", "345", Lei(13100)},
    {kCurrentMonth, "5121.1", "4111.1.1", Lei(12000)},
    {kCurrentMonth, "5121.2", "4111.2", Lei(16500)},
    {kCurrentMonth, "401.1.1", "5121.1", Lei(11000)},
    {kCurrentMonth, "401.2", "5121.2", Lei(13000)},
    {kCurrentMonth, "641", "421", Lei(8550)},
    {kCurrentMonth, "645", "431.1", Lei(2137, 50)},
    {kCurrentMonth, "421", "431.2", Lei(427, 50)},
    {kCurrentMonth, "581", "5121.1", Lei(8000)},
    {kCurrentMonth, "5311", "581", Lei(8000)},
    {kCurrentMonth, "421", "5311", Lei(7900)},
    {kCurrentMonth, "5311", "428.1", Lei(150)},
    {kCurrentMonth, "6811", "2813", Lei(1950)},
    {kCurrentMonth, "", "8033", Lei(14500)},
    {kCurrentMonth, "921", "901", Lei(14300)},
    {kCurrentMonth, "931", "921", Lei(14200)},
    {kCurrentMonth, "902", "931", Lei(14200)},
};

// Documents of the satellites taken into the balance with intruders only.
constexpr Posting kIntruderPostings[] = {
    {kCurrentMonth, "371", "401.2", Lei(4300)},
    {kCurrentMonth, "4426", "401.2", Lei(817)},
    {kCurrentMonth, "4111.2", "707", Lei(5100)},
    {kCurrentMonth, "4111.2", "4427", Lei(969)},
};

using Columns = std::array<int64_t, 6>;  // bani, in the order of the six amounts

bool HasAnalytics(std::string_view key) {
  // The length test comes first so that the character after the prefix exists. That character must
  // be a dot, or an account "4011" would pass for an analytic of "401". With this chart "4111.1"
  // has analytics and "5311" has none.
  for (const auto& account : kChart)
    if (account.key.size() > key.size() && account.key.starts_with(key) && account.key[key.size()] == '.')
      return true;
  return false;
}

// Books `bani` on `key` and every account above it.
void Book(std::map<std::string_view, Columns>& sums, std::string_view key, int column, int64_t bani) {
  // Both tests come before any sum is touched. An amount booked directly on an account with
  // analytics would make it differ from the sum of its analytics. For an unknown key, operator[]
  // would quietly add an entry that is never printed, because the text lists chart accounts only.
  if (HasAnalytics(key) || !sums.contains(key))
    throw std::logic_error("demo posting on an account that takes none: " + std::string(key));
  // For "401.1.1" the dots at 3 and 5 give "401" and "401.1"; the account itself is booked after
  // the loop. A key without a dot skips the loop.
  for (size_t end = key.find('.'); end != std::string_view::npos; end = key.find('.', end + 1))
    sums[key.substr(0, end)][column] += bani;
  sums[key][column] += bani;
}

// Adds to the sums already there, so several lists can be booked one after another. The array is
// taken by reference, which lets its length be deduced.
template <size_t N>
void BookAll(std::map<std::string_view, Columns>& sums, const Posting (&postings)[N], int percent) {
  for (const Posting& posting : postings) {
    // Adding 50 before the division rounds halves up: 85 percent of 842050 bani is 715742.5, which
    // becomes 715743. The rounding is done per posting and both sides get the same result, so
    // double entries stay equal at any percentage; rounding the finished sums instead could make
    // the totals drift apart.
    const int64_t bani = (posting.bani * percent + 50) / 100;
    // The debit takes the even column and the credit the odd one after it: opening 0 and 1,
    // earlier months 2 and 3, current month 4 and 5.
    if (!posting.debit.empty()) Book(sums, posting.debit, 2 * posting.period, bani);
    if (!posting.credit.empty()) Book(sums, posting.credit, 2 * posting.period + 1, bani);
  }
}

std::string LeiText(int64_t bani) {
  // Fractions below 10 need the extra zero: 205 bani give "2.05", 1230 give "12.30" and 0 gives
  // "0.00". Only for amounts that are not negative, since the remainder would carry a minus sign
  // of its own.
  const int64_t fraction = bani % 100;
  return std::to_string(bani / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

}  // namespace

std::string DemoBalanceText(int percent, bool withIntruders) {
  std::map<std::string_view, Columns> sums;
  // Every account starts with six zeros. This is what lets Book recognise a chart key, and an
  // account without postings still gets its line.
  for (const auto& account : kChart) sums[account.key] = {};
  BookAll(sums, kPostings, percent);
  // The intruder documents are scaled by the same percentage; at 100 percent they add 11186 lei to
  // the debit side and as much to the credit side.
  if (withIntruders) BookAll(sums, kIntruderPostings, percent);

  std::string text;
  for (const auto& account : kChart) {
    // Kind is not stored in the chart but derived from it: 1 for an account with analytics, 0 for
    // one without.
    text += std::string(account.key) + '\t' + std::string(account.name) + '\t' + std::to_string(account.side) +
            '\t' + (HasAnalytics(account.key) ? "1" : "0");
    // At 100 percent, 5311 gets 3415.60 and 0.00 for the opening, 38000 + 1350 = 39350.00 and 1200
    // + 37000 + 1500 = 39700.00 for the earlier months, and 8150.00 and 7900.00 for the current
    // month.
    for (const int64_t bani : sums[account.key]) text += '\t' + LeiText(bani);
    text += '\n';
  }
  return text;
}

std::unique_ptr<AccountCollection> DemoBalance(int percent, bool withIntruders) {
  ParsedBalance parsed = ParseBalanceText(DemoBalanceText(percent, withIntruders));
  // The text is made by this program, so a refused line means that the chart breaks a rule of the
  // format, such as a parent missing or a name without a code page 437 form. It is therefore
  // thrown, not returned, and the line number counts chart entries from 1.
  if (!parsed.balance)
    throw std::logic_error("demo chart line " + std::to_string(parsed.line) + ": " + parsed.error);
  // The explicit move is needed: a member of a local object is not moved implicitly on return, and
  // a unique_ptr cannot be copied.
  return std::move(parsed.balance);
}

}  // namespace brolaj::suite

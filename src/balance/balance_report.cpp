/*
 * Turns a balance, consolidated from a set file or handed over ready-made, into a printed list
 * with class totals and a general total, and passes the same lines as rows to a sink when one is
 * set. Create must come before Produce, which writes nothing once Failed is set. Each account's
 * amounts are scaled to exact integer units and the derived columns computed from them, with
 * floating point only for lines beyond the exact range. Body walks the accounts in key text order,
 * on one thread or with helper threads that compose analytic lines ahead, while the calling thread
 * alone decides the order of writing.
 */
#include "balance/balance_report.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>
#include <vector>

#include "balance/balance_disposal.h"
#include "balance/balance_loads.h"
#include "balance/class_lists.h"
#include "balance/consolidation_set.h"
#include "data/text_file.h"
#include "data/text_routines.h"
#include "data/working_period.h"
#include "platform/text/number_text.h"
#include "print/scaled_amount.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

namespace {

// Limit for a key with its leading blanks, one for each analytic level; longer keys are cut at the
// end, so deep analytics lose their last digits in the key column but not in the dotted key.
constexpr size_t kKeyMax = 20;
constexpr size_t kNameMax = 50;

// The largest number, 65535, takes five digits, so the buffer cannot overflow; 0 gives "0", so
// callers may read key[0] without a check.
std::string KeyDigits(uint16_t number) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return std::string(digits, end);
}

// The top-level accounts in the order of their key text; equal numbers keep their order.
std::vector<int> KeyTextOrder(const AccountCollection& balance) {
  // Each rank is computed once and kept beside the account's index, so the sort compares integers
  // and the balance itself is not reordered.
  std::vector<std::pair<uint32_t, int>> ranked;
  ranked.reserve(size_t(balance.Count()));
  for (int i = 0; i < balance.Count(); ++i) ranked.emplace_back(KeyTextRank(balance.Account(i)->Number), i);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  order.reserve(ranked.size());
  for (const auto& [rank, index] : ranked) order.push_back(index);
  return order;
}

// Accounts of these classes are composed with ComposeRow(2, 2) and their class total is taken from
// level 2; the other classes go through WriteRow and total at level 3. AccountLine and CloseClass
// must agree on this choice.
bool OwnClassTotal(char accountClass) { return accountClass == '8' || accountClass == '9'; }

std::string SignaturesFileName() { return DataDir.empty() ? "Semnat.dat" : DataDir + "\\Semnat.dat"; }

// `text` without the blanks around it; with `fills`, without rule characters either.
std::string Stripped(std::string_view text, bool fills) {
  const char* blanks = fills ? " \xC4\xCD" : " ";
  const size_t first = text.find_first_not_of(blanks);
  // Text made only of blanks ends here; substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace

// The digits, each + 1, in base 11 over five places, a missing place counting 0.
uint32_t KeyTextRank(uint16_t number) {
  const std::string digits = KeyDigits(number);
  uint32_t rank = 0;
  // Adding 1 to each digit keeps a missing place below a real 0, so 1 comes before 10. For example
  // 10 gives 2*14641 + 1*1331 = 30613, 101 gives 30855 and 2 gives 43923, the order of their
  // texts. The largest rank stays far below the limit of 32 bits.
  for (size_t i = 0; i < 5; ++i) rank = rank * 11 + (i < digits.size() ? uint32_t(digits[i] - '0' + 1) : 0);
  return rank;
}

std::string HeaderText(const ColumnRecord& column) {
  std::string header;
  for (const std::string& line : column.Header) {
    // The first character of each header line is dropped before stripping; min keeps substr valid
    // for an empty line. A line with nothing but rules and blanks then comes out empty and adds no
    // line break.
    const std::string text = Stripped(std::string_view(line).substr(std::min<size_t>(1, line.size())), true);
    if (text.empty()) continue;
    if (!header.empty()) header += '\n';
    header += text;
  }
  return header;
}

// Goes through exact units when the value fits them, so that it rounds ties the same way as the
// columns do.
text::Amount RoundedAmount(text::Amount value, int decimals) {
  if (const auto scaled = ScaleAmount(value, decimals, TieRule::kAwayFromZero)) {
    return ScaledToAmount(*scaled, decimals);
  }
  return text::RoundToDecimals(value, decimals);  // beyond the exact range
}

// Even places hold debits and odd ones credits; the first six are given, the rest derived. With
// 100, 0, 20, 50, 30, 10 the cumulative figures are 50 and 60, the totals 150 and 60, and the
// difference of 90 is split into the last two places according to `side`.
bool ComputeColumns(std::array<Scaled, 12>& amounts, uint16_t side) {
  const auto cumulativeDebit = AddScaled(amounts[2], amounts[4]);
  const auto cumulativeCredit = AddScaled(amounts[3], amounts[5]);
  const auto totalDebit = cumulativeDebit ? AddScaled(amounts[0], *cumulativeDebit) : std::nullopt;
  const auto totalCredit = cumulativeCredit ? AddScaled(amounts[1], *cumulativeCredit) : std::nullopt;
  const auto difference = totalDebit && totalCredit ? AddScaled(*totalDebit, -*totalCredit) : std::nullopt;
  // An overflow in any sum leaves the optionals after it empty, so this one test covers them all.
  // The derived places are zeroed, the six given ones stay, and false tells SetValuesOf to compute
  // the line in floating point.
  if (!difference) {
    std::fill(amounts.begin() + 6, amounts.end(), Scaled(0));
    return false;
  }
  amounts[6] = *cumulativeDebit;
  amounts[7] = *cumulativeCredit;
  amounts[8] = *totalDebit;
  amounts[9] = *totalCredit;
  const FinalBalance<Scaled> final = FinalBalanceOf(*difference, side);
  amounts[10] = final.debit;
  amounts[11] = final.credit;
  return true;
}

// The column map is made from the setup while it is still whole: the private constructor takes it
// by rvalue reference, so nothing is moved out before the base class is built, whichever argument
// is evaluated first.
BalanceReport::BalanceReport(ListSetup setup, std::optional<PrintBlock> printBlock, const std::string& fileName)
    : BalanceReport(MapColumns(setup), std::move(setup), std::move(printBlock), fileName) {}

// The order of these variables is the order of the column records: key, name, then the twelve
// amounts. The index i + 2 used for amount i in the column map rests on it.
BalanceReport::BalanceReport(ColumnMap columns, ListSetup&& setup, std::optional<PrintBlock>&& printBlock,
                             const std::string& fileName)
    : ListEngine(std::move(setup),
                 {&Key, &Name, &Amounts[0], &Amounts[1], &Amounts[2], &Amounts[3], &Amounts[4], &Amounts[5],
                  &Amounts[6], &Amounts[7], &Amounts[8], &Amounts[9], &Amounts[10], &Amounts[11]},
                 std::move(printBlock), "", fileName, false),
      columnMap_(std::move(columns)) {}

// Relates column records to printed positions, which count from 1; 0 marks a record that is not
// printed. With the second of three records hidden, the positions are 1, 0 and 2.
BalanceReport::ColumnMap BalanceReport::MapColumns(const ListSetup& setup) {
  ColumnMap map;
  size_t printed = 0;
  for (size_t record = 0; record < setup.Columns.size() && record < map.headers.size(); ++record) {
    const ColumnRecord& c = setup.Columns[record];
    map.headers[record] = HeaderText(c);
    map.shown[record] = c.IsPrinted();
    if (c.IsPrinted()) map.printed[record] = ++printed;
  }
  return map;
}

// The qualified call names the version that runs, since a destructor does not dispatch to a
// derived class. Done therefore runs here even when it was called before, and must bear a second
// call.
BalanceReport::~BalanceReport() { BalanceReport::Done(); }

void BalanceReport::Create(BalanceType type, const std::string& setDirectory, const std::string& setName) {
  type_ = type;
  // The directory and name are joined as they are, so the directory must come with its trailing
  // separator.
  const std::string setFile = setDirectory + setName + ".Brl";
  const SetFileRead setRead = ReadSetFile(setFile, SetReadForm::kBalance, CurrentFirmTable);
  // Leaves before the busy sign is shown; from there on every path reaches HideBusy.
  if (setRead.status == SetFileStatus::kMissing || setRead.status == SetFileStatus::kUnreadable) {
    Failed = true;
    return;
  }
  CurrentUserInterface().ShowBusy();
  firms_.clear();
  for (int firm = 1; firm <= CurrentFirmTable.FirmCount(); ++firm) firms_.push_back(CurrentFirmTable[firm].Path());
  // The sources must exist before the consolidation, which is given them to fill; without them a
  // null pointer is passed and no line is noted later.
  if (keepSources_) sources_ = std::make_shared<ConsolidationSources>(DecimalCount);
  outcome_ = RunConsolidation(CurrentFirmTable, setRead, setFile, sources_.get());
  if (!outcome_.Done()) {
    Failed = true;
    // Dropping the sources of a consolidation that did not finish keeps them from describing a
    // balance that is not there.
    sources_.reset();
  } else if (sources_) {
    sources_->SetLeftOut(outcome_.leftOut);
  }
  OpenAfterCreate();
  CurrentUserInterface().HideBusy();
}

// Takes ownership of a balance built elsewhere. The outcome is reset first so nothing remains from
// an earlier consolidation; a null balance sets Failed in OpenAfterCreate.
void BalanceReport::Create(BalanceType type, std::unique_ptr<AccountCollection> balance) {
  type_ = type;
  outcome_ = {};
  outcome_.balance = std::move(balance);
  OpenAfterCreate();
}

void BalanceReport::OpenAfterCreate() {
  if (Failed) return;
  if (!outcome_.balance) {
    Failed = true;
    return;
  }
  OpenProgress();
}

// Two steps for each top-level account, so 300 accounts give 600; analytics are not counted.
int32_t BalanceReport::ItemCount() { return outcome_.balance ? 2 * outcome_.balance->Count() : 0; }

void BalanceReport::Produce() {
  if (Failed) return;
  // Read once, ahead of the list: the heading handed to the sink needs these lines now, and the
  // text writes them only after the table.
  const auto signatureFile = ReadTextFile(SignaturesFileName());
  if (rowSink_) {
    // The sink gets the heading and the expected number of rows before its first row, which Body
    // may already hand over.
    rowSink_->Heading(MakeHeading(signatureFile.value_or(std::vector<std::string>{})));
    rowSink_->Expect(MostRows());
  }
  BeginList();
  Body();
  // The last class total left its " CLASA" text in Title, and WriteTotal appends Title to its
  // label.
  Title.clear();
  const int64_t before = LinesWritten();
  WriteTotal(ReportRowKind::kGeneralTotal, " TOTAL GENERAL", 4);
  NoteTotalLine(before, ReportRowKind::kGeneralTotal, 0);
  WriteLine(TableBottom());
  if (signatureFile) {
    for (const std::string& line : *signatureFile) WriteLine(line);
  }
}

// An upper bound, as accounts with zero amounts, refused rows and analytics that are not shown are
// counted too. With 200 accounts, 10 of them having 5 analytics each, it gives 200 + 50 + 10 =
// 260.
size_t BalanceReport::MostRows() const {
  const auto count = [this](const auto& self, const AccountCollection& accounts, int level) -> size_t {
    size_t rows = size_t(accounts.Count());
    // Only the analytic type goes below the first level of analytics, as the writing does; the
    // others stop after one level. The lambda receives itself as `self` because it cannot name
    // itself in its own body.
    if (type_ == BalanceType::kAnalytic || level == 0)
      for (const BalanceAccount& account : accounts.Accounts())
        if (account.HasAnalytics()) rows += self(self, *account.Analytics, level + 1);
    return rows;
  };
  constexpr size_t kTotals = 9 + 1;  // a class for each first digit, and the general total
  return (outcome_.balance ? count(count, *outcome_.balance, 0) : 0) + kTotals;
}

ReportHeading BalanceReport::MakeHeading(const std::vector<std::string>& signatureFile) const {
  ReportHeading heading;
  heading.title = ListTitle;
  heading.period = MonthName(CurrentMonth).substr(0, 3) + " " + ZeroPad(CurrentYear, 4);
  heading.firm = FirmIdentity.FirmName;
  heading.firms = firms_;
  heading.columnHeaders = columnMap_.headers;
  heading.columnShown = columnMap_.shown;
  heading.decimals = DecimalCount;
  heading.thousandsDelimiters = ThousandsDelimiters();
  // What the text writes under the table, in its order; empty lines are not written.
  for (const std::string& line : signatureFile) {
    if (!line.empty()) heading.signatures.push_back(line);
  }
  heading.filter = FilterText2;
  if (!Signatures.empty()) heading.signatures.push_back(Signatures);
  return heading;
}

std::string BalanceReport::ShownText(size_t index, const std::string& value) const {
  // The cut to the column's width comes before the stripping, so a blank left at the cut goes too:
  // "Furnizori diversi" in a column of 10 gives "Furnizori". A column that is not printed has no
  // width, and its value is taken whole.
  const size_t column = columnMap_.printed[index];
  const std::string_view shown =
      column == 0 ? std::string_view(value) : std::string_view(value).substr(0, size_t(ColumnWidth(column)));
  return Stripped(shown, false);
}

void BalanceReport::HandRow(ReportRowKind kind, int level, int64_t linesBefore) {
  // An unchanged line count means the line was not written, for example because the filter refused
  // it, and then the sink gets no row either.
  if (!rowSink_ || LinesWritten() == linesBefore) return;
  row_.kind = kind;
  row_.level = level;
  row_.key = ShownText(0, Key);
  row_.name = ShownText(1, Name);
  row_.dottedKey = dottedKey_;
  row_.wholeName = rowAccount_ ? rowAccount_->Name.value_or("") : std::string_view();
  for (size_t i = 0; i < Amounts.size(); ++i) {
    // The value as its cell shows it: the exact units, or for a line beyond the exact range
    // the 80-bit value as the engine rounded it (an analytic's as SetValues rounded it).
    const auto scaled = Amounts[i].units ? Amounts[i].units
                                         : ScaleAmount(Amounts[i].value, DecimalCount, TieRule::kAwayFromZero);
    // The message names the printed position, or for a hidden column its place among the records:
    // amount 0 is the third, after key and name. The unfinished row is not handed over.
    if (!scaled) return StopRows(columnMap_.printed[i + 2] != 0 ? columnMap_.printed[i + 2] : i + 3);
    row_.amounts[i] = *scaled;
  }
  row_.textLine = linesBefore;
  rowSink_->Row(row_);
}

void BalanceReport::WriteTotal(ReportRowKind kind, const std::string& label, int level) {
  std::array<Scaled, 12> totals{};
  for (size_t i = 0; i < totals.size(); ++i) {
    const size_t column = columnMap_.printed[i + 2];
    // Amounts whose column is not printed or is not of a total kind stay 0 in the row.
    if (column != 0 && (ColumnKind(column) == tkTotal || ColumnKind(column) == tkTotalMarked)) {
      totals[i] = ExactTotal(column, level);
    }
  }
  // For class 4 this gives "TOTAL  CLASA 4", with two blanks because Title begins with one;
  // stripping takes only the outer blanks.
  const std::string labelText = label + " " + Title;
  const std::string text = TotalLine(true, label, level);
  const int64_t before = LinesWritten();
  WriteLine(text);
  if (!rowSink_ || LinesWritten() == before) return;
  row_.kind = kind;
  row_.level = 0;
  row_.key.clear();
  row_.dottedKey.clear();
  row_.wholeName = Stripped(labelText, false);
  // The label as the first label column shows it.
  row_.name = row_.wholeName;
  // Without a label column the loop changes nothing and the row keeps the whole label as its name.
  for (size_t column = 1; column <= ColumnCount(); ++column) {
    if (ColumnKind(column) == tkTotalLabel) {
      row_.name = Stripped(std::string_view(labelText).substr(0, size_t(ColumnWidth(column))), false);
      break;
    }
  }
  row_.amounts = totals;
  row_.textLine = before;
  rowSink_->Row(row_);
}

// Ends the rows but not the text: with the sink cleared, HandRow, HandMadeRow and WriteTotal hand
// over nothing more, so the message comes once. With 2 decimals the limit it shows is 10^36.
void BalanceReport::StopRows(size_t column) {
  rowSink_ = nullptr;
  rowsComplete_ = false;
  MessageBox("Coloana " + std::to_string(column) + ": o valoare iese din domeniul exact\r" +
                 "(sub 10^" + std::to_string(38 - DecimalCount) + "): exportul balantei nu o poate cuprinde.",
             mfError | mfOKButton);
}

bool BalanceReport::SetValues(const std::string& key, const BalanceAccount& account, uint16_t side) {
  return SetValuesOf(*this, key, account, side, DecimalCount);
}

// Writes only into `values`, so threads may call it at the same time, each with values of its own.
// The result tells whether the account deserves a line: true when one of the six given amounts is
// not zero after rounding. An account holding just 0.004 at two decimals gets none.
bool BalanceReport::SetValuesOf(BalanceColumnValues& values, const std::string& key, const BalanceAccount& account,
                                uint16_t side, int decimals, bool figures) {
  values.Key.assign(key, 0, kKeyMax);
  values.Name.assign(account.Name.value_or("").substr(0, kNameMax));
  std::array<Scaled, 12> units{};
  bool exact = true;
  // Stops at the first amount that does not fit; the whole line is then computed again in floating
  // point, so a line never mixes the two forms.
  for (size_t i = 0; i < 6 && exact; ++i) {
    const auto scaled = ScaleAmount(account.Amounts[i], decimals, TieRule::kAwayFromZero);
    exact = scaled.has_value();
    units[i] = scaled.value_or(0);
  }
  if (exact && ComputeColumns(units, side)) {
    for (size_t i = 0; i < units.size(); ++i)
      values.Amounts[i] = {units[i], figures ? ScaledToAmount(units[i], decimals) : text::Amount(0)};
  } else {
    SetValuesBeyondExactRange(values, account, side, decimals);
  }
  // The other six columns are derived from these, so they need no test. Debits and credits that
  // cancel out still give a line, although its final balance is zero.
  return std::any_of(values.Amounts.begin(), values.Amounts.begin() + 6,
                     [](const ExactAmount& a) { return a.units ? *a.units != 0 : a.value != 0; });
}

void BalanceReport::SetValuesBeyondExactRange(BalanceColumnValues& values, const BalanceAccount& account,
                                              uint16_t side, int decimals) {
  std::array<text::Amount, 12> figures{};
  // The amounts are rounded before they are added, so the sums agree with the figures printed
  // beside them. No column of such a line gets exact units, not even one that would fit.
  for (size_t i = 0; i < 6; ++i) figures[i] = RoundedAmount(account.Amounts[i], decimals);
  figures[6] = figures[2] + figures[4];
  figures[7] = figures[3] + figures[5];
  figures[8] = figures[0] + figures[6];
  figures[9] = figures[1] + figures[7];
  const FinalBalance<text::Amount> final = FinalBalanceOf(figures[8] - figures[9], side);
  figures[10] = final.debit;
  figures[11] = final.credit;
  for (size_t i = 0; i < figures.size(); ++i) values.Amounts[i] = {std::nullopt, figures[i]};
}

// `before` is the line count taken just before the writing, and so the number of the line itself;
// an unchanged count means that there is no line to note.
void BalanceReport::NoteAccountLine(int64_t before, ReportRowKind kind, const BalanceAccount& account) {
  if (sources_ && LinesWritten() > before) sources_->AccountLine(before, kind, account);
}

void BalanceReport::NoteTotalLine(int64_t before, ReportRowKind kind, char accountClass) {
  if (sources_ && LinesWritten() > before) sources_->TotalLine(before, kind, accountClass);
}

// Reports two separate things: the result says whether the list goes on, `accepted` whether this
// row passed the filter. A refused row does not stop the list, but its analytics are not walked.
bool BalanceReport::AccountLine(bool ownClassTotal, bool& accepted) {
  accepted = RowAccepted();
  const int64_t before = LinesWritten();
  bool more = true;
  if (ownClassTotal) {
    if (accepted) WriteLine(ComposeRow(2, 2));
    more = !Failed;
  } else {
    more = WriteRow();
  }
  HandRow(ReportRowKind::kAccount, 0, before);
  return more;
}

bool BalanceReport::AccountStep(const BalanceAccount& account, const std::string& key, char& accountClass,
                                bool& walk) {
  // Key text order keeps accounts with the same first digit together, so a change of digit ends a
  // class for good. 0 means that no account has come yet; the last class is left to the caller to
  // close.
  if (key[0] != accountClass) {
    if (accountClass != 0) CloseClass(accountClass);
    accountClass = key[0];
  }
  // Stays true for an account whose amounts are all zero: it gets no line of its own, but its
  // analytics are still walked.
  bool accepted = true;
  dottedKey_ = key;
  rowAccount_ = &account;
  if (SetValues(key, account, account.Side)) {
    const int64_t before = LinesWritten();
    const bool goOn = AccountLine(OwnClassTotal(accountClass), accepted);
    NoteAccountLine(before, ReportRowKind::kAccount, account);
    if (!goOn) {  // stopped: no class total
      // Tells a list that was stopped from one that failed.
      abandoned_ = !Failed;
      return false;
    }
  } else {
    ProgressStep(1);
  }
  walk = accepted && AnalyticsShown(key) && account.HasAnalytics();
  return true;
}

bool BalanceReport::AnalyticsShown(const std::string& key) const {
  if (type_ == BalanceType::kAnalytic) return true;
  const int c = key[0] - '0';
  // The range test guards the index into the lists: a key beginning with 0 belongs to no list and
  // shows no analytics.
  return c >= 1 && c <= kAccountClasses && ClassAnalyticList[size_t(c - 1)].find(key) != std::string::npos;
}

void BalanceReport::Body() {
  // An empty balance writes no class total; the general total still follows in Produce.
  if (!outcome_.balance || outcome_.balance->Count() == 0) return;
  const AccountCollection& balance = *outcome_.balance;
  const std::vector<int> order = KeyTextOrder(balance);
  // False comes back before anything is written, so the loop below can start from the first
  // account.
  if (BodyOnThreads(balance, order)) return;
  char accountClass = 0;
  for (int index : order) {
    const BalanceAccount& account = *balance.Account(index);
    const std::string key = KeyDigits(account.Number);
    bool walk = false;
    if (!AccountStep(account, key, accountClass, walk)) return;
    if (walk) AnalyticLines(key, account, account.Side, 1);
    WriteLine(RowSeparator());
  }
  CloseClass(accountClass);
}

// The values of the lines one thread makes, and the list's variables bound to them.
// Each maker on cache lines of its own, its values too: the threads write them line after
// line, and a line shared by two makers would pass from core to core at every write.
class alignas(64) BalanceReport::LineMaker {
 public:
  // None when a printed column shows a variable other than the report's 14.
  static std::optional<LineMaker> For(BalanceReport& report) {
    LineMaker maker;
    BalanceColumnValues& own = report;
    for (size_t column = 1; column <= report.ColumnCount(); ++column) {
      const ListValue& shown = report.ColumnVariable(column);
      std::optional<ListValue> bound;
      // A variable is recognised by its address in the report and replaced by the same member of
      // the maker's own values. A thread can then fill its line without touching the report's
      // variables.
      if (shown == ListValue(&own.Key)) bound = &maker.values_->Key;
      if (shown == ListValue(&own.Name)) bound = &maker.values_->Name;
      for (size_t i = 0; i < own.Amounts.size(); ++i)
        if (shown == ListValue(&own.Amounts[i])) bound = &maker.values_->Amounts[i];
      if (!bound) return std::nullopt;
      maker.variables_.push_back(*bound);
    }
    return maker;
  }

  BalanceColumnValues& Values() { return *values_; }
  const std::vector<ListValue>& Variables() const { return variables_; }
  std::string& Line() { return line_; }

 private:
  struct alignas(64) OwnValues : BalanceColumnValues {};
  // Room for a line well beyond its end, so that no other maker's memory shares its lines.
  LineMaker() : values_(std::make_unique<OwnValues>()) { line_.reserve(1024); }
  std::unique_ptr<OwnValues> values_;  // where the variables point, kept in place
  std::vector<ListValue> variables_;
  std::string line_;
};

// The analytic lines of the top-level accounts in `order`, made ahead of their writing on a
// thread for each maker, every account by whichever thread is free, into a ring of slots that
// the writing gives back as it goes: the same memory serves account after account.
class BalanceReport::LinesAhead {
 public:
  LinesAhead(const BalanceReport& report, const AccountCollection& balance, const std::vector<int>& order,
             std::vector<LineMaker>& makers, bool withRows)
      : report_(report), balance_(balance), order_(order), withRows_(withRows),
        slots_(std::min(kSlots, order.size())) {
    // The threads start in the body, when every member is ready. Each keeps a reference to its
    // maker, so the vector must not grow or go away while they run.
    for (LineMaker& maker : makers)
      threads_.emplace_back([this, &maker](std::stop_token stop) { Make(stop, maker); });
  }
  ~LinesAhead() {
    // The stop is requested before the release: a thread that wakes must find it and leave, not
    // refill a slot. Half of SIZE_MAX lets every index pass and does not overflow when the number
    // of slots is added.
    for (std::jthread& thread : threads_) thread.request_stop();
    Release(SIZE_MAX / 2);  // wakes the threads waiting for a slot
    threads_.clear();
  }
  LinesAhead(const LinesAhead&) = delete;
  LinesAhead& operator=(const LinesAhead&) = delete;

  // The lines of the account at `index` in the order, once they are made; the rows may be
  // taken from them.
  MadeLines& Take(size_t index) {
    // With 512 slots, account 600 uses slot 88, which first served account 88. Its mark is 89 from
    // that earlier turn and becomes 601 when the new lines are ready, so waiting for exactly index
    // + 1 tells the two apart.
    Slot& slot = slots_[index % slots_.size()];
    for (size_t made = slot.made.load(std::memory_order_acquire); made != index + 1;
         made = slot.made.load(std::memory_order_acquire))
      slot.made.wait(made, std::memory_order_acquire);
    return slot.lines;
  }
  // The accounts before `count` are written, and their lines no longer needed.
  void Release(size_t count) {
    released_.store(count, std::memory_order_release);
    released_.notify_all();
  }
  // How many accounts may be taken before the first of them is released.
  size_t Slots() const { return slots_.size(); }

 private:
  static constexpr size_t kSlots = 512;
  struct alignas(64) Slot {
    std::atomic<size_t> made{0};  // 1 + the index of the account whose lines it holds
    MadeLines lines;
  };

  void Make(std::stop_token stop, LineMaker& maker) {
    while (true) {
      // Relaxed order is enough, because the counter only has to give each index to one thread;
      // the lines themselves are published through `made`.
      const size_t index = next_.fetch_add(1, std::memory_order_relaxed);
      if (index >= order_.size()) return;
      // Waits until the account that last used the slot is released. With 512 slots and 128
      // accounts released, index 639 may go ahead into the slot of account 127, while 640 must
      // wait.
      for (size_t released = released_.load(std::memory_order_acquire); index >= released + slots_.size();
           released = released_.load(std::memory_order_acquire))
        released_.wait(released, std::memory_order_acquire);
      if (stop.stop_requested()) return;
      Slot& slot = slots_[index % slots_.size()];
      MadeLines& into = slot.lines;
      into.text.clear();
      into.ends.clear();
      into.nodes.clear();
      into.rows.clear();
      const BalanceAccount& account = *balance_.Account(order_[index]);
      const std::string key = KeyDigits(account.Number);
      // The filter's verdict is not known here, so lines may be made that the writing then leaves
      // out. An account without shown analytics still marks its slot as made, since Take waits for
      // every account.
      if (report_.AnalyticsShown(key) && account.HasAnalytics())
        report_.MakeAnalyticLines(key, key, account, account.Side, 1, withRows_, maker, into);
      slot.made.store(index + 1, std::memory_order_release);
      slot.made.notify_all();
    }
  }

  const BalanceReport& report_;
  const AccountCollection& balance_;
  const std::vector<int>& order_;
  const bool withRows_;
  std::vector<Slot> slots_;
  // The two counters sit on separate cache lines, as one changes with each account taken and the
  // other only when slots are given back.
  alignas(64) std::atomic<size_t> next_{0};
  alignas(64) std::atomic<size_t> released_{0};
  std::vector<std::jthread> threads_;  // last: they stop before the rest goes
};

bool BalanceReport::BodyOnThreads(const AccountCollection& balance, const std::vector<int>& order) {
  // Too few accounts for two threads means that the plain loop in Body does the work.
  const int threads = std::min<int>(UsableThreads(ConsolidationJobs), int(order.size() / kAccountsAThread));
  if (threads < 2) return false;
  // Read once here: the writing may stop the rows while the threads make lines.
  const bool withRows = rowSink_ != nullptr;
  std::vector<LineMaker> makers;
  for (int t = 0; t < threads; ++t) {
    auto maker = LineMaker::For(*this);
    if (!maker) return false;
    makers.push_back(std::move(*maker));
  }
  // The lines go to the file as the threads made them, and their rows to the sink, on
  // threads of their own.
  WriteBehind();
  ReportRowSink* const sink = rowSink_;
  std::optional<RowsBehind> rowsBehind;
  // Rows of accounts and totals now pass through the same queue as the made rows, so the sink
  // receives them all in the order of the text.
  if (withRows) rowSink_ = &rowsBehind.emplace(*sink);
  // Declared after the makers and the row queue, so it is destroyed first and its threads end
  // while what they use still exists.
  LinesAhead ahead(*this, balance, order, makers, withRows);
  // Every line and row handed so far is taken: what the made lines hold is no longer needed.
  const auto allTaken = [&] {
    WaitWholeLines();
    if (rowsBehind) rowsBehind->WaitHanded();
  };
  const auto finish = [&] {
    allTaken();
    // The queue is local to this function, so the member must point to the caller's sink again
    // before every return that follows.
    if (rowSink_) rowSink_ = sink;  // none when the rows stopped
  };
  // A quarter of the slots at a time is given back, once the writing took its lines.
  const size_t releaseEvery = std::max<size_t>(ahead.Slots() / 4, 1);
  std::vector<int64_t> textLines;  // where each of an account's made lines fell
  char accountClass = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const BalanceAccount& account = *balance.Account(order[i]);
    const std::string key = KeyDigits(account.Number);
    bool walk = false;
    if (!AccountStep(account, key, accountClass, walk)) {
      finish();
      return true;
    }
    // Taken even when the lines are not wanted: the wait ensures that the thread has finished with
    // the slot before a later Release lets another one refill it.
    MadeLines& lines = ahead.Take(i);
    if (walk && !withRows && !sources_) {
      WriteWholeLines(lines.text, lines.ends);
    } else if (walk) {
      textLines.resize(lines.ends.size());
      WriteWholeLines(lines.text, lines.ends, textLines);
      for (size_t line = 0; line < lines.ends.size(); ++line) {
        const int64_t textLine = textLines[line];
        // A negative number means that the line has no place in the text, so it gets neither a row
        // nor a source.
        if (textLine < 0) continue;
        if (withRows) HandMadeRow(lines.rows[line], textLine, *rowsBehind);
        if (sources_) sources_->NodeLine(textLine, ReportRowKind::kAnalytic, lines.nodes[line]);
      }
    }
    WriteLine(RowSeparator());
    if ((i + 1) % releaseEvery == 0) {
      // The writing and the sink may still be reading the made lines and rows, so both must finish
      // before the slots are refilled.
      allTaken();
      ahead.Release(i + 1);
    }
  }
  CloseClass(accountClass);
  finish();
  return true;
}

void BalanceReport::MakeAnalyticLines(const std::string& prefix, const std::string& dottedPrefix,
                                      const BalanceAccount& parent, uint16_t side, int level, bool withRows,
                                      LineMaker& maker, MadeLines& made) const {
  // Each level of the recursion has its own strings, because the next level reads them as its
  // prefixes. Under account 401, analytic 5 gives " 4015" and its analytic 2 gives "  40152", with
  // the dotted keys 401.5 and 401.5.2.
  std::string key, dotted;
  for (const BalanceAccount& b : parent.Analytics->Accounts()) {
    key.assign(" ").append(prefix).append(KeyDigits(b.Number));
    if (key.size() > kKeyMax) key.resize(kKeyMax);
    dotted.assign(dottedPrefix).append(".").append(KeyDigits(b.Number));
    // `side` is that of the top-level account at every depth; an analytic's own Side is not used.
    if (SetValuesOf(maker.Values(), key, b, side, DecimalCount, false)) {
      ComposeAnalyticLine(maker.Line(), maker.Variables());
      made.text.append(LeftMargin()).append(maker.Line()).append("\r\n");
      // Each end is the offset just past the line break, counted from the start of the account's
      // text. Nodes and rows, where kept, are added under the same condition, so one index serves
      // all three.
      made.ends.push_back(made.text.size());
      if (sources_) made.nodes.push_back(sources_->NodeOf(b));
      if (withRows) made.rows.push_back(RowOf(maker.Values(), dotted, b, level));
    }
    if (type_ == BalanceType::kAnalytic && b.HasAnalytics())
      MakeAnalyticLines(key, dotted, b, side, level + 1, withRows, maker, made);
  }
}

// Does for a maker's values what HandRow does for the report's, but only records the column that
// does not fit: the message and the stopping are left to HandMadeRow on the writing thread, where
// they come in list order.
BalanceReport::MadeRow BalanceReport::RowOf(const BalanceColumnValues& values, const std::string& dottedKey,
                                            const BalanceAccount& account, int level) const {
  MadeRow made;
  ReportRow& row = made.row;
  row.kind = ReportRowKind::kAnalytic;
  row.level = level;
  row.key = ShownText(0, values.Key);
  row.name = ShownText(1, values.Name);
  row.dottedKey = dottedKey;
  row.wholeName = account.Name.value_or("");
  for (size_t i = 0; i < values.Amounts.size(); ++i) {
    const auto scaled = values.Amounts[i].units
                            ? values.Amounts[i].units
                            : ScaleAmount(values.Amounts[i].value, DecimalCount, TieRule::kAwayFromZero);
    if (!scaled) {
      made.stopColumn = columnMap_.printed[i + 2] != 0 ? columnMap_.printed[i + 2] : i + 3;
      break;
    }
    row.amounts[i] = *scaled;
  }
  return made;
}

void BalanceReport::HandMadeRow(MadeRow& made, int64_t textLine, RowsBehind& rows) {
  if (!rowSink_) return;  // the rows stopped
  if (made.stopColumn != 0) return StopRows(made.stopColumn);
  rows.Lend(made.row, textLine);
}

void BalanceReport::CloseClass(char accountClass) {
  WriteLine(RowSeparator());
  // Set before WriteTotal, which adds Title to the label.
  Title = std::string(" CLASA ") + accountClass;
  const int64_t before = LinesWritten();
  WriteTotal(ReportRowKind::kClassTotal, "TOTAL", OwnClassTotal(accountClass) ? 2 : 3);
  NoteTotalLine(before, ReportRowKind::kClassTotal, accountClass);
  WriteLine(TotalRule());
}

void BalanceReport::AnalyticLines(const std::string& prefix, const BalanceAccount& parent, uint16_t side,
                                  int level) {
  std::string key;
  // The dotted key is one member shared by all levels, so each sibling first cuts it back to the
  // parent's length, which also removes what a deeper level appended.
  const size_t parentKeySize = dottedKey_.size();
  for (const BalanceAccount& b : parent.Analytics->Accounts()) {
    key.assign(" ").append(prefix).append(KeyDigits(b.Number));
    if (key.size() > kKeyMax) key.resize(kKeyMax);
    dottedKey_.resize(parentKeySize);
    dottedKey_.append(".").append(KeyDigits(b.Number));
    rowAccount_ = &b;
    if (SetValues(key, b, side)) {
      const int64_t before = LinesWritten();
      WriteAnalyticLine();
      HandRow(ReportRowKind::kAnalytic, level, before);
      NoteAccountLine(before, ReportRowKind::kAnalytic, b);
    }
    if (type_ == BalanceType::kAnalytic && b.HasAnalytics()) AnalyticLines(key, b, side, level + 1);
  }
}

// "│", then each column's text right-aligned to its width followed by "║" for a marked column
// and "│" for the others. The engine's row text has those cells; only its double rule may be
// another character (from the frames file), so its separators are set here.
void BalanceReport::ComposeAnalyticLine(std::string& line, const std::vector<ListValue>& variables) const {
  RowTextOf(line, variables);
  size_t at = 0;
  for (size_t column = 1; column <= ColumnCount(); ++column) at += size_t(ColumnWidth(column)) + 1;
  // With columns of 10 and 20 the separators fall at 11 and 32 and the line has 33 characters. Any
  // other length means that the fixed positions do not hold, and setting separators there would
  // overwrite cell text.
  if (line.size() != at + 1) {  // a cell wider than its column: built cell by cell
    line = "\xB3";
    for (size_t column = 1; column <= ColumnCount(); ++column) {
      line += PadLeft(ColumnTextOf(column, variables[column - 1]), ' ', size_t(ColumnWidth(column)));
      line += ColumnKind(column) >= 3 ? '\xBA' : '\xB3';
    }
  } else {
    at = 0;
    for (size_t column = 1; column <= ColumnCount(); ++column) {
      at += size_t(ColumnWidth(column)) + 1;
      line[at] = ColumnKind(column) >= 3 ? '\xBA' : '\xB3';
    }
  }
}

void BalanceReport::WriteAnalyticLine() {
  // The variables are gathered at the first analytic line and reused, and gathered again only if
  // the number of columns differs.
  if (ownVariables_.size() != ColumnCount()) {
    ownVariables_.clear();
    for (size_t column = 1; column <= ColumnCount(); ++column) ownVariables_.push_back(ColumnVariable(column));
  }
  ComposeAnalyticLine(line_, ownVariables_);
  WriteLine(line_);
}

void BalanceReport::Done() {
  // The sources are shared and may outlive the report, so they are told before the balance is
  // given up for disposal.
  if (sources_) sources_->ForgetSum();
  DisposeOfBalance(std::move(outcome_.balance));
  ListEngine::Done();
}

}  // namespace brolaj

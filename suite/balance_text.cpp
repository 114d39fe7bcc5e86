/*
 * Turns balance text into a tree of account collections and back. Parsing hands each non-empty
 * line to a builder, which checks the key, finds the parent already in the tree and inserts one
 * account; the first bad line ends the parse and drops the tree. Printing walks such a tree
 * recursively and joins the account numbers into dotted keys. Both directions share the layout of
 * ten tab-separated fields, so a change of the fields has to be made in both.
 */
#include "suite/balance_text.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/text/number_text.h"
#include "platform/text/short_str.h"

namespace brolaj::suite {
namespace {

constexpr int kFieldCount = 10;  // key, name, Side, Kind, six amounts
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Gives at least one piece: an empty string yields one empty piece, and a separator at the end
// yields an empty last piece, so an empty field still counts. The pieces are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t stop = s.find(separator);
    pieces.push_back(s.substr(0, stop));
    if (stop == std::string_view::npos) return pieces;
    s.remove_prefix(stop + 1);
  }
}

// A whole decimal number 0 to 65535: digits only, no sign, no blanks.
std::optional<uint16_t> ParseWord(std::string_view s) {
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test rejects "12x". The 32-bit value lets 70000 parse and then fail the range test,
  // while a number too big for 32 bits fails through `ec`. Leading zeros pass here ("007" gives
  // 7), so keys need their own test for them.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value > 65535) return std::nullopt;
  return uint16_t(value);
}

// The name's code page 437 bytes (none for an empty name), or the reason it has none.
std::optional<std::string> ConvertName(std::string_view utf8, AccountName& name) {
  std::string cp437;
  // The loop has no step of its own: DecodeUtf8 moves `pos` past the character it read.
  for (size_t pos = 0; pos < utf8.size();) {
    const auto ch = text::DecodeUtf8(utf8, pos);
    if (!ch) return "the name is not valid UTF-8";
    const auto code = text::UnicodeToCp437(*ch);
    if (!code) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", unsigned(*ch));
      std::string glyph;
      text::AppendUtf8(glyph, *ch);
      return "the name holds " + std::string(hex) + " " + Quoted(glyph) + ", which code page 437 lacks";
    }
    cp437 += char(*code);
  }
  // Measured after the conversion, because the UTF-8 length says little: 255 letters "é" are 510
  // bytes in UTF-8 but 255 in code page 437, and fit.
  if (cp437.size() > text::kShortStrMax)
    return "the name takes " + std::to_string(cp437.size()) + " bytes in code page 437, more than 255";
  name = cp437;  // empty: no name
  return std::nullopt;
}

// Builds the balance line by line; every account of a key is known by its key text, which
// is canonical (no leading zeros), so a parent and a repeated key are found by lookup.
class BalanceBuilder {
 public:
  // Adds the account of one line; the result is what is wrong with the line, if anything.
  std::optional<std::string> Add(std::string_view line, int lineNumber);
  // Gives the tree away, so Add must not be called afterwards.
  std::unique_ptr<AccountCollection> Take() { return std::move(root_); }

 private:
  // The account of a known key, level by level: an insert moves the accounts of its level.
  BalanceAccount* Locate(const std::vector<std::string_view>& pieces);

  std::unique_ptr<AccountCollection> root_ = NewAccountCollection();
  std::unordered_map<std::string, int> lines_;  // the line of every key given so far
};

BalanceAccount* BalanceBuilder::Locate(const std::vector<std::string_view>& pieces) {
  AccountCollection* collection = root_.get();
  BalanceAccount* account = nullptr;
  // Every account on the path must exist already, since the outcome of Search is not tested. The
  // last account may have no analytics yet; `collection` is then null, but the loop ends before
  // using it.
  for (std::string_view piece : pieces) {
    int index = 0;
    collection->Search(*ParseWord(piece), index);
    account = collection->Account(index);
    collection = account->Analytics.get();
  }
  return account;
}

std::optional<std::string> BalanceBuilder::Add(std::string_view line, int lineNumber) {
  const auto fields = Split(line, '\t');
  if (fields.size() != kFieldCount)
    return "expected " + std::to_string(kFieldCount) + " fields separated by tabs, found " +
           std::to_string(fields.size());

  const std::string_view key = fields[0];
  const auto pieces = Split(key, '.');
  if (pieces.size() > size_t(kMaxKeyLevels))
    return "the key " + Quoted(key) + " has more than " + std::to_string(kMaxKeyLevels) + " levels";
  for (std::string_view piece : pieces) {
    if (piece.empty()) return "the key " + Quoted(key) + " has an empty account number";
    if (!ParseWord(piece))
      return "the key " + Quoted(key) + ": " + Quoted(piece) + " is not an account number 0 to 65535";
    if (piece.size() > 1 && piece[0] == '0')
      return "the key " + Quoted(key) + ": the account number " + Quoted(piece) + " has a leading zero";
  }
  if (const auto same = lines_.find(std::string(key)); same != lines_.end())
    return "the account " + std::string(key) + " is given twice (first on line " + std::to_string(same->second) + ")";

  BalanceAccount* owner = nullptr;
  std::string_view parentKey;
  // For "401.12.3" the parent key is "401.12", and Locate gets the pieces 401 and 12. `lines_`
  // holds only keys whose accounts were accepted, so finding the parent there means its whole path
  // is in the tree.
  if (pieces.size() > 1) {
    parentKey = key.substr(0, key.rfind('.'));
    if (!lines_.contains(std::string(parentKey)))
      return "the account " + std::string(key) + " comes before its parent " + std::string(parentKey);
    owner = Locate({pieces.begin(), pieces.end() - 1});
  }

  // The account stays outside the tree until all its fields are read, so a line with a bad field
  // changes nothing in the tree.
  auto account = std::make_unique<BalanceAccount>();
  account->Number = *ParseWord(pieces.back());
  if (auto error = ConvertName(fields[1], account->Name)) return error;
  const auto side = ParseWord(fields[2]);
  if (!side) return "Side " + Quoted(fields[2]) + " is not a whole number 0 to 65535";
  const auto kind = ParseWord(fields[3]);
  if (!kind) return "Kind " + Quoted(fields[3]) + " is not a whole number 0 to 65535";
  account->Side = *side;
  account->Kind = *kind;
  // Amount 1 comes from fields[4] and amount 6 from fields[9]; the field count checked at the top
  // keeps the index in range.
  for (size_t i = 0; i < account->Amounts.size(); ++i) {
    const std::string_view field = fields[4 + i];
    const auto amount = text::ParseAmount(field);
    if (!amount)
      return "amount " + std::to_string(i + 1) + " " + Quoted(field) + " is not a finite decimal number";
    account->Amounts[i] = *amount;
  }

  // Made with the first analytic, so an account without analytics keeps a null collection. Kind
  // plays no part in this.
  if (owner && !owner->Analytics) owner->Analytics = NewAccountCollection();
  AccountCollection* collection = owner ? owner->Analytics.get() : root_.get();
  // Tested before the insert: account 32767 of a level is still taken, the next one is refused.
  if (collection->Count() >= kMaxAccountsPerLevel)
    return "more than " + std::to_string(kMaxAccountsPerLevel) + " accounts " +
           (parentKey.empty() ? std::string("at the top level") : "under " + std::string(parentKey));
  lines_.emplace(std::string(key), lineNumber);
  collection->Insert(std::move(account));
  return std::nullopt;
}

// `prefix` is empty at the top and ends in a dot below it: account 401 passes "401." down, so its
// analytic 12 prints as "401.12". The parent's line goes out before the recursion, which is the
// order the parser demands.
void PrintLevel(const AccountCollection& collection, const std::string& prefix, std::string& out) {
  for (int i = 0; i < collection.Count(); ++i) {
    const BalanceAccount* account = collection.Account(i);
    const std::string key = prefix + std::to_string(account->Number);
    out += key;
    out += '\t';
    if (account->Name) out += text::Cp437ToUtf8(*account->Name);
    out += '\t' + std::to_string(account->Side) + '\t' + std::to_string(account->Kind);
    for (const text::Amount amount : account->Amounts) out += '\t' + text::ShortestText(amount);
    out += '\n';
    if (account->Analytics) PrintLevel(*account->Analytics, key + ".", out);
  }
}

}  // namespace

ParsedBalance ParseBalanceText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  BalanceBuilder builder;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before empty lines are skipped, so a reported number matches the line in the text.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    if (auto error = builder.Add(line, lineNumber)) return {nullptr, lineNumber, std::move(*error)};
  }
  // A text without accounts gives an empty collection, not null; null stands for a malformed line.
  return {builder.Take(), 0, {}};
}

std::string PrintBalanceText(const AccountCollection& balance) {
  std::string out;
  PrintLevel(balance, "", out);
  return out;
}

}  // namespace brolaj::suite

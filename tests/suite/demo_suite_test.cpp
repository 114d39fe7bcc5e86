/*
 * Builds the demo suite in a temporary directory and reads its files back to check periods, firm
 * paths, balances and firm names. Each test calls BuildDemoSuite, whose optional result holds a
 * message on failure, so an empty result means success. Firm paths come from GRUP.BRL through
 * ReadSet, where entry 0 is the title and the firms follow. Load turns a firm's balance file into
 * a tree of accounts, which Walk, Keys and ExpectAnalyticsAddUp then inspect; it needs the balance
 * types that the fixture registers in its constructor.
 */
#include "suite/demo_suite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "data/password_file.h"
#include "platform/streams/stream.h"
#include "platform/text/number_text.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "support/temp_dir.h"
#include "tools/firm_data.h"
#include "tools/tool_stream_types.h"

namespace {

namespace fs = std::filesystem;
using brolaj::AccountCollection;
using brolaj::BalanceAccount;
using testing_support::ReadFile;
using testing_support::TempDir;

// One length byte, room for 75 characters and a two-byte number: 1 + 75 + 2 = 78.
constexpr size_t kFirmEntrySize = 78;

struct SetEntry {
  std::string path;
  unsigned intruders;
};

// Cuts the file into whole entries. A size that is no multiple of 78 fails the test, but the whole
// entries before the remainder are still returned.
std::vector<SetEntry> ReadSet(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes.size() % kFirmEntrySize, 0u);
  std::vector<SetEntry> entries;
  for (size_t at = 0; at + kFirmEntrySize <= bytes.size(); at += kFirmEntrySize) {
    // The cast matters where char is signed: a length byte above 127 would otherwise turn
    // negative.
    const auto length = uint8_t(bytes[at]);
    EXPECT_LE(length, 75);
    // The number is stored low byte first, so the bytes 01 00 at offsets 76 and 77 give 1.
    // Whatever fills the path field past its length is ignored.
    entries.push_back({bytes.substr(at + 1, length), unsigned(uint8_t(bytes[at + 76]) | uint8_t(bytes[at + 77]) << 8)});
  }
  return entries;
}

// A firm path of the set, as DOS names it relative to the data directory.
fs::path Resolve(const fs::path& dataDir, std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return dataDir / path;
}

// The firm directories that the demo's set names.
std::vector<fs::path> Firms(const fs::path& root) {
  std::vector<fs::path> firms;
  const auto set = ReadSet(root / "F0" / "GRUP.BRL");
  for (size_t k = 1; k < set.size(); ++k) firms.push_back(Resolve(root / "F0", set[k].path));
  return firms;
}

// Amounts are compared as text with two decimals, so a difference far below a cent, left by
// summing, does not fail a test, and a failure prints readable figures.
std::string Cents(text::Amount a) { return text::FormatFixed(a, 2); }

// Checks that an account with analytics has Kind 1 and that each of its six amounts is the sum of
// the same amount in its direct analytics. It then descends with a longer key, such as "401." for
// the children of 401, so a failure names the full account. Accounts without analytics have
// nothing to add up and are skipped.
void ExpectAnalyticsAddUp(const AccountCollection& level, const std::string& prefix) {
  for (int i = 0; i < level.Count(); ++i) {
    const BalanceAccount* account = level.Account(i);
    const std::string key = prefix + std::to_string(account->Number);
    if (!account->Analytics) continue;
    EXPECT_EQ(account->Kind, 1) << key;
    for (size_t column = 0; column < 6; ++column) {
      text::Amount sum = 0;
      for (int j = 0; j < account->Analytics->Count(); ++j) sum += account->Analytics->Account(j)->Amounts[column];
      EXPECT_EQ(Cents(sum), Cents(account->Amounts[column])) << key << " amount " << column + 1;
    }
    ExpectAnalyticsAddUp(*account->Analytics, key + ".");
  }
}

// Visits a parent before its analytics, in stored order; the top level has depth 1.
void Walk(const AccountCollection& level, const std::function<void(const BalanceAccount&, int depth)>& visit,
          int depth = 1) {
  for (int i = 0; i < level.Count(); ++i) {
    visit(*level.Account(i), depth);
    if (level.Account(i)->Analytics) Walk(*level.Account(i)->Analytics, visit, depth + 1);
  }
}

// The first field of every line of the dump: the chart of accounts.
std::vector<std::string> Keys(const AccountCollection& balance) {
  std::istringstream dump(brolaj::suite::PrintBalanceText(balance));
  std::vector<std::string> keys;
  // Cuts each line at its first tab; a line without one would be kept whole.
  for (std::string line; std::getline(dump, line);) keys.push_back(line.substr(0, line.find('\t')));
  return keys;
}

class DemoSuiteTest : public ::testing::Test {
 protected:
  DemoSuiteTest() { brolaj::RegisterBalanceTypes(registry); }

  // Returns null when the file cannot be read, after recording the reader's error, so callers must
  // assert the result before using it. Bytes left over after the balance also fail the test.
  std::unique_ptr<AccountCollection> Load(const fs::path& file) {
    auto read = brolaj::suite::ReadBalanceFile(file, registry);
    EXPECT_TRUE(read.balance) << read.error;
    EXPECT_EQ(read.trailingBytes, 0u);
    return std::move(read.balance);
  }

  streams::TypeRegistry registry;
  TempDir dir;
  // Initialized from dir, so it must stay declared after it. The directory does not exist yet; the
  // build creates it.
  const fs::path root = dir / "demo";
};

// The month in one byte, then the year low byte first: 0xEA + 7 * 256 = 234 + 1792 = 2026.
const std::string kMarch2026 = "\x03\xEA\x07";

TEST_F(DemoSuiteTest, DataDirectoryHoldsTheWorkingPeriodAndASetOfRelativeFirmPaths) {
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 3, 2026, registry));
  EXPECT_EQ(ReadFile(root / "F0" / "Luna&an.Dat"), kMarch2026);
  EXPECT_EQ(ReadFile(root / "F0" / "FIRST.Dat"), "\x01\xEA\x07");
  EXPECT_EQ(ReadFile(root / "F0" / "Blocaj.Dat"), "\x01");
  // Built by count because the literal "\0" would convert to an empty string, not to one zero
  // byte.
  EXPECT_EQ(ReadFile(root / "F0" / "Modificat.dat"), std::string(1, '\0'));
  EXPECT_EQ(brolaj::UnscramblePassword(ReadFile(root / "Driver.dat")), "demo65") << "the README's password";

  const auto set = ReadSet(root / "F0" / "GRUP.BRL");
  ASSERT_GE(set.size(), 4u);  // the title and three firms or more
  ASSERT_LE(set.size(), 11u);
  EXPECT_FALSE(set[0].path.empty());
  for (size_t k = 1; k < set.size(); ++k) {
    EXPECT_EQ(set[k].path.substr(0, 3), "..\\") << set[k].path;
    EXPECT_LE(set[k].intruders, 1u);
  }

  // The set keeps working when the whole demo moves.
  const fs::path moved = dir / "elsewhere";
  // The entries read before the move are resolved against the new place, which works only if no
  // path holds the old root.
  fs::rename(root, moved);
  for (size_t k = 1; k < set.size(); ++k) {
    const fs::path firm = Resolve(moved / "F0", set[k].path);
    EXPECT_TRUE(fs::is_regular_file(firm / "CSimplu.dat")) << firm;
    EXPECT_TRUE(fs::is_regular_file(firm / "CIntrusi.dat")) << firm;
  }
}

TEST_F(DemoSuiteTest, FirmsAreReadyForConsolidationWithOneBalancedChart) {
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 3, 2026, registry));
  const auto set = ReadSet(root / "F0" / "GRUP.BRL");
  std::vector<std::string> firstKeys;
  std::set<std::string> plainDumps;
  for (size_t k = 1; k < set.size(); ++k) {
    const fs::path firm = Resolve(root / "F0", set[k].path);
    SCOPED_TRACE(firm.string());
    EXPECT_EQ(ReadFile(firm / "Luna&an.Dat"), kMarch2026);
    EXPECT_EQ(ReadFile(firm / "Modificat.dat"), std::string(1, '\0'));
    EXPECT_FALSE(fs::exists(firm / "error.!!!"));

    const auto plain = Load(firm / "CSimplu.dat");
    const auto intruders = Load(firm / "CIntrusi.dat");
    ASSERT_TRUE(plain && intruders);
    // The first firm's chart becomes the reference for both balances of each firm.
    if (firstKeys.empty()) firstKeys = Keys(*plain);
    plainDumps.insert(brolaj::suite::PrintBalanceText(*plain));

    for (const AccountCollection* balance : {plain.get(), intruders.get()}) {
      EXPECT_EQ(Keys(*balance), firstKeys);  // the same chart, so the same leaf count
      EXPECT_GT(brolaj::LeafCount(*balance), 40u);
      text::Amount debit = 0, credit = 0;
      for (int i = 0; i < balance->Count(); ++i) {
        const auto& a = balance->Account(i)->Amounts;
        // Even positions are debits and odd ones credits. Only top-level accounts are added, since
        // their amounts already include their analytics and descending would count those twice.
        debit += a[0] + a[2] + a[4];
        credit += a[1] + a[3] + a[5];
      }
      EXPECT_EQ(Cents(debit), Cents(credit));
      // Without this a balance of nothing but zeros would pass the equality above.
      EXPECT_NE(Cents(debit), "0.00");
      ExpectAnalyticsAddUp(*balance, "");
      Walk(*balance, [](const BalanceAccount& account, int) {
        // An amount that rounding to cents changes would be one that no two-decimal text could
        // show exactly.
        for (text::Amount a : account.Amounts) EXPECT_EQ(text::RoundToDecimals(a, 2), a) << account.Number;
      });
    }

    // The intruder documents change a few accounts and leave the rest alone.
    int changed = 0;
    // Each comparison adds 0 or 1. Accounts are paired by position, which relies on both balances
    // having the same chart. The limit below uses whole division: of 50 top-level accounts at most
    // 12 may differ.
    for (int i = 0; i < plain->Count(); ++i) changed += plain->Account(i)->Amounts != intruders->Account(i)->Amounts;
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, plain->Count() / 4);
  }
  // The set drops equal dumps, so two firms with the same amounts would leave it one short; the
  // title entry is the 1 subtracted.
  EXPECT_EQ(plainDumps.size(), set.size() - 1);  // every firm has its own amounts
}

TEST_F(DemoSuiteTest, EachFirmHasItsNameInItsFirmFile) {
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 3, 2026, registry));
  // The firm file holds a tool record, not a balance, so it is read with a registry of the tool
  // types.
  streams::TypeRegistry tools;
  brolaj::RegisterToolTypes(tools);
  std::set<std::string> names;
  for (const fs::path& firm : Firms(root)) {
    streams::TMemoryStream stream(ReadFile(firm / "Firma.dat"), tools);
    const std::unique_ptr<streams::TStreamable> object = stream.Get();
    // Gives null both for an unreadable object and for one of another type, so the assertion below
    // covers the two cases.
    const auto* record = dynamic_cast<const brolaj::FirmRecord*>(object.get());
    ASSERT_NE(record, nullptr) << firm;
    EXPECT_EQ(stream.Status(), streams::stOk);
    const brolaj::FirmIdentityFields fields = brolaj::FirmIdentityOf(*record);
    EXPECT_FALSE(fields.FirmName.empty()) << firm;
    EXPECT_NE(fields.FirmName, brolaj::DefaultFirmIdentity().FirmName);
    names.insert(fields.FirmName);
  }
  EXPECT_EQ(names, (std::set<std::string>{"ALFA COMERT SRL", "BETA PRODUCTIE SA", "GAMA SERVICII SRL"}));
}

TEST_F(DemoSuiteTest, ChartIsARealisticRomanianOne) {
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 3, 2026, registry));
  const auto balance = Load(Firms(root).at(0) / "CSimplu.dat");
  ASSERT_TRUE(balance);
  std::set<char> classes;
  std::string names;
  int deepest = 0;
  std::set<uint16_t> sides;
  Walk(*balance, [&](const BalanceAccount& account, int depth) {
    // Only top-level numbers tell the class by their first digit; an analytic's number counts
    // within its parent.
    if (depth == 1) classes.insert(std::to_string(account.Number)[0]);
    names += account.Name.value_or("");
    deepest = std::max(deepest, depth);
    sides.insert(account.Side);
  });
  EXPECT_EQ(classes, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
  EXPECT_EQ(deepest, 3);  // analytics two levels deep
  EXPECT_EQ(sides, (std::set<uint16_t>{0, 1, 2}));
  // Each byte must occur somewhere in the joined names. The failure message shows it as a number,
  // such as 134 for 0x86, because the raw byte may not print.
  for (char letter : {'\x86', '\x83', '\x8C'}) EXPECT_NE(names.find(letter), std::string::npos) << int(uint8_t(letter));
}

TEST_F(DemoSuiteTest, BuildingAgainRewritesTheSameFiles) {
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 3, 2026, registry));
  const fs::path firm = Firms(root).at(1);
  const std::string before = ReadFile(firm / "CIntrusi.dat");
  // Another month over the same root must change the period files and leave the balance byte for
  // byte as it was.
  ASSERT_FALSE(brolaj::suite::BuildDemoSuite(root, 4, 2026, registry));
  EXPECT_EQ(ReadFile(firm / "CIntrusi.dat"), before);
  EXPECT_EQ(ReadFile(firm / "Luna&an.Dat"), "\x04\xEA\x07");
  EXPECT_EQ(ReadFile(root / "F0" / "Luna&an.Dat"), "\x04\xEA\x07");
}

TEST_F(DemoSuiteTest, ARootThatIsAFileIsReported) {
  testing_support::WriteFile(dir / "file", "x");
  const auto error = brolaj::suite::BuildDemoSuite(dir / "file", 3, 2026, registry);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("cannot create the directory"), std::string::npos) << *error;
  // The refused build must not have touched the file standing in its way.
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

}  // namespace

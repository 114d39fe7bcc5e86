/*
 * Checks the conversion between a balance as text and as stream bytes, in both directions. A text
 * line holds a key, a name, Side, Kind and six amounts, separated by tabs; full stops in the key
 * lead from an account down to its analytics. Stored parses text and encodes it, Dump loads bytes
 * and prints them, and the tests chain the two or compare one with bytes built by hand. Both need
 * the types that the fixture registers first. Faulty text goes directly to the parser, which
 * returns a message and the number of the line instead of a balance.
 */
#include "suite/balance_text.h"

#include <gtest/gtest.h>

#include "platform/streams/stream.h"
#include "suite/balance_file.h"
#include "support/balance_bytes.h"

namespace {

using namespace balance_bytes;
using brolaj::AccountCollection;
using brolaj::suite::ParseBalanceText;
using brolaj::suite::PrintBalanceText;

// An 80-bit real is a sign, an exponent biased by 0x3FFF and a mantissa whose top bit is the whole
// 1. 0x3FFE therefore means 2^-1, and 1.0 x 2^-1 is 0.5.
const std::string kHalf = Real80(false, 0x3FFE, 0x8000000000000000);
const std::string kTwo = Real80(false, 0x4000, 0x8000000000000000);
const std::string k1234_5 = Real80(false, 0x4009, 0x9A50000000000000);   // 1.00110100101b x 2^10
const std::string k100_25 = Real80(false, 0x4005, 0xC880000000000000);   // 1.10010001b x 2^6
const std::string kMinus2_75 = Real80(true, 0x4000, 0xB000000000000000);  // -1.011b x 2^1
// With a single argument only the first of the six amounts is set and the rest are zero, as the
// dump of 401.12.3 further down shows.
const std::string kZeros = Amounts(kZero);

const std::string kEmptyAmounts = "\t0\t0\t0\t0\t0\t0";
// A line with an empty name, Side 0, Kind 0 and zero amounts.
std::string Line(const std::string& key) { return key + "\t\t0\t0" + kEmptyAmounts + "\n"; }

class BalanceTextTest : public ::testing::Test {
 protected:
  BalanceTextTest() { brolaj::RegisterBalanceTypes(registry); }

  // Bytes left over after the collection fail the test, so a stored form cannot pass with
  // something extra at its end. An object of another type gives null.
  std::unique_ptr<AccountCollection> Load(const std::string& bytes) {
    streams::TMemoryStream stream(bytes, registry);
    auto object = stream.Get();
    EXPECT_EQ(stream.Status(), streams::stOk);
    EXPECT_EQ(stream.Remaining(), 0u);
    return std::unique_ptr<AccountCollection>(dynamic_cast<AccountCollection*>(object.release()));
  }
  // The file that balance-write makes of `text`.
  std::string Stored(const std::string& text) {
    // On a parse error the result is empty, so the caller's comparison fails with the parser's
    // message instead of a null balance being dereferenced.
    auto parsed = ParseBalanceText(text);
    EXPECT_TRUE(parsed.balance) << "line " << parsed.line << ": " << parsed.error;
    return parsed.balance ? brolaj::suite::EncodeBalance(*parsed.balance, registry) : "";
  }
  std::string Dump(const std::string& bytes) {
    auto balance = Load(bytes);
    return balance ? PrintBalanceText(*balance) : "";
  }

  streams::TypeRegistry registry;
};

// Another program's file: other Limit and Delta values, Duplicates 0, analytics out of order,
// an empty analytic collection, names with CP437 letters (0x86 ă, 0x8C î).
const std::string kForeignFile = Collection(
    2, 10, 5,
    Account(401, "Furnizori", 1, 1, Amounts(kZero, k1234_5, kHalf, kZero, k100_25, kMinus2_75),
            Collection(2, 4, 4,
                       Account(12, "Alf\x86", 1, 1, kZeros, Collection(1, 1, 0, Account(3, "", 0, 0, Amounts(kOne)), 1)) +
                           Account(7, "", 1, 0, kZeros),
                       0)) +
        Account(5311, "Casa \x8Cn lei", 0, 0, Amounts(kTwo), Collection(0, 0, 0, "", 0)),
    0);

const std::string kForeignDump =
    "401\tFurnizori\t1\t1\t0\t1234.5\t0.5\t0\t100.25\t-2.75\n"
    "401.12\tAlfă\t1\t1\t0\t0\t0\t0\t0\t0\n"
    "401.12.3\t\t0\t0\t1\t0\t0\t0\t0\t0\n"
    "401.7\t\t1\t0\t0\t0\t0\t0\t0\t0\n"
    "5311\tCasa în lei\t0\t0\t2\t0\t0\t0\t0\t0\n";

TEST_F(BalanceTextTest, AnotherProgramsFileDumpsExactlyInFileOrder) {
  EXPECT_EQ(Dump(kForeignFile), kForeignDump);
}

TEST_F(BalanceTextTest, WritingTheDumpStoresTheModulesOwnForm) {
  // Limit = count, Delta 1, Duplicates 1 at every level, each level sorted, and the word 0 for
  // the empty analytic collection.
  const std::string expected = Collection(
      2, 2, 1,
      Account(401, "Furnizori", 1, 1, Amounts(kZero, k1234_5, kHalf, kZero, k100_25, kMinus2_75),
              Collection(2, 2, 1,
                         Account(7, "", 1, 0, kZeros) +
                             Account(12, "Alf\x86", 1, 1, kZeros,
                                     Collection(1, 1, 1, Account(3, "", 0, 0, Amounts(kOne)), 1)),
                         1)) +
          Account(5311, "Casa \x8Cn lei", 0, 0, Amounts(kTwo)),
      1);
  // The text has no place for Limit, Delta, Duplicates or the order in the file, so those come out
  // in the module's form whatever the first file held. That is why the foreign file itself would
  // not return unchanged, while the expected bytes do.
  EXPECT_EQ(Stored(kForeignDump), expected);
  // A file in that form survives dump and write byte for byte.
  EXPECT_EQ(Stored(Dump(expected)), expected);
}

TEST_F(BalanceTextTest, EmptyTextIsAnEmptyCollectionOfNineBytes) {
  // The nine bytes are four words, for the type, the count, Limit and Delta, and the Duplicates
  // byte. Limit is 1 here although the count is 0.
  EXPECT_EQ(Stored(""), Collection(0, 1, 1, "", 1));
  EXPECT_EQ(Stored("\n\r\n"), Collection(0, 1, 1, "", 1));
}

TEST_F(BalanceTextTest, AccountsAreStoredInUnsignedNumberOrderWhateverTheInputOrder) {
  // 40000 tells unsigned order from signed: as a signed 16-bit number it would be -25536 and come
  // first. The analytics are swapped too, but 401 still stands before them, because a parent must
  // come first.
  const std::string text = Line("5311") + Line("40000") + Line("401") + Line("401.2") + Line("401.1") + Line("3");
  EXPECT_EQ(Dump(Stored(text)), Line("3") + Line("401") + Line("401.1") + Line("401.2") + Line("5311") + Line("40000"));
}

TEST_F(BalanceTextTest, LineEndsByteOrderMarkAndBlankLinesDoNotChangeTheBalance) {
  const std::string lf = "401\tFurnizori\t1\t1" + kEmptyAmounts + "\n" + Line("401.1");
  // Combines a byte order mark, CR LF, blank lines at the start and in the middle, and a last line
  // without a line end.
  const std::string crlf = "\xEF\xBB\xBF\r\n401\tFurnizori\t1\t1" + kEmptyAmounts + "\r\n\r\n401.1\t\t0\t0" + kEmptyAmounts;
  EXPECT_EQ(Stored(crlf), Stored(lf));
}

TEST_F(BalanceTextTest, SideAndKindAreKeptAsGiven) {
  // Analytic lines under a Kind 0 account are stored, and Kind 1 without analytics stays 1.
  const std::string text = "401\t\t65535\t0" + kEmptyAmounts + "\n" + Line("401.1") + "5311\t\t2\t1" + kEmptyAmounts + "\n";
  // Side takes the full range of a word, so 65535 must not be cut to a flag. Kind is not derived
  // from whether analytics exist: 401 has one and keeps 0, 5311 has none and keeps 1.
  const std::string expected =
      Collection(2, 2, 1,
                 Account(401, "", 65535, 0, kZeros, Collection(1, 1, 1, Account(1, "", 0, 0, kZeros), 1)) +
                     Account(5311, "", 2, 1, kZeros),
                 1);
  EXPECT_EQ(Stored(text), expected);
  EXPECT_EQ(Dump(expected), text);
}

TEST_F(BalanceTextTest, NamesAreConvertedToCodePage437) {
  // ă â î have codes; ș ţ Ă are written as their base letters; 0x00 and the glyph of 0x09 are
  // characters like any other.
  const std::string text = "1\tvărsat în ânc\t0\t0" + kEmptyAmounts + "\n" + "2\tșţĂ\t0\t0" + kEmptyAmounts + "\n" +
                           "3\t○" + std::string(1, '\0') + "\t0\t0" + kEmptyAmounts + "\n";
  // The third name is built with an explicit length of 2, since its zero byte would otherwise end
  // the literal after the first character.
  const std::string expected = Collection(3, 3, 1,
                                          Account(1, "v\x86rsat \x8Cn \x83nc", 0, 0, kZeros) +
                                              Account(2, "stA", 0, 0, kZeros) +
                                              Account(3, std::string("\x09\0", 2), 0, 0, kZeros),
                                          1);
  EXPECT_EQ(Stored(text), expected);
}

TEST_F(BalanceTextTest, NameOf255CodePageBytesIsAcceptedWhateverItsUtf8Length) {
  std::string utf8;
  // Each ă takes two bytes in UTF-8 and one in the code page, so the name is 510 bytes long as
  // text and 255 as stored. The limit applies to the stored length.
  for (int i = 0; i < 255; ++i) utf8 += "ă";
  const std::string expected = Collection(1, 1, 1, Account(9, std::string(255, '\x86'), 0, 0, kZeros), 1);
  EXPECT_EQ(Stored("9\t" + utf8 + "\t0\t0" + kEmptyAmounts + "\n"), expected);
}

TEST_F(BalanceTextTest, TwoDecimalAmountsDumpAsWritten) {
  // 0.01 and 1234.56 have no exact binary value. The dump must therefore print the short decimal
  // that reads back to the same real, not the digits of the real itself.
  const std::string text = "1\t\t0\t0\t1234.56\t0.01\t-0.1\t99999999.99\t0\t7\n";
  EXPECT_EQ(Dump(Stored(text)), text);
}

TEST_F(BalanceTextTest, EveryFiniteAmountSurvivesDumpAndWriteExactly) {
  // The values sit at the ends of the format, where rounding or a narrower type would change them:
  // exponent 0 holds the subnormals and 0x7FFE is the last one before infinity and NaN. Comparing
  // bytes also tells -0 from 0, which compare equal as numbers.
  const std::string values[] = {
      Real80(false, 0, 1),                                  // the smallest subnormal
      Real80(true, 0, 0x7FFFFFFFFFFFFFFF),                  // the largest subnormal, negative
      Real80(false, 1, 0x8000000000000000),                 // the smallest normal number
      Real80(false, 0x7FFE, 0xFFFFFFFFFFFFFFFF),            // the largest finite number
      Real80(false, 0x3FFF, 0x8000000000000001),            // 1 + 2^-63
      Real80(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD),            // the nearest to 0.1
      Real80(true, 0, 0),                                   // -0
  };
  for (const std::string& value : values) {
    // The value goes into the first and the last amount, so both ends of the group are covered.
    const std::string file =
        Collection(1, 1, 1, Account(1, "", 0, 0, Amounts(value, kZero, kZero, kZero, kZero, value)), 1);
    EXPECT_EQ(Stored(Dump(file)), file) << Dump(file).substr(0, 80);
  }
}

TEST_F(BalanceTextTest, DecimalTextReadsToTheNearestValueEvenBelowTheNormalRange) {
  // 2^-16445 (about 3.645e-4951) is the smallest subnormal: 4e-4951 is nearest to it.
  const std::string text = "1\t\t0\t0\t4e-4951\t0\t0\t0\t0\t0\n";
  // 4 / 3.645 is about 1.1 steps of the smallest subnormal, which rounds to one step: exponent 0
  // and mantissa 1. Treating such small numbers as zero or as an error would fail here.
  EXPECT_EQ(Stored(text), Collection(1, 1, 1, Account(1, "", 0, 0, Amounts(Real80(false, 0, 1))), 1));
}

struct Malformed {
  const char* what;
  std::string text;
  // Counted from 1, with blank lines included.
  int line;
  const char* message;  // a part of the message
};

TEST_F(BalanceTextTest, MalformedLinesAreReportedWithTheirNumber) {
  const std::string good = Line("401");
  // A wrong order is reported at the child, a repeated key at its second line with the first one
  // named. Of the two carriage returns before a line feed only one belongs to the line end; the
  // other stays in amount 6 and spoils it. In the last case the blank lines are 1 and 3 and the
  // account is on 2, so the fault is on 4.
  const Malformed cases[] = {
      {"nine fields", "401\t\t0\t0\t0\t0\t0\t0\t0\n", 1, "expected 10 fields separated by tabs, found 9"},
      {"eleven fields", good + "402\t\t0\t0" + kEmptyAmounts + "\t0\n", 2, "found 11"},
      {"blanks for a tab", "401 Furnizori 1 1 0 0 0 0 0 0\n", 1, "found 1"},
      {"empty key", Line(""), 1, "empty account number"},
      {"empty piece", good + Line("401..2"), 2, "empty account number"},
      {"trailing full stop", good + Line("401."), 2, "empty account number"},
      {"letters", Line("40x"), 1, "\"40x\" is not an account number 0 to 65535"},
      {"above 65535", Line("65536"), 1, "not an account number"},
      {"sign", Line("+401"), 1, "not an account number"},
      {"negative", Line("-1"), 1, "not an account number"},
      {"blank", Line(" 401"), 1, "not an account number"},
      {"leading zero", Line("0401"), 1, "leading zero"},
      {"leading zero below", good + Line("401.01"), 2, "leading zero"},
      {"child first", Line("401.1") + good, 1, "the account 401.1 comes before its parent 401"},
      {"missing middle", good + Line("401.1.1"), 2, "before its parent 401.1"},
      {"twice", good + Line("5311") + Line("401"), 3, "the account 401 is given twice (first on line 1)"},
      {"analytic twice", good + Line("401.1") + Line("401.1"), 3, "given twice (first on line 2)"},
      {"side letters", "401\t\tx\t0" + kEmptyAmounts + "\n", 1, "Side \"x\" is not a whole number 0 to 65535"},
      {"side above", "401\t\t65536\t0" + kEmptyAmounts + "\n", 1, "Side"},
      {"side negative", "401\t\t-1\t0" + kEmptyAmounts + "\n", 1, "Side"},
      {"side empty", "401\t\t\t0" + kEmptyAmounts + "\n", 1, "Side"},
      {"kind", "401\t\t0\t1.0" + kEmptyAmounts + "\n", 1, "Kind \"1.0\""},
      {"amount letters", "401\t\t0\t0\tabc\t0\t0\t0\t0\t0\n", 1, "amount 1 \"abc\" is not a finite decimal number"},
      {"amount empty", "401\t\t0\t0\t0\t0\t\t0\t0\t0\n", 1, "amount 3"},
      {"decimal comma", "401\t\t0\t0\t0\t0\t0\t1,5\t0\t0\n", 1, "amount 4"},
      {"nan", "401\t\t0\t0\t0\t0\t0\t0\tnan\t0\n", 1, "amount 5"},
      {"infinity", "401\t\t0\t0\t0\t0\t0\t0\t0\tinf\n", 1, "amount 6"},
      {"overflow", "401\t\t0\t0\t1e5000\t0\t0\t0\t0\t0\n", 1, "amount 1"},
      {"lone carriage return", "401\t\t0\t0" + kEmptyAmounts + "\r\r\n", 1, "amount 6"},
      {"name of 256 bytes", "401\t" + std::string(256, 'a') + "\t0\t0" + kEmptyAmounts + "\n", 1,
       "256 bytes in code page 437, more than 255"},
      {"name without a code", "401\tPre\xE2\x82\xAC\t0\t0" + kEmptyAmounts + "\n", 1, "U+20AC \"€\""},
      {"name not UTF-8", "401\t\xFF\t0\t0" + kEmptyAmounts + "\n", 1, "not valid UTF-8"},
      {"carriage return in a name", "401\ta\rb\t0\t0" + kEmptyAmounts + "\n", 1, "U+000D"},
      {"line counted across CR LF and blank lines", "\r\n401\t\t0\t0" + kEmptyAmounts + "\r\n\r\n" + Line("x"), 4, "\"x\""},
  };
  for (const Malformed& c : cases) {
    // The name of the case is added to each check, because the loop would otherwise not show which
    // text failed.
    const auto parsed = ParseBalanceText(c.text);
    EXPECT_FALSE(parsed.balance) << c.what;
    EXPECT_EQ(parsed.line, c.line) << c.what;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
  }
}

TEST_F(BalanceTextTest, KeysGoAsDeepAsTheStreamReadsAndNoDeeper) {
  std::string text, key = "1";
  // Each pass adds a level under the line before it: 1, 1.1, 1.1.1 and so on. The step also runs
  // after the last pass, which leaves key one level deeper than the text.
  for (int level = 1; level <= brolaj::suite::kMaxKeyLevels; ++level, key += ".1") text += Line(key);
  const std::string file = Stored(text);
  // Loading the deepest accepted text back shows that the parser's limit is not beyond what the
  // stream can read; otherwise a file could be written that no longer loads.
  EXPECT_EQ(Dump(file), text);  // loads back whole: no level is lost

  const auto parsed = ParseBalanceText(text + Line(key));
  EXPECT_FALSE(parsed.balance);
  EXPECT_EQ(parsed.line, brolaj::suite::kMaxKeyLevels + 1);
  EXPECT_NE(parsed.error.find("more than 16 levels"), std::string::npos) << parsed.error;
}

TEST_F(BalanceTextTest, ALevelHoldsAsManyAccountsAsASixteenBitCount) {
  // The list under 5 begins with its parent, so its lines are one further down than those of the
  // top level.
  std::string top, under = Line("5");
  // Numbers run from 0 to 32766, which makes 32767 accounts; 0 is a valid account number.
  for (int n = 0; n < brolaj::suite::kMaxAccountsPerLevel; ++n) {
    top += Line(std::to_string(n));
    under += Line("5." + std::to_string(n));
  }
  auto balance = Load(Stored(top));
  ASSERT_TRUE(balance);
  EXPECT_EQ(balance->Count(), 32767);
  // Limit equals the count here as well, at the largest value of a signed 16-bit number.
  EXPECT_EQ(balance->Limit(), 32767);

  // 40000 is not used in either list, so the refusal comes from the count and not from a repeated
  // key.
  auto parsed = ParseBalanceText(top + Line("40000"));
  EXPECT_EQ(parsed.line, 32768);
  EXPECT_NE(parsed.error.find("more than 32767 accounts at the top level"), std::string::npos) << parsed.error;
  parsed = ParseBalanceText(under + Line("5.40000"));
  EXPECT_EQ(parsed.line, 32769);
  EXPECT_NE(parsed.error.find("more than 32767 accounts under 5"), std::string::npos) << parsed.error;
}

}  // namespace

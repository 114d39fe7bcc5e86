// The ".ELM" settings: partners and pairs read with comments, blank lines and either line
// end; every kind of bad line refused with its line named; what is written reads back as
// the same settings, in CR LF; a missing file is no settings; the file beside the set.
#include "balance/elimination_settings.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using brolaj::DecodeEliminationSettings;
using brolaj::EliminationSettingsRead;
using brolaj::ReciprocalPair;

// Partner lines are matched against these paths, the second argument of each decode. The last one
// holds a '#', the character that also starts a comment.
const std::vector<std::string> kSet = {"C:\\FIRME\\MAMA", "C:\\FIRME\\FIICA1", "D:\\FIICA#2"};

TEST(EliminationSettingsTest, ReadsPartnersAndPairsWithCommentsAndEitherLineEnd) {
  // One text mixes what must be accepted: CR LF and bare LF, leading blanks, a tab between words,
  // keywords in other cases, and a last line with no line end. In "FIICA1   # fiica" the '#'
  // follows a blank and starts a comment, unlike the one within FIICA#2.
  const std::string text =
      "# grupul\r\n"
      "partner 1 C:\\FIRME\\MAMA\r\n"
      "\r\n"
      "  PARTNER\t2   C:\\FIRME\\FIICA1   # fiica\n"
      "partner 30 D:\\FIICA#2\r\n"
      "pair 4511 4511\r\n"
      "Pair 2671 1661 # imprumut\n"
      "pair 2672 1663";
  const EliminationSettingsRead read = DecodeEliminationSettings(text, kSet);
  ASSERT_TRUE(read.Ok()) << read.message;
  ASSERT_EQ(read.settings.partners.size(), 3u);
  EXPECT_EQ(read.settings.PartnerOf("C:\\FIRME\\MAMA"), 1);
  EXPECT_EQ(read.settings.PartnerOf("C:\\FIRME\\FIICA1"), 2);
  EXPECT_EQ(read.settings.PartnerOf("D:\\FIICA#2"), 30);  // a '#' inside a path is the path's
  // Keywords are read in either case, but a path must match the set's exactly.
  EXPECT_EQ(read.settings.PartnerOf("c:\\firme\\mama"), std::nullopt);
  const std::vector<ReciprocalPair> pairs = {{4511, 4511}, {2671, 1661}, {2672, 1663}};
  // Comparing whole vectors also fixes the order: pairs stay as the file lists them.
  EXPECT_EQ(read.settings.pairs, pairs);
}

TEST(EliminationSettingsTest, RefusesABadLineNamingIt) {
  const struct {
    const char* what;
    // A std::string and not a const char*, so that the last case keeps its NUL: 14 characters of
    // text and the NUL make the 15 given there.
    std::string text;
    int line;
    const char* says;
  } cases[] = {
      {"a partner number used twice", "partner 1 C:\\FIRME\\MAMA\r\npartner 1 C:\\FIRME\\FIICA1\r\n", 2,
       "numarul de partener 1 este dat de doua ori"},
      {"a firm given twice", "partner 1 C:\\FIRME\\MAMA\r\npartner 2 C:\\FIRME\\MAMA\r\n", 2,
       "firma C:\\FIRME\\MAMA este data de doua ori"},
      {"a firm outside the set", "# x\r\npartner 1 C:\\FIRME\\ALTA\r\n", 2, "firma C:\\FIRME\\ALTA nu este in set"},
      {"a path in another case than the set's", "partner 1 c:\\firme\\mama\r\n", 1, "firma c:\\firme\\mama nu este in set"},
      {"text for the partner number", "partner unu C:\\FIRME\\MAMA\r\n", 1,
       "numarul de partener nu este un numar: \"unu\""},
      {"a partner number beyond 65535", "partner 65536 C:\\FIRME\\MAMA\r\n", 1,
       "numarul de partener nu este un numar: \"65536\""},
      {"a negative partner number", "partner -1 C:\\FIRME\\MAMA\r\n", 1, "numarul de partener nu este un numar: \"-1\""},
      {"no path", "partner 3\r\n", 1, "lipseste directorul firmei"},
      {"text for an account", "pair 4511 x\r\n", 1, "contul nu este un numar: \"x\""},
      {"an account missing", "\n\npair 4511\n", 3, "lipseste un cont"},
      {"an analytic for an account", "pair 4511.2 4511\r\n", 1, "contul nu este un numar: \"4511.2\""},
      {"a class for an account", "pair 45 4511\r\n", 1, "contul 45 nu este sintetic"},
      {"a five-digit account", "pair 4511 45110\r\n", 1, "contul 45110 nu este sintetic"},
      {"an off-balance account", "pair 8031 4511\r\n", 1, "contul 8031 este in afara bilantului (clasa 8 sau 9)"},
      {"more after the accounts", "pair 4511 4511 4518\r\n", 1, "dupa cele doua conturi urmeaza \"4518\""},
      {"a pair twice", "pair 2671 1661\r\npair 2671 1661\r\n", 2, "perechea 2671 1661 este data de doua ori"},
      {"a pair and its reverse", "pair 2671 1661\r\npair 1661 2671\r\n", 2,
       "perechea 1661 2671 este data de doua ori"},
      {"an unknown word", "pereche 4511 4511\r\n", 1, "se asteapta \"partner\" sau \"pair\", nu \"pereche\""},
      {"NUL bytes", std::string("pair 4511 4511\0", 15), 0, "nu este un fisier text"},
  };
  for (const auto& c : cases) {
    // All cases fail on the same source lines, so the trace tells which one it was.
    SCOPED_TRACE(c.what);
    const EliminationSettingsRead read = DecodeEliminationSettings(c.text, kSet);
    EXPECT_EQ(read.status, EliminationSettingsRead::Status::kRefused);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.message, "linia " + std::to_string(c.line) + ": " + c.says);
  }
}

TEST(EliminationSettingsTest, WhatIsWrittenReadsBackInCrLf) {
  brolaj::EliminationSettings settings;
  // 65535 is the largest partner number accepted; the table above has 65536 refused. MAMA is left
  // without a number, which is allowed.
  settings.partners = {{7, "C:\\FIRME\\FIICA1"}, {65535, "D:\\FIICA#2"}};
  settings.pairs = {{2671, 1661}, {4511, 4511}};
  const std::string text = brolaj::EncodeEliminationSettings(settings);
  // This loop checks nothing if the text has no line feed; the search below, which needs four CR
  // LF lines, covers that.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) EXPECT_EQ(text[at - 1], '\r');
  // A search and not a comparison of the whole text, so other lines may stand before or after. The
  // four lines themselves must be adjacent, partners before pairs, each group in the order of the
  // settings.
  EXPECT_NE(text.find("partner 7 C:\\FIRME\\FIICA1\r\npartner 65535 D:\\FIICA#2\r\npair 2671 1661\r\npair 4511 4511\r\n"),
            std::string::npos);
  const EliminationSettingsRead read = DecodeEliminationSettings(text, kSet);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(read.settings.pairs, settings.pairs);
  ASSERT_EQ(read.settings.partners.size(), 2u);
  // The path with '#' must survive the round trip, and not be cut at the '#' when read.
  EXPECT_EQ(read.settings.PartnerOf("D:\\FIICA#2"), 65535);
}

TEST(EliminationSettingsTest, TheFileBesideTheSetIsReadAndWritten) {
  testing_support::TempDir dir;
  // The settings file name is relative, so reading and writing it depend on this directory being
  // current.
  testing_support::ScopedCurrentDir cd(dir.path());
  testing_support::ScriptedUserInterface ui;
  const brolaj::CurrentSetFile set = brolaj::SplitSetFileName("GRUP.BRL");
  const std::string file = brolaj::EliminationSettingsFile(set);
  EXPECT_EQ(file, "GRUP.ELM");
  // Must run before the write below. A file that is not there has its own status, kMissing, so a
  // caller can tell it from a file that was refused.
  EXPECT_EQ(brolaj::ReadEliminationSettings(file, kSet).status, EliminationSettingsRead::Status::kMissing);

  brolaj::EliminationSettings settings;
  settings.partners = {{1, "C:\\FIRME\\MAMA"}};
  settings.pairs = {{4511, 4511}};
  // Zero means written; the test stops here otherwise, since the read that follows needs the file.
  ASSERT_EQ(brolaj::WriteEliminationSettings(file, settings), 0);
  const EliminationSettingsRead read = brolaj::ReadEliminationSettings(file, kSet);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(read.settings.PartnerOf("C:\\FIRME\\MAMA"), 1);

  testing_support::WriteFile(dir / "GRUP.ELM", "pair 4511 4511\r\npair 4511 y\r\n");
  const EliminationSettingsRead bad = brolaj::ReadEliminationSettings(file, kSet);
  EXPECT_EQ(bad.status, EliminationSettingsRead::Status::kRefused);
  // Reading from a file puts its name before the decoder's own message: "GRUP.ELM, " and then
  // "linia 2: ...".
  EXPECT_EQ(bad.message, "GRUP.ELM, linia 2: contul nu este un numar: \"y\"");
}

}  // namespace

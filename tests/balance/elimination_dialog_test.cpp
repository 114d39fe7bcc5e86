// The eliminations dialog: the entries it is filled from and what they give, a bad entry
// refused with its firm or pair named; on the headless screen, its rows, typed numbers and
// pairs handed over by "O~K~" and Esc leaving the entries as they were.
#include "balance/elimination_dialog.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"

namespace {

using namespace brolaj;

// The order matters: EliminationEntries::partners runs parallel to this list, so index 2 is
// FIRMA3's number, and messages name the firm found at the failing index.
const std::vector<std::string> kFirms = {"..\\FIRMA1", "..\\FIRMA2", "..\\FIRMA3"};

TEST(EliminationEntriesTest, SettingsBecomeEntriesAndBack) {
  EliminationSettings settings;
  // FIRMA3 is put first on purpose: the expected {"1", "", "7"} shows that entries follow the
  // order of kFirms, not of the settings, and that a firm without a number gets an empty string.
  settings.partners = {{7, "..\\FIRMA3"}, {1, "..\\FIRMA1"}};
  settings.pairs = {{4511, 4511}, {2671, 1661}};
  const EliminationEntries entries = EntriesOf(settings, kFirms);
  EXPECT_EQ(entries.partners, (std::vector<std::string>{"1", "", "7"}));
  EXPECT_EQ(entries.pairs[1], (std::array<std::string, 2>{"2671", "1661"}));
  const EliminationSettingsRead back = SettingsOf(entries, kFirms);
  ASSERT_TRUE(back.Ok()) << back.message;
  EXPECT_EQ(back.settings.pairs, settings.pairs);
  EXPECT_EQ(back.settings.PartnerOf("..\\FIRMA3"), 7);
  // The empty entry comes back as no partner at all, not as partner 0.
  EXPECT_EQ(back.settings.PartnerOf("..\\FIRMA2"), std::nullopt);
}

TEST(EliminationEntriesTest, ABadEntryIsRefusedWithItsFirmOrPairNamed) {
  const struct {
    std::vector<std::string> partners;
    std::array<std::string, 2> pair;
    // Zero-based row the pair is typed in; messages count from 1, so 3 is reported as "Perechea
    // 4".
    int at;
    const char* says;
  } cases[] = {
      {{"1", "1", ""}, {"4511", "4511"}, 0, "Firma ..\\FIRMA2: numarul de partener 1 este dat de doua ori"},
      {{"1", "x2", ""}, {"4511", "4511"}, 0, "Firma ..\\FIRMA2: numarul de partener nu este un numar: \"x2\""},
      {{"1", "2", ""}, {"45", "4511"}, 3, "Perechea 4: contul 45 nu este sintetic"},
      {{"1", "2", ""}, {"4511", ""}, 2, "Perechea 3: lipseste un cont"},
      {{"1", "2", ""}, {"4511", "4511.1"}, 0, "Perechea 1: contul nu este un numar: \"4511.1\""},
  };
  for (const auto& c : cases) {
    EliminationEntries entries;
    entries.partners = c.partners;
    // The other rows stay empty, and empty rows are passed over: with the bad pair in row 3 the
    // message names pair 4, not pair 1.
    entries.pairs[size_t(c.at)] = c.pair;
    const EliminationSettingsRead read = SettingsOf(entries, kFirms);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.message, c.says);
  }
}

class EliminationDialogTest : public ::testing::Test {
 protected:
  // The application is built on the screen, so the screen member must stay declared before it.
  EliminationDialogTest() : screen(80, 25), app(screen) {
    app.Init();
    entries.partners = {"1", "2", ""};
    entries.pairs[0] = {"4511", "4511"};
  }
  uint16_t Run() {
    EliminationDialog dialog("\\suite\\F0\\GRUP", kFirms, entries);
    return tv::TProgram::deskTop->ExecView(&dialog);
  }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  EliminationEntries entries;
};

TEST_F(EliminationDialogTest, ItsRowsAndWhatOkHandsOver) {
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("\\suite\\F0\\GRUP: Eliminari in grup")) << screen.Text();
    EXPECT_TRUE(screen.Contains("..\\FIRMA1")) << screen.Text();
    EXPECT_TRUE(screen.Contains("Detinator Partener")) << screen.Text();
    EXPECT_TRUE(screen.Contains(" 4511  ")) << screen.Text();
  });
  // Firm 3 (Alt-2) gets number 3; the next fields are the pairs' (4511 4511, then an empty pair).
  screen.Key(tv::GetAltCode('2')).Type("3");
  // From firm 3, the first two tabs pass pair 1's accounts and the third lands on pair 2's holder.
  // All keys are scripted before Run() opens the dialog.
  screen.Key(tv::kbTab).Key(tv::kbTab).Key(tv::kbTab).Type("2671").Key(tv::kbTab).Type("1661");
  screen.Key(tv::kbEnter);
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(entries.partners, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(entries.pairs[1], (std::array<std::string, 2>{"2671", "1661"}));
  const EliminationSettingsRead read = SettingsOf(entries, kFirms);
  ASSERT_TRUE(read.Ok()) << read.message;
  // Only the two filled rows become pairs; the rows left empty add nothing.
  EXPECT_EQ(read.settings.pairs.size(), 2u);
}

TEST_F(EliminationDialogTest, EscLeavesTheEntriesAsTheyWere) {
  // The 9 is typed before Esc, so the check below would fail if typing alone changed the entries.
  screen.Key(tv::GetAltCode('0')).Type("9").Key(tv::kbEsc);
  EXPECT_EQ(Run(), tv::cmCancel);
  EXPECT_EQ(entries.partners, (std::vector<std::string>{"1", "2", ""}));
}

}  // namespace

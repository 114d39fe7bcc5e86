// The firm's data: "Firma.dat" byte for byte, what of an existing file is kept for the suite's
// other modules, files that hold no firm record, and command 133's boxes and confirmation on
// a headless screen.
#include "tools/firm_data.h"

#include <gtest/gtest.h>

#include "app/stream_types.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/desktop.h"
#include "platform/tv/keys.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/firm_data_editor.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"

namespace {

using brolaj::FirmFileState;
using brolaj::FirmIdentityFields;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Checks the firm record on three levels: the bytes of Firma.dat, the values loaded from it, and
// the boxes that edit them. The expected files are built by hand from padded and length-prefixed
// strings, so a change of layout shows up as a byte difference. Tests pass data through the global
// brolaj::FirmIdentity, which loading fills, saving writes out and the editor changes. Keys and
// message answers are queued first and consumed when the editor or loader is called, so they must
// be queued in the order the program will ask for them.
std::string Pad(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }
// The length is a single byte, so a string of more than 255 characters would get a wrong prefix.
std::string Str(const std::string& s) { return char(s.size()) + s; }

const FirmIdentityFields kAlfa{.FirmName = "ALFA SRL",
                               .Town = "Cluj-Napoca",
                               .TownAbbrev = "CJ",
                               .County = "Cluj",
                               .Address = "Str. Memorandumului 28",
                               .TradeRegNo = "J12/345/1995",
                               .FiscalCode = "RO123456"};

// kAlfa as a new "Firma.dat": type id 40004, the identity text of 90 characters (name,
// town, county, abbreviation, fiscal code), the 42-byte block of zeros but for RegisterNo at
// offset 9 (length byte, 20 bytes), the address.
const std::string kAlfaFile = std::string("\x44\x9C") +
                              Str(Pad("ALFA SRL", 25) + Pad("Cluj-Napoca", 20) + Pad("Cluj", 20) + Pad("CJ", 5) +
                                  Pad("RO123456", 20)) +
                              std::string(9, '\0') + Str("J12/345/1995") + std::string(8, '\0') +
                              std::string(12, '\0') + Str("Str. Memorandumului 28");

// A file as another module may leave it: identity text past 90 characters, a block whose
// bytes all carry something.
std::string OtherModulesFile(const std::string& registerNo) {
  std::string block;
  // The bytes run from 0xA0 to 0xC9, all different and none zero, so a byte that saving clears or
  // moves cannot go unnoticed. The number then overwrites exactly its own length plus one, which
  // keeps the block at 42 bytes.
  for (int i = 0; i < 42; ++i) block += char(0xA0 + i);
  block.replace(9, 1 + registerNo.size(), Str(registerNo));
  return std::string("\x44\x9C") +
         Str(Pad("BETA SA", 25) + Pad("Iasi", 20) + Pad("Iasi", 20) + Pad("IS", 5) + Pad("RO999", 20) + "EXTRA") +
         block + Str("Bd. Independentei 1   ");
}

// Each test works in its own temporary directory, because the code under test opens Firma.dat by
// its bare name in the current directory.
class FirmDataTest : public ::testing::Test {
 protected:
  FirmDataTest() : cd(dir.path()), screen(80, 25), app(screen) {
    brolaj::RegisterStreamTypes();
    app.Init();
  }
  // The identity is a global that outlives the fixture. Without this reset a test that expects the
  // placeholder firm in the first box would see the data of the test before it.
  ~FirmDataTest() override { brolaj::FirmIdentity = brolaj::DefaultFirmIdentity(); }

  std::string FirmFile() { return ReadFile(dir / "Firma.dat"); }
  // One answer for each of the seven boxes: the text typed then Enter, or Esc for none.
  void AnswerBoxes(const std::vector<std::optional<std::string>>& answers) {
    // This only queues input and returns; the boxes appear later, inside EditFirmData. Seven
    // answers make one full round, and a round with fewer would leave the editor waiting for keys.
    for (const auto& answer : answers) {
      screen.UntilText("INSTALARE");
      if (answer) {
        screen.Type(*answer).Key(tv::kbEnter);
      } else {
        screen.Key(tv::kbEsc);
      }
    }
  }

  // The order of these members matters: cd is built from dir, and app from screen. Destruction
  // runs in reverse, so the application goes before its screen.
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  term::HeadlessBackEnd screen;
  tv::TApplication app;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(FirmDataTest, ANewFileHoldsTheFieldsAsLaidOutAndReadsBack) {
  brolaj::FirmIdentity = kAlfa;
  ASSERT_EQ(brolaj::SaveFirmIdentity(), dos::kOk);
  EXPECT_EQ(FirmFile(), kAlfaFile);
  // Emptied first, so that the comparison below can succeed only with values that came from the
  // file.
  brolaj::FirmIdentity = {};
  EXPECT_EQ(brolaj::LoadFirmIdentity(), FirmFileState::kRead);
  EXPECT_EQ(brolaj::FirmIdentity, kAlfa);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FirmDataTest, WhatTheOtherModulesKeepInTheFileIsWrittenBackUnchanged) {
  WriteFile(dir / "Firma.dat", OtherModulesFile("J22/1/2001"));
  ASSERT_EQ(brolaj::LoadFirmIdentity(), FirmFileState::kRead);
  EXPECT_EQ(brolaj::FirmIdentity, (FirmIdentityFields{.FirmName = "BETA SA",
                                                      .Town = "Iasi",
                                                      .TownAbbrev = "IS",
                                                      .County = "Iasi",
                                                      .Address = "Bd. Independentei 1",
                                                      .TradeRegNo = "J22/1/2001",
                                                      .FiscalCode = "RO999"}));
  brolaj::FirmIdentity = kAlfa;
  ASSERT_EQ(brolaj::SaveFirmIdentity(), dos::kOk);
  // The new fields; the text past 90 characters and the block's other bytes as they were.
  std::string expected = OtherModulesFile("J12/345/1995");
  // Offset 3 skips the two-byte type id and the length byte. The text here is 95 characters, 90 of
  // fields and 5 of EXTRA, so the block starts at 3 + 95 and the address at 3 + 95 + 42. The
  // length byte at offset 2 stays 95, since the extra text is kept.
  expected.replace(3, 90, kAlfaFile.substr(3, 90));
  expected.replace(3 + 95 + 9 + 13, 8, std::string(8, '\0'));  // RegisterNo's unused bytes are 0
  expected.replace(3 + 95 + 42, std::string::npos, Str("Str. Memorandumului 28"));
  EXPECT_EQ(FirmFile(), expected);
}

TEST_F(FirmDataTest, ShortAndOverlongFieldsInAFileAreReadWithinTheirRoom) {
  std::string block(42, '\0');
  block[9] = char(200);  // a length past RegisterNo's 20 characters
  // Letters fill the rest of the block, so a reader that trusted the length of 200 would return
  // more than the 20 characters expected below.
  for (int i = 10; i < 42; ++i) block[size_t(i)] = char('a' + i % 26);
  const std::string address60(60, 'A');
  // The text stops after 25 + 4 = 29 characters, inside the town's column. County would start at
  // 45 and the fiscal code at 70, both past the end, so they must come back empty rather than
  // fail.
  WriteFile(dir / "Firma.dat", std::string("\x44\x9C") + Str("GAMA SRL" + std::string(17, ' ') + "Arad") + block +
                                   Str(address60 + std::string(100, 'B')));
  ASSERT_EQ(brolaj::LoadFirmIdentity(), FirmFileState::kRead);
  EXPECT_EQ(brolaj::FirmIdentity.FirmName, "GAMA SRL");
  EXPECT_EQ(brolaj::FirmIdentity.Town, "Arad");  // an identity text of 29 characters
  EXPECT_EQ(brolaj::FirmIdentity.County, "");
  EXPECT_EQ(brolaj::FirmIdentity.FiscalCode, "");
  EXPECT_EQ(brolaj::FirmIdentity.TradeRegNo, block.substr(10, 20));
  EXPECT_EQ(brolaj::FirmIdentity.Address, address60 + std::string(15, 'B'));  // 75 characters at most
}

TEST_F(FirmDataTest, MissingFileGivesThePlaceholderFirmAndAFileOfAnotherKindIsReported) {
  EXPECT_EQ(brolaj::LoadFirmIdentity(), FirmFileState::kMissing);
  EXPECT_EQ(brolaj::FirmIdentity, (FirmIdentityFields{.FirmName = "FIRMA NECONFIGURATA"}));
  EXPECT_TRUE(ui.messages().empty()) << "a firm not set up yet is no error";

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one byte", "\x44"},
      {"a nil object", std::string(2, '\0')},
      {"a collection", std::string("\x40\x9C") + std::string(6, '\0')},
      {"a type no program registers", "\x41\x9C\x00"},
      {"cut short", kAlfaFile.substr(0, 100)},
      {"cut in the address", kAlfaFile.substr(0, kAlfaFile.size() - 1)},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "Firma.dat", c.bytes);
    // Real data are put in memory before each load, so the test also shows that a damaged file
    // replaces them with the placeholder instead of leaving them.
    brolaj::FirmIdentity = kAlfa;
    ui.Answer(brolaj::cmOK);
    EXPECT_EQ(brolaj::LoadFirmIdentity(), FirmFileState::kDamaged) << c.what;
    EXPECT_EQ(brolaj::FirmIdentity, brolaj::DefaultFirmIdentity()) << c.what;
    // Messages pile up over the cases, so the newest one belongs to this load.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().flags, brolaj::mfWarning | brolaj::mfOKButton);
    EXPECT_NE(ui.messages().back().text.find("Firma.dat nu contine datele firmei"), std::string::npos);
    EXPECT_EQ(FirmFile(), c.bytes) << "the file is left as it is";
  }
  // Saving over a file that holds no firm record writes a new one.
  brolaj::FirmIdentity = kAlfa;
  // The file on disk is still the last case, the one cut in the address. The result equals a
  // brand-new file, so nothing of the damaged one is carried over.
  ASSERT_EQ(brolaj::SaveFirmIdentity(), dos::kOk);
  EXPECT_EQ(FirmFile(), kAlfaFile);
}

TEST_F(FirmDataTest, EditingAsksTheSevenFieldsUntilConfirmedWithAName) {
  // The first round types every field; "~N~u" asks them all again.
  screen.Do([&] {
    EXPECT_TRUE(screen.Contains("Numele firmei"));
    EXPECT_TRUE(screen.Contains("FIRMA NECONFIGURATA"));
    EXPECT_EQ(tv::TProgram::deskTop->Current()->helpCtx, 1187);
  });
  AnswerBoxes({"ALFA SRL", "Cluj-Napoca", "CJUDET", "Cluj", "Str. Memorandumului 28", "J12/345/1995", "RO123456"});
  ui.Answer(brolaj::cmNo);
  // Esc keeps a field; an emptied name is not confirmed even with "~D~a".
  screen.UntilText("Numele firmei").Key(tv::kbBack).Key(tv::kbEnter);
  // Six answers, not seven, because the name box of this round was already answered by the two
  // keys above. The name is now empty, so the Yes that follows leads to a third round instead of a
  // save.
  AnswerBoxes({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  ui.Answer(brolaj::cmYes);
  AnswerBoxes({"ALFA SRL", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  ui.Answer(brolaj::cmYes);
  brolaj::EditFirmData();

  ASSERT_EQ(ui.messages().size(), 3u);
  // The last literal is split before CORECT because C is a hexadecimal digit and would otherwise
  // be read as part of the \x03 escape.
  const std::string confirmation =
      "FIRMA  :ALFA SRL\rAdresa :Str. Memorandumului 28\rOras   :Cluj-Napoca(CJUDE)\rJudet  :Cluj\r"
      "Reg.Com:J12/345/1995\rNr.fisc:RO123456\r\x03\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
      "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\r\x03" "CORECT ?";
  EXPECT_EQ(ui.messages()[0].text, confirmation);
  EXPECT_EQ(ui.messages()[0].flags, 0x0300);
  EXPECT_NE(ui.messages()[1].text.find("FIRMA  :\rAdresa :Str."), std::string::npos);
  EXPECT_EQ(ui.messages()[2].text, confirmation);
  std::string expected = kAlfaFile;
  // The abbreviation follows name, town and county, 25 + 20 + 20 = 65 characters into the text.
  // Typing CJUDET leaves CJUDE.
  expected.replace(3 + 65, 5, "CJUDE");  // the abbreviation box takes 5 characters
  EXPECT_EQ(FirmFile(), expected);
}

TEST_F(FirmDataTest, AnAddressLongerThanItsBoxStaysWholeUntilItsBoxIsConfirmed) {
  brolaj::FirmIdentity = kAlfa;
  brolaj::FirmIdentity.Address = std::string(60, 'A');
  AnswerBoxes({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  ui.Answer(brolaj::cmNo);
  // An empty string types nothing but still presses Enter, which stores what the box holds: the
  // first 50 of the 60 characters. Esc in the round before left all 60 in place, as the two
  // confirmations show.
  AnswerBoxes({std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", std::nullopt, std::nullopt});
  ui.Answer(brolaj::cmYes);
  brolaj::EditFirmData();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_NE(ui.messages()[0].text.find("Adresa :" + std::string(60, 'A') + "\r"), std::string::npos);
  EXPECT_NE(ui.messages()[1].text.find("Adresa :" + std::string(50, 'A') + "\r"), std::string::npos);
  EXPECT_EQ(brolaj::FirmIdentity.Address, std::string(50, 'A'));
}

TEST_F(FirmDataTest, AFileThatCannotBeWrittenIsReportedAndTheTypedDataStay) {
  WriteFile(dir / "Firma.dat", kAlfaFile);
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  dos::ScopedFileSystem use(faults);
  faults.Inject({.operation = dos::Operation::kWrite, .error = dos::kDiskFull, .times = dos::Fault::kForever});
  brolaj::FirmIdentity = kAlfa;
  AnswerBoxes({"DELTA SRL", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  // Two answers are needed: Yes to the confirmation, then OK to the error message that the failed
  // write brings up.
  ui.Answer(brolaj::cmYes).Answer(brolaj::cmOK);
  brolaj::EditFirmData();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].flags, brolaj::mfError | brolaj::mfOKButton);
  EXPECT_NE(ui.messages()[1].text.find("Nu pot scrie Firma.dat (eroare DOS 39)"), std::string::npos);
  EXPECT_EQ(brolaj::FirmIdentity.FirmName, "DELTA SRL");
  EXPECT_EQ(FirmFile(), kAlfaFile) << "the old file stays whole";
}

}  // namespace

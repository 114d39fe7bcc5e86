// The accounting-constant files: a new firm directory gets all six and "AutoCont.dat" byte
// for byte, files with records are used as they stand whatever they hold, and empty or
// damaged ones are refilled with the defaults, the old file kept as its backup.
#include "data/constant_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/stream_types.h"
#include "data/account_lists.h"
#include "data/accounting_constant.h"
#include "data/auto_accounts.h"
#include "data/special_switches.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Keeps the low eight bits of each int, so ids and sizes can be written as they lie in the file.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// A text field of `width` bytes: the length byte, the text, zeros.
std::string Field(const std::string& text, size_t width) {
  // width includes the length byte, so the text may have at most width - 1 characters.
  // Field("401", 21) is the byte 3, the three digits and 17 zeros.
  std::string field(1, char(text.size()));
  field += text;
  field.resize(width, '\0');
  return field;
}

// The spaces become part of the text, unlike the zeros of Field: Pad("Cec", 20) is stored with the
// length 20, not 3.
std::string Pad(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A constant on the stream: type id 60004, the name field, the flags, seven account fields.
std::string Constant(const std::string& name, int flag1, int flag2, const std::vector<std::string>& accounts) {
  // The loop writes as many account fields as it is given, so callers pass seven, with empty
  // strings for unused ones. That makes 2 + 35 + 2 + 7 * 21 = 186 bytes.
  std::string s = Bytes({0x64, 0xEA}) + Field(name, 35) + char(flag1) + char(flag2);
  for (const auto& account : accounts) s += Field(account, 21);
  return s;
}

// A plain collection under the suite's id 40000: Count, Limit, Delta, then the records.
std::string Collection(const std::vector<std::string>& records, int limit = 256, int delta = 256) {
  // Limit and delta are split low byte first, 256 becoming 0, 1. The count has a single byte here,
  // which is enough for up to 255 records.
  std::string s = Bytes({0x40, 0x9C, int(records.size()), 0, limit & 0xFF, limit >> 8, delta & 0xFF, delta >> 8});
  for (const auto& r : records) s += r;
  return s;
}

// One header and one record, 194 bytes. The tests use it as the default file, as the result of a
// refill and, cut short, as a damaged file.
const std::string kSupplierFile = Collection({Constant("Furnizor 401", 1, 1, {"401", "", "", "", "", "", ""})});

class ConstantFilesTest : public ::testing::Test {
 protected:
  ConstantFilesTest() : cd(dir.path()) { brolaj::RegisterStreamTypes(); }
  // The collections and the automatic accounts are globals that outlive the fixture; without this,
  // a test would start with what the one before it loaded.
  ~ConstantFilesTest() override {
    for (auto& c : brolaj::ConstantCollections) c.reset();
    brolaj::AutoAccounts = brolaj::DefaultAutoAccounts();
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
};

TEST_F(ConstantFilesTest, NewFirmDirectoryGetsEveryConstantFileAndTheAutomaticAccounts) {
  for (int kind = 0; kind < brolaj::kConstantKinds; ++kind) brolaj::InitConstants(kind);
  brolaj::LoadAccountLists();
  brolaj::LoadSpecialSwitches();
  brolaj::LoadAutoAccounts();

  // Seven files and no more: loading the account lists and the special switches creates nothing,
  // while the automatic accounts are written when their file is missing.
  EXPECT_EQ(Files(), (std::vector<std::string>{"AutoCont.dat", "ConstAvD.dat", "ConstBnk.dat", "ConstCli.dat",
                                               "ConstFur.dat", "ConstIO.dat", "ConstMF.dat"}));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.beeps(), 0);

  EXPECT_EQ(ReadFile(dir / "ConstIO.dat"),
            Collection({
                Constant("Marfa depozit", 1, 1, {"371.01", "378.01", "", "", "607", "707", ""}),
                Constant("Marfa in magazin", 1, 1, {"371.02", "378.02", "", "", "607", "707", ""}),
                Constant("Material consumabil", 0, 1, {"301.01", "308", "", "", "601", "708", ""}),
                Constant("Materie prima", 1, 1, {"300", "308", "", "", "600", "708", ""}),
                Constant("Obiect de inventar", 0, 1, {"321", "328", "322", "", "602", "708", ""}),
                Constant("Mijloc fix(masini,utilaje)", 0, 1, {"212.03", "281", "", "", "672", "772", ""}),
                Constant("Ambalaj", 1, 1, {"381", "378", "", "", "607", "707", ""}),
                Constant("Semifabricat", 1, 1, {"341", "348", "711", "", "", "702", ""}),
                Constant("Produs", 1, 1, {"345", "348", "711", "", "", "701", ""}),
                Constant("Servicii", 0, 0, {"704", "", "", "", "", "704", ""}),
            }));
  EXPECT_EQ(ReadFile(dir / "ConstFur.dat"), kSupplierFile);
  EXPECT_EQ(ReadFile(dir / "ConstCli.dat"),
            Collection({Constant("Client 411", 1, 1, {"411", "", "", "", "", "", ""})}));
  // The bank names are padded to 20 characters and the names in the other five files are not, so
  // the difference shows in the length bytes.
  EXPECT_EQ(ReadFile(dir / "ConstBnk.dat"),
            Collection({
                Constant(Pad("Curent LEI", 20), 0, 0, {"512.01", "", "627", "766", "", "", ""}),
                Constant(Pad("Cec", 20), 0, 0, {"512.06", "", "", "", "", "", ""}),
                Constant(Pad("Casa LEI", 20), 0, 0, {"531.01", "", "", "", "", "", ""}),
                Constant(Pad("Curent DEVIZE", 20), 0, 0, {"512.04", "", "627", "766", "665", "765", "473"}),
                Constant(Pad("Casa DEVIZE", 20), 0, 0, {"531.04", "", "", "", "", "", "473"}),
                Constant(Pad("ACREDITIVE", 20), 0, 0, {"541", "", "", "", "", "", ""}),
                Constant(Pad("CREDITE term.scurt", 20), 0, 0, {"519", "", "", "", "", "", ""}),
                Constant(Pad("CREDITE term.lung", 20), 0, 0, {"162", "", "", "", "", "", ""}),
            }));
  EXPECT_EQ(ReadFile(dir / "ConstAvD.dat"),
            Collection({Constant("Avans trezorerie", 1, 1, {"542", "", "", "", "", "", ""})}));
  // Same name and flags as the sixth record of ConstIO.dat, but here the third and fourth accounts
  // are filled in, so the two defaults cannot be shared.
  EXPECT_EQ(ReadFile(dir / "ConstMF.dat"),
            Collection({Constant("Mijloc fix(masini,utilaje)", 0, 1,
                                 {"212.03", "281", "119", "111", "672", "772", ""})}));
  // The sizes by hand: a header of 8 bytes and 186 bytes a record.
  EXPECT_EQ(ReadFile(dir / "ConstIO.dat").size(), 8u + 10 * 186);
  // Literal bytes, independent of the helpers above, so that a mistake in them cannot hide. After
  // the header come id 60004 and the length 12 of "Furnizor 401".
  EXPECT_EQ(ReadFile(dir / "ConstFur.dat").substr(0, 12), Bytes({0x40, 0x9C, 1, 0, 0, 1, 0, 1, 0x64, 0xEA, 12, 'F'}));

  const std::vector<std::pair<std::string, std::string>> autoAccounts = {
      {"Inchidere cheltuieli", "121"}, {"Inchidere venituri", "121"},   {"TVA de plata", "442.03"},
      {"TVA de incasat", "442.04"},    {"TVA colectat", "442.07"},       {"TVA deductibil", "442.06"},
      {"TVA neexigibil", "442.08"},    {"Sintetic Furnizor AE", "408"},  {"Sintetic Client AE", "418"},
      {"Sintetic furnizori", "401"},   {"Sintetic clienti", "411"},      {"Furn direct pe chelt", "401"},
      {"Client direct pe ven", "411"}, {"Sintetic ob.inventar", "321"},  {"Sintetic amor.ob.inv", "322"},
      {"Sintetic mater.prime", "300"}, {"Sintetic consumabile", "301"},  {"Sintetic produse", "345"},
      {"Sintetic semifabric.", "341"}, {"Sintetic prod.rezid.", "346"},  {"Sintetic ven.prod.s.", "711"},
      {"Cota aprov.transport", "708"}, {"Discount", "628"},              {"Sintetic casa", "531"},
      {"Sintetic banca", "512"},       {"Compens. Furn/Client", "512.05"}, {"Casa in lei", "531.01"},
      {"Taxe vamale", "446"},          {"Comision vama", "447"},         {"Accize", "446"},
      {"Viramente interne", "581"},    {"Avans decontare", "542"},       {"Marfa depoz-baza", "371.01"},
      {"Transfer TVA ded", ""},        {"Marfa magaz-baza", "371.02"},   {"Transfer TVA cole", ""},
      {"Marfa consig-baza", "371.03"}, {"Transfer TVA neex", ""},        {"TVA deduct \x8Cn DVI", ""},
      {"Chelt in vama", "635"},
  };
  // The position in the list decides which titles are padded below, so an entry lost or added has
  // to stop the test here.
  ASSERT_EQ(autoAccounts.size(), 40u);
  std::string expected;
  for (size_t i = 0; i < autoAccounts.size(); ++i) {
    const std::string& title = autoAccounts[i].first;
    // The first 27 titles, up to "Casa in lei", are padded to 20 characters; from "Taxe vamale" on
    // they keep their own length. Both of these have 11 letters, yet their length bytes are 20 and
    // 11.
    expected += Field(i < 27 ? Pad(title, 20) : title, 21) + Field(autoAccounts[i].second, 21);
  }
  // This file is no object stream: it has neither header nor type ids, just 40 pairs of 21-byte
  // fields, 1680 bytes in all.
  EXPECT_EQ(ReadFile(dir / "AutoCont.dat"), expected);
  EXPECT_EQ(expected.size(), 40u * 42);

  // Indexed by kind, in the order ConstIO, ConstFur, ConstCli, ConstBnk, ConstAvD, ConstMF. The
  // plain numbers passed to InitConstants in the tests below follow the same order.
  const int counts[] = {10, 1, 1, 8, 1, 1};
  for (int kind = 0; kind < brolaj::kConstantKinds; ++kind) {
    ASSERT_NE(brolaj::ConstantCollections[kind], nullptr) << kind;
    EXPECT_EQ(brolaj::ConstantCollections[kind]->Count(), counts[kind]) << kind;
  }
}

TEST_F(ConstantFilesTest, FileWithRecordsIsUsedAsItStandsWhateverItHolds) {
  // Another module's record, an account record of another type, and an empty slot.
  const std::string account = Bytes({0x63, 0xEA, 0x91, 0x01, 0, 0, 0, 0, 0}) + std::string(60, '\0') + Bytes({0, 0});
  const std::string file =
      Collection({Constant("Client extern", 0, 1, {"4111", "", "", "", "", "", "x"}), account, Bytes({0, 0})}, 3, 1);
  WriteFile(dir / "ConstCli.dat", file);
  brolaj::InitConstants(2);
  // The empty slot counts as a record, so the count is 3 and the defaults stay out.
  EXPECT_EQ(brolaj::ConstantCollections[2]->Count(), 3);
  EXPECT_EQ(ReadFile(dir / "ConstCli.dat"), file);
  // No ConstCli.bak: the file was not written again, not even with the same bytes.
  EXPECT_EQ(Files(), std::vector<std::string>{"ConstCli.dat"});
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ConstantFilesTest, EmptyCollectionIsRefilledAndTheOldFileKept) {
  struct Case {
    std::string what, empty, refilled;
  };
  // In the first case just the count and the record are new, and the header keeps 5 and 7. In the
  // second the limit and delta of 1 are lost with the old type, and the new collection has 256 for
  // both.
  for (const auto& [what, empty, refilled] : std::vector<Case>{
           {"a plain collection keeps its Limit and Delta", Collection({}, 5, 7),
            Collection({Constant("Furnizor 401", 1, 1, {"401", "", "", "", "", "", ""})}, 5, 7)},
           // An empty sorted collection (a string collection, id 51) is replaced by a plain one.
           {"a collection of another type", Bytes({0x33, 0x00, 0, 0, 1, 0, 1, 0, 0}), kSupplierFile},
       }) {
    WriteFile(dir / "ConstFur.dat", empty);
    // The second round runs while the collection of the first is still in its slot, so
    // InitConstants also has to replace one that is already loaded.
    brolaj::InitConstants(1);
    EXPECT_EQ(ReadFile(dir / "ConstFur.dat"), refilled) << what;
    EXPECT_EQ(ReadFile(dir / "ConstFur.bak"), empty) << what;
    EXPECT_EQ(brolaj::ConstantCollections[1]->Count(), 1) << what;
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ConstantFilesTest, DamagedFileGivenUpGetsTheDefaultsAndIsKeptAsBackup) {
  // Sixty bytes are the header and 52 bytes of the record: id, name and flags take 39, and the cut
  // falls 13 bytes into the first account field.
  const std::string damaged = kSupplierFile.substr(0, 60);  // cut inside its record
  WriteFile(dir / "ConstFur.dat", damaged);
  // Once the data is given up, the file is treated like an empty one: refilled, with the old bytes
  // moved to the backup.
  ui.Answer(brolaj::cmNo).Answer(brolaj::cmYes);  // no retry; give the data up
  brolaj::InitConstants(1);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "\x03" "Eroare la citire din colectie\r\x03MAI INCERCAM ?");
  EXPECT_EQ(ReadFile(dir / "ConstFur.dat"), kSupplierFile);
  EXPECT_EQ(ReadFile(dir / "ConstFur.bak"), damaged);
}

TEST_F(ConstantFilesTest, SavedCollectionIsWrittenAndDisposedOf) {
  // The directory is empty, so this writes ConstAvD.dat with its one default record, the file that
  // turns up as the backup at the end.
  brolaj::InitConstants(4);
  brolaj::ConstantCollections[4]->Insert(std::make_unique<brolaj::AccountingConstant>(
      brolaj::MakeConstantBlock("Avans valuta", 1, 0, {"542.02", "", "", "", "", "", ""})));
  brolaj::SaveConstants(4);
  // Saving empties the slot, so the kind has to be loaded with InitConstants again before its
  // collection is used.
  EXPECT_EQ(brolaj::ConstantCollections[4], nullptr);
  // The inserted constant stands behind the default one: the collection keeps the order of
  // insertion.
  EXPECT_EQ(ReadFile(dir / "ConstAvD.dat"),
            Collection({Constant("Avans trezorerie", 1, 1, {"542", "", "", "", "", "", ""}),
                        Constant("Avans valuta", 1, 0, {"542.02", "", "", "", "", "", ""})}));
  EXPECT_EQ(ReadFile(dir / "ConstAvD.bak"),
            Collection({Constant("Avans trezorerie", 1, 1, {"542", "", "", "", "", "", ""})}));
}

}  // namespace

/*
 * Holds one collection of accounting constants per kind, where the kind indexes the file names,
 * the collections and the choice of defaults alike. InitConstants loads a kind's file and, when
 * that yields no records, fills the collection from the built-in tables, saves it and reads it
 * back. A successful save disposes of the collection, so InitConstants must run again before that
 * kind is used.
 */
#include "data/constant_files.h"

#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/accounting_constant.h"
#include "data/collection_file.h"

namespace brolaj {

// The order is tied to the cases of DefaultBlocks: moving a name here without moving its case
// would write one kind's defaults into another's file.
const std::array<const char*, kConstantKinds> kConstantFileNames = {
    "ConstIO.dat", "ConstFur.dat", "ConstCli.dat", "ConstBnk.dat", "ConstAvD.dat", "ConstMF.dat",
};

std::array<std::unique_ptr<streams::TCollection>, kConstantKinds> ConstantCollections;

namespace {

constexpr int16_t kNewCollectionLimit = 256;
constexpr int16_t kNewCollectionDelta = 256;
constexpr size_t kBankNameWidth = 20;

struct DefaultConstant {
  std::string_view name;
  uint8_t flag1, flag2;
  std::array<std::string_view, kConstantAccounts> accounts;
};

// The accounts stand in field order, Account1 to Account7, and an empty text keeps the later ones
// in their places.
const DefaultConstant kStockDefaults[] = {
    {"Marfa depozit", 1, 1, {"371.01", "378.01", "", "", "607", "707", ""}},
    {"Marfa in magazin", 1, 1, {"371.02", "378.02", "", "", "607", "707", ""}},
    {"Material consumabil", 0, 1, {"301.01", "308", "", "", "601", "708", ""}},
    {"Materie prima", 1, 1, {"300", "308", "", "", "600", "708", ""}},
    {"Obiect de inventar", 0, 1, {"321", "328", "322", "", "602", "708", ""}},
    {"Mijloc fix(masini,utilaje)", 0, 1, {"212.03", "281", "", "", "672", "772", ""}},
    {"Ambalaj", 1, 1, {"381", "378", "", "", "607", "707", ""}},
    {"Semifabricat", 1, 1, {"341", "348", "711", "", "", "702", ""}},
    {"Produs", 1, 1, {"345", "348", "711", "", "", "701", ""}},
    {"Servicii", 0, 0, {"704", "", "", "", "", "704", ""}},
};
const DefaultConstant kSupplierDefaults[] = {{"Furnizor 401", 1, 1, {"401", "", "", "", "", "", ""}}};
const DefaultConstant kClientDefaults[] = {{"Client 411", 1, 1, {"411", "", "", "", "", "", ""}}};
const DefaultConstant kAdvanceDefaults[] = {{"Avans trezorerie", 1, 1, {"542", "", "", "", "", "", ""}}};
const DefaultConstant kFixedAssetDefaults[] = {
    {"Mijloc fix(masini,utilaje)", 0, 1, {"212.03", "281", "119", "111", "672", "772", ""}}};

// The bank and cash accounts: a name padded to 20 characters and the accounts 1 and 3 to 7;
// the flags and account 2 are not used by these records and stay zero.
struct BankDefault {
  std::string_view name;
  std::array<std::string_view, 6> accounts;
};
const BankDefault kBankDefaults[] = {
    {"Curent LEI", {"512.01", "627", "766", "", "", ""}},
    {"Cec", {"512.06", "", "", "", "", ""}},
    {"Casa LEI", {"531.01", "", "", "", "", ""}},
    {"Curent DEVIZE", {"512.04", "627", "766", "665", "765", "473"}},
    {"Casa DEVIZE", {"531.04", "", "", "", "", "473"}},
    {"ACREDITIVE", {"541", "", "", "", "", ""}},
    {"CREDITE term.scurt", {"519", "", "", "", "", ""}},
    {"CREDITE term.lung", {"162", "", "", "", "", ""}},
};

template <size_t N>
std::vector<ConstantBlock> Blocks(const DefaultConstant (&defaults)[N]) {
  std::vector<ConstantBlock> blocks;
  for (const auto& d : defaults) blocks.push_back(MakeConstantBlock(d.name, d.flag1, d.flag2, d.accounts));
  return blocks;
}

std::vector<ConstantBlock> BankBlocks() {
  std::vector<ConstantBlock> blocks;
  for (const auto& d : kBankDefaults) {
    std::string name(d.name);
    // "Cec" becomes those 3 letters and 17 spaces; a name longer than 20 would be cut here.
    name.resize(kBankNameWidth, ' ');
    const auto& a = d.accounts;
    // For "Curent LEI" this gives Account1 512.01, Account3 627 and Account4 766, with Account2
    // left empty.
    blocks.push_back(MakeConstantBlock(name, 0, 0, {a[0], "", a[1], a[2], a[3], a[4], a[5]}));
  }
  return blocks;
}

std::vector<ConstantBlock> DefaultBlocks(int kind) {
  switch (kind) {
    case 0: return Blocks(kStockDefaults);
    case 1: return Blocks(kSupplierDefaults);
    case 2: return Blocks(kClientDefaults);
    case 3: return BankBlocks();
    case 4: return Blocks(kAdvanceDefaults);
    // Kind 5 comes here; InitConstants has already looked the kind up with at(), which throws for
    // one outside the table.
    default: return Blocks(kFixedAssetDefaults);
  }
}

}  // namespace

void InitConstants(int kind) {
  const std::string fileName = kConstantFileNames.at(kind);
  // A missing file and data the user gives up both come back as an empty collection, so both lead
  // to the defaults.
  auto collection = InitCollectionFile(fileName);
  if (collection->Count() > 0) {
    ConstantCollections[kind] = std::move(collection);
    return;
  }
  // The defaults go into a plain collection: an empty one of another type (a sorted one would
  // compare the new records as its own items) is replaced.
  const streams::TCollection& read = *collection;
  // Compares the exact type, since a dynamic_cast would also accept the derived collections that
  // must be replaced.
  if (typeid(read) != typeid(streams::TCollection))
    collection = std::make_unique<streams::TCollection>(kNewCollectionLimit, kNewCollectionDelta);
  for (const ConstantBlock& block : DefaultBlocks(kind))
    collection->Insert(std::make_unique<AccountingConstant>(block));
  ConstantCollections[kind] = std::move(collection);
  // The save empties the slot, hence the second read: the slot ends up with what the file holds,
  // which is an empty collection if the user gave up the save and no file exists.
  SaveConstants(kind);
  ConstantCollections[kind] = InitCollectionFile(fileName);
}

// Saving an empty collection deletes its file, so the next InitConstants brings the defaults back.
void SaveConstants(int kind) {
  SaveCollectionFile(ConstantCollections.at(kind), kConstantFileNames.at(kind));
}

}  // namespace brolaj

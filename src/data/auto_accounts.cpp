#include "data/auto_accounts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "platform/text/short_str.h"
#include "ui/user_interface.h"

namespace brolaj {
namespace {

constexpr const char* kFileName = "AutoCont.dat";
// Files of this many records or fewer are completed from the table.
constexpr size_t kShortFileRecords = 37;
// The first titles are stored padded with spaces to their full width.
constexpr size_t kPaddedTitles = 27;

struct AutoAccountDefault {
  std::string_view title;
  std::string_view account;
};

const AutoAccountDefault kDefaults[kAutoAccountCount] = {
    {"Inchidere cheltuieli", "121"},
    {"Inchidere venituri", "121"},
    {"TVA de plata", "442.03"},
    {"TVA de incasat", "442.04"},
    {"TVA colectat", "442.07"},
    {"TVA deductibil", "442.06"},
    {"TVA neexigibil", "442.08"},
    {"Sintetic Furnizor AE", "408"},
    {"Sintetic Client AE", "418"},
    {"Sintetic furnizori", "401"},
    {"Sintetic clienti", "411"},
    {"Furn direct pe chelt", "401"},
    {"Client direct pe ven", "411"},
    {"Sintetic ob.inventar", "321"},
    {"Sintetic amor.ob.inv", "322"},
    {"Sintetic mater.prime", "300"},
    {"Sintetic consumabile", "301"},
    {"Sintetic produse", "345"},
    {"Sintetic semifabric.", "341"},
    {"Sintetic prod.rezid.", "346"},
    {"Sintetic ven.prod.s.", "711"},
    {"Cota aprov.transport", "708"},
    {"Discount", "628"},
    {"Sintetic casa", "531"},
    {"Sintetic banca", "512"},
    {"Compens. Furn/Client", "512.05"},
    {"Casa in lei", "531.01"},
    {"Taxe vamale", "446"},
    {"Comision vama", "447"},
    {"Accize", "446"},
    {"Viramente interne", "581"},
    {"Avans decontare", "542"},
    {"Marfa depoz-baza", "371.01"},
    {"Transfer TVA ded", ""},
    {"Marfa magaz-baza", "371.02"},
    {"Transfer TVA cole", ""},
    {"Marfa consig-baza", "371.03"},
    {"Transfer TVA neex", ""},
    {"TVA deduct \x8Cn DVI", ""},  // 0x8C: the letter î in code page 437
    {"Chelt in vama", "635"},
};

// Entries 34, 36 and 38: the transfers that follow each merchandise entry.
bool IsTransferEntry(size_t index) { return index == 33 || index == 35 || index == 37; }

bool AccountBeginsWith37(const uint8_t* record) {
  const uint8_t* account = record + kAutoAccountTextMax + 1;
  return account[0] >= 2 && account[1] == '3' && account[2] == '7';
}

void ThreeBeeps() {
  for (int i = 0; i < 3; ++i) CurrentUserInterface().Beep();
}

}  // namespace

std::array<AutoAccountRecord, kAutoAccountCount> DefaultAutoAccounts() {
  std::array<AutoAccountRecord, kAutoAccountCount> table{};
  for (size_t i = 0; i < kAutoAccountCount; ++i) {
    std::string title(kDefaults[i].title);
    if (i < kPaddedTitles) title.resize(kAutoAccountTextMax, ' ');
    text::EncodeFixedStr(table[i].data(), title, kAutoAccountTextMax);
    text::EncodeFixedStr(table[i].data() + kAutoAccountTextMax + 1, kDefaults[i].account, kAutoAccountTextMax);
  }
  return table;
}

std::array<AutoAccountRecord, kAutoAccountCount> AutoAccounts = DefaultAutoAccounts();

void LoadAutoAccounts() {
  WaitFileAccess(kFileName);
  dos::File file;
  if (const dos::DosError e = file.Open(kFileName, dos::OpenMode::kRead); e != dos::kOk) {
    // A file that exists but cannot be opened (another station's lock) is not written over,
    // as DOS would not let it be created over either.
    if (e == dos::kFileNotFound) {
      WriteAutoAccounts();
    } else {
      ThreeBeeps();
    }
    return;
  }
  // At most the 40 records are read; a short file is read whole, to be kept as its backup.
  int64_t size = 0;
  const bool sized = file.Size(size) == dos::kOk;
  const size_t wanted = size_t(std::clamp<int64_t>(size, 0, kAutoAccountCount * kAutoAccountRecordSize));
  std::string bytes(wanted, '\0');
  size_t got = 0;
  const bool whole = sized && file.Read(bytes.data(), bytes.size(), got) == dos::kOk && got == wanted;
  bytes.resize(got);
  file.Close();

  const size_t records = std::min(bytes.size() / kAutoAccountRecordSize, kAutoAccountCount);
  for (size_t i = 0; i < records; ++i) {
    const auto* record = reinterpret_cast<const uint8_t*>(bytes.data()) + i * kAutoAccountRecordSize;
    if (IsTransferEntry(i) && AccountBeginsWith37(record)) continue;
    std::copy_n(record, kAutoAccountRecordSize, AutoAccounts[i].begin());
  }
  if (sized && uint64_t(size) / kAutoAccountRecordSize > kShortFileRecords) return;

  // A short file is completed only once the file as it was is kept whole beside it.
  if (!whole || WriteWholeFile(BackupName(kFileName), bytes) != dos::kOk) {
    ThreeBeeps();
    return;
  }
  WriteAutoAccounts();
}

void WriteAutoAccounts() {
  WaitFileAccess(kFileName);
  std::string bytes;
  for (const AutoAccountRecord& record : AutoAccounts) bytes.append(record.begin(), record.end());
  if (WriteWholeFile(kFileName, bytes) != dos::kOk) ThreeBeeps();
}

}  // namespace brolaj

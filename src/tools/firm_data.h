// The firm's identification data (name, town and its abbreviation, county, address,
// trade-register number, fiscal code), kept for the whole run and stored in "Firma.dat" of
// the current directory as one FirmRecord. Its IdentityText holds five fields padded to
// fixed widths: FirmName 1-25, Town 26-45, County 46-65, TownAbbrev 66-70, FiscalCode
// 71-90; RegisterNo lies in the record's block and the address in AddressText. Everything
// else the record holds belongs to the suite's other modules and is written back unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/dos_error.h"
#include "tools/firm_record.h"

namespace brolaj {

// The fields' largest lengths.
constexpr size_t kFirmNameMax = 25;
constexpr size_t kTownMax = 20;
constexpr size_t kTownAbbrevMax = 5;
constexpr size_t kCountyMax = 20;
constexpr size_t kAddressMax = 75;
constexpr size_t kTradeRegNoMax = 20;
constexpr size_t kFiscalCodeMax = 20;
constexpr size_t kIdentityTextSize = kFirmNameMax + kTownMax + kCountyMax + kTownAbbrevMax + kFiscalCodeMax;

constexpr const char* kFirmFile = "Firma.dat";

// Texts in CP437.
struct FirmIdentityFields {
  std::string FirmName;
  std::string Town;
  std::string TownAbbrev;
  std::string County;
  std::string Address;
  std::string TradeRegNo;
  std::string FiscalCode;

  bool operator==(const FirmIdentityFields&) const = default;
};

extern FirmIdentityFields FirmIdentity;

// The firm of a data directory that has no readable "Firma.dat": a name that says so and
// empty fields, so that no list ever names an invented firm.
FirmIdentityFields DefaultFirmIdentity();

// The fields of a record, each without its trailing spaces.
FirmIdentityFields FirmIdentityOf(const FirmRecord& record);

// The record for `firm`. `previous`, the record of the file being replaced, gives the bytes
// of the block and the identity text past its 90 characters; a new file gets zeros there.
FirmRecord FirmRecordOf(const FirmIdentityFields& firm, const FirmRecord* previous);

enum class FirmFileState { kRead, kMissing, kDamaged };

// Reads "Firma.dat" into FirmIdentity; when it is missing or is no firm record the default
// firm takes its place (and a damaged file is reported to the user).
FirmFileState LoadFirmIdentity();

// The firm name that "Firma.dat" of the data directory `directory` holds; none when it has
// no readable firm record or the name is empty. Shows nothing.
std::optional<std::string> FirmNameIn(const std::string& directory);

// Writes FirmIdentity to "Firma.dat" through a temporary file, keeping what the file held for
// the other modules; the DOS error code of a failure.
dos::DosError SaveFirmIdentity();

}  // namespace brolaj

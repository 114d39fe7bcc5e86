/*
 * Converts the firm's data between the fields kept in FirmIdentity and the stored FirmRecord, and
 * reads and writes the record's file. Loading goes through ReadFile and FirmIdentityOf into
 * FirmIdentity; without a record the default firm goes there instead. Saving first reads the old
 * file again, since FirmRecordOf takes from it the bytes that have no field here, and then
 * replaces the file. FirmNameIn takes the same reading path for another directory but leaves
 * FirmIdentity alone.
 */
#include "tools/firm_data.h"

#include <algorithm>
#include <memory>

#include "data/file_access.h"
#include "platform/streams/dos_stream.h"
#include "platform/text/short_str.h"
#include "ui/message_box.h"

namespace brolaj {

FirmIdentityFields FirmIdentity = DefaultFirmIdentity();

namespace {

std::string WithoutTrailingSpaces(std::string s) {
  // For an empty text or one of spaces only the search gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Characters `from` (0-based) to `from + width` of the identity text, as far as it goes.
std::string Slice(const std::string& text, size_t from, size_t width) {
  // substr throws when it starts past the end, so a field the text does not reach comes back
  // empty: a text of 30 characters gives a town of 5 and no county.
  return from < text.size() ? WithoutTrailingSpaces(text.substr(from, width)) : std::string();
}

std::string Padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

struct ReadFirmFile {
  FirmFileState state = FirmFileState::kMissing;
  std::unique_ptr<FirmRecord> record;
};

ReadFirmFile ReadFile(const std::string& fileName = kFirmFile) {
  ReadFirmFile read;
  streams::TDosStream stream(fileName, streams::stOpenRead);
  if (stream.Status() != streams::stOk) {
    // Only a file that is not there counts as missing; another failure to open it counts as
    // damage, so LoadFirmIdentity warns of it.
    read.state = stream.ErrorInfo() == dos::kFileNotFound ? FirmFileState::kMissing : FirmFileState::kDamaged;
    return read;
  }
  std::unique_ptr<streams::TStreamable> object = stream.Get();
  auto* record = dynamic_cast<FirmRecord*>(object.get());
  // The cast gives null for an object of another class and for no object at all, so both end as
  // damaged.
  if (stream.Status() != streams::stOk || !record) {
    read.state = FirmFileState::kDamaged;
    return read;
  }
  object.release();
  read.record.reset(record);
  read.state = FirmFileState::kRead;
  return read;
}

}  // namespace

FirmIdentityFields DefaultFirmIdentity() {
  FirmIdentityFields firm;
  firm.FirmName = "FIRMA NECONFIGURATA";
  return firm;
}

FirmIdentityFields FirmIdentityOf(const FirmRecord& record) {
  const std::string identity = record.IdentityText.value_or(std::string());
  FirmIdentityFields firm;
  size_t at = 0;
  firm.FirmName = Slice(identity, at, kFirmNameMax);
  firm.Town = Slice(identity, at += kFirmNameMax, kTownMax);
  firm.County = Slice(identity, at += kTownMax, kCountyMax);
  firm.TownAbbrev = Slice(identity, at += kCountyMax, kTownAbbrevMax);
  firm.FiscalCode = Slice(identity, at += kTownAbbrevMax, kFiscalCodeMax);
  // A length byte past the field's 20 characters would reach into the next field.
  const uint8_t length = std::min<uint8_t>(record.Block[kRegisterNoOffset], kRegisterNoMax);
  const auto* text = reinterpret_cast<const char*>(record.Block.data() + kRegisterNoOffset + 1);
  firm.TradeRegNo = WithoutTrailingSpaces(std::string(text, length));
  firm.Address = WithoutTrailingSpaces(record.AddressText.value_or(std::string()).substr(0, kAddressMax));
  return firm;
}

FirmRecord FirmRecordOf(const FirmIdentityFields& firm, const FirmRecord* previous) {
  FirmRecord record;
  // Each field takes its full width, as FirmIdentityOf finds them by position alone: a town left
  // at 4 characters would move the county 16 places towards the start.
  std::string identity = Padded(firm.FirmName, kFirmNameMax) + Padded(firm.Town, kTownMax) +
                         Padded(firm.County, kCountyMax) + Padded(firm.TownAbbrev, kTownAbbrevMax) +
                         Padded(firm.FiscalCode, kFiscalCodeMax);
  if (previous) {
    const std::string old = previous->IdentityText.value_or(std::string());
    if (old.size() > kIdentityTextSize) identity += old.substr(kIdentityTextSize);
    record.Block = previous->Block;
  }
  record.IdentityText = identity;
  // Encoded after the old block is copied in, or the copy would put the old register number back.
  text::EncodeFixedStr(record.Block.data() + kRegisterNoOffset, firm.TradeRegNo.substr(0, kRegisterNoMax),
                       kRegisterNoMax);
  record.AddressText = firm.Address.substr(0, kAddressMax);
  return record;
}

FirmFileState LoadFirmIdentity() {
  ReadFirmFile read = ReadFile();
  FirmIdentity = read.record ? FirmIdentityOf(*read.record) : DefaultFirmIdentity();
  if (read.state == FirmFileState::kDamaged) {
    MessageBox(std::string(kFirmFile) + " nu contine datele firmei (fisier deteriorat\rsau de alt tip).\r" +
                   "Pana la o noua instalare a datelor firmei\rse foloseste FIRMA NECONFIGURATA.",
               mfWarning | mfOKButton);
  }
  return read.state;
}

std::optional<std::string> FirmNameIn(const std::string& directory) {
  const ReadFirmFile read = ReadFile(directory + "\\" + kFirmFile);
  if (!read.record) return std::nullopt;
  std::string name = FirmIdentityOf(*read.record).FirmName;
  if (name.empty()) return std::nullopt;
  return name;
}

dos::DosError SaveFirmIdentity() {
  const ReadFirmFile previous = ReadFile();
  const FirmRecord record = FirmRecordOf(FirmIdentity, previous.record.get());
  streams::TMemoryStream bytes;
  // The record is first built in memory, so that a stream error ends here with the file on disk
  // untouched.
  bytes.Put(&record);
  if (bytes.Status() != streams::stOk) return dos::kWriteFault;
  return WriteWholeFile(kFirmFile, bytes.bytes());
}

}  // namespace brolaj

/*
 * Loads printer codes in two steps: a pointer file gives the name of a set-up file, whose
 * fixed-size records are then decoded into the shared PrinterCodes table. LoadPrinterSetup clears
 * PrinterSetupName first and assigns the table and the name together after a complete read, so an
 * early return leaves the table untouched and the name empty. The decoding and encoding functions
 * work on their arguments alone.
 */
#include "print/printer_setup.h"

#include <algorithm>
#include <stdexcept>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "platform/text/short_str.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

// The first line of `fileName` (at most 255 characters), or none when it cannot be read.
// Only the start of the file is read, so a huge file costs nothing.
std::optional<std::string> FirstLine(const std::string& fileName) {
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk) return std::nullopt;
  // Room for the longest name and its CR LF; a line without an end can fill all of it, hence the
  // second cut below.
  char buffer[text::kShortStrMax + 2];
  size_t got = 0;
  const dos::DosError e = file.Read(buffer, sizeof buffer, got);
  file.Close();
  if (e != dos::kOk) return std::nullopt;
  const std::string_view start(buffer, got);
  const std::string_view line = start.substr(0, start.find_first_of("\r\n"));
  return std::string(line.substr(0, text::kShortStrMax));
}

void ReportReadError(const std::string& fileName) {
  MessageBox("Eroare la citirea fisierului imprimantei:\r\x03" + fileName + "\r\x03Raman codurile implicite.",
             mfError | mfOKButton);
}

}  // namespace

std::string PrinterSetupName;

PrinterCodeTable DecodePrinterSetup(const uint8_t* bytes) {
  PrinterCodeTable codes;
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    // Record 2 starts at byte 42, its text at 43. A length byte of 200 is read as 20, so the copy
    // stays inside the record.
    const uint8_t* record = bytes + i * kPrinterSetupRecordSize;
    codes[i].assign(reinterpret_cast<const char*>(record + 1), std::min<size_t>(record[0], kPrinterCodeMax));
  }
  return codes;
}

std::string EncodePrinterSetup(const PrinterCodeTable& codes) {
  std::string bytes(kPrinterSetupSize, '\0');
  for (size_t i = 0; i < kPrinterCodeCount; ++i)
    text::EncodeFixedStr(reinterpret_cast<uint8_t*>(bytes.data()) + i * kPrinterSetupRecordSize, codes[i],
                         kPrinterCodeMax);
  return bytes;
}

void LoadPrinterSetup(const std::string& suiteRoot) {
  PrinterSetupName.clear();
  const std::string pointer = suiteRoot + "Printer.Dat";
  WaitFileAccess(pointer);
  const auto name = FirstLine(pointer);
  if (!name || name->empty()) return;

  WaitFileAccess(*name);
  dos::File file;
  int64_t size = 0;
  if (file.Open(*name, dos::OpenMode::kRead) != dos::kOk) return;
  // The size is settled before reading, so a failure further down concerns a file of the right
  // size and is reported.
  if (file.Size(size) != dos::kOk || size != int64_t(kPrinterSetupSize)) {
    file.Close();
    return;
  }
  uint8_t bytes[kPrinterSetupSize];
  size_t got = 0;
  const dos::DosError e = file.Read(bytes, sizeof bytes, got);
  file.Close();
  if (e != dos::kOk || got != sizeof bytes) {
    ReportReadError(*name);
    return;
  }
  PrinterCodes = DecodePrinterSetup(bytes);
  PrinterSetupName = *name;
}

}  // namespace brolaj

#include "data/session_period.h"

#include <algorithm>
#include <memory>

#include "data/file_access.h"
#include "data/month_dialog.h"
#include "data/working_period.h"
#include "platform/dos/attribute_wait.h"
#include "platform/dos/clock.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "platform/tv/desktop.h"
#include "platform/tv/program.h"
#include "state/module_state.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace brolaj {

uint8_t FirstMonth = 0;
uint16_t FirstYear = 0;
uint8_t LockedMonth = 1;

namespace {

constexpr const char* kPeriodFile = "Luna&an.Dat";
constexpr const char* kFirstPeriodFile = "FIRST.Dat";
constexpr const char* kLockedMonthFile = "Blocaj.Dat";
constexpr const char* kModifiedFile = "Modificat.dat";
constexpr size_t kPeriodRecordSize = 3;  // month (1), year (2)

// A file of the data directory. Before the directories are fixed (tests) the current
// directory stands for it.
std::string DataFile(const std::string& name) { return DataDir.empty() ? name : DataDir + "\\" + name; }

void TwoBeeps() {
  CurrentUserInterface().Beep();
  CurrentUserInterface().Beep();
}

enum class Wait { kAttributes, kWithBusyIndicator };

struct ReadResult {
  bool opened = false;
  bool missing = false;  // the file does not exist
  std::string bytes;     // at most the size asked for
};

// Opens an existing file of the data directory for reading and reads at most `size` bytes;
// two beeps when it cannot be closed.
ReadResult ReadSmallFile(const std::string& name, size_t size, Wait wait) {
  ReadResult result;
  const dos::DosError waited =
      wait == Wait::kWithBusyIndicator ? dos::DosError(WaitFileAccess(name)) : dos::WaitForAttributes(name);
  dos::File file;
  const dos::DosError opened = file.Open(name, dos::OpenMode::kRead);
  if (opened != dos::kOk) {
    result.missing = waited == dos::kFileNotFound || opened == dos::kFileNotFound;
    return result;
  }
  result.opened = true;
  result.bytes.resize(size);
  size_t got = 0;
  file.Read(result.bytes.data(), size, got);  // a failed read counts as a short file
  result.bytes.resize(got);
  if (file.Close() != dos::kOk) TwoBeeps();
  return result;
}

// Replaces a file of the data directory with `bytes`; two beeps when that fails.
void WriteSmallFile(const std::string& name, const std::string& bytes) {
  dos::WaitForAttributes(name);
  if (WriteWholeFile(name, bytes) != dos::kOk) TwoBeeps();
}

std::string PeriodRecord(uint8_t month, uint16_t year) {
  std::string record(1, char(month));
  text::AppendU16(record, year);
  return record;
}

// The month and year of a period record, each only when the record holds it whole.
void ReadPeriodRecord(const std::string& bytes, uint8_t& month, uint16_t& year) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() >= 1) month = b[0];
  if (bytes.size() >= kPeriodRecordSize) year = text::DecodeU16(b + 1);
}

bool PeriodAccepted(uint8_t month, uint16_t year) {
  return month != 0 && year >= kFirstPeriodYear && year <= LatestPeriodYear();
}

// The year, then the month until one is confirmed, then the files. Nothing is written when
// the questions cannot be shown.
bool AskPeriod() {
  if (!AskYear()) return false;
  do {
    if (!ChooseMonth()) return false;
  } while (CurrentMonth == 0);
  WritePeriod();
  return true;
}

// "DF" + what follows the last F of the data directory (the firm's number) + ".arj".
std::string ArchiveName() {
  const size_t f = DataDir.find_last_of('F');
  return "DF" + (f == std::string::npos ? std::string("0") : DataDir.substr(f + 1)) + ".arj";
}

void ReportArchive() {
  const std::string archive = ArchiveName();
  dos::WaitForAttributes(archive);
  dos::File file;
  if (file.Open(archive, dos::OpenMode::kRead) != dos::kOk) return;
  file.Close();
  MessageBox("Probabil datele sunt arhivate...", mfInformation | mfOKButton);
}

}  // namespace

uint16_t LatestPeriodYear() { return uint16_t(std::min(dos::CurrentClock().Now().year + 1, 0xFFFF)); }

std::optional<uint16_t> YearAnswer(const std::string& text) {
  uint32_t year = 0;
  bool digits = false;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    year = std::min<uint32_t>(year * 10 + uint32_t(c - '0'), 0x10000);  // any larger is out of range too
    digits = true;
  }
  if (!digits || year < kFirstPeriodYear || year > LatestPeriodYear()) return std::nullopt;
  return uint16_t(year);
}

void LoadCurrentPeriod() {
  const ReadResult read = ReadSmallFile(DataFile(kPeriodFile), kPeriodRecordSize, Wait::kAttributes);
  if (!read.opened) {
    const uint8_t month = CurrentMonth;
    CurrentMonth = 0;
    if (AskPeriod()) {
      ReportArchive();
    } else {
      CurrentMonth = month;
    }
    return;
  }
  ReadPeriodRecord(read.bytes, CurrentMonth, CurrentYear);
  if (!PeriodAccepted(CurrentMonth, CurrentYear)) AskPeriod();
}

bool AskYear() {
  if (!tv::TProgram::deskTop) return false;
  std::string text;
  std::optional<uint16_t> year;
  do {
    CurrentUserInterface().Beep();
    InputBox("An curent", "Introdu anul curent:", text, 7, 0);
  } while (!(year = YearAnswer(text)));
  CurrentYear = *year;
  return true;
}

bool ChooseMonth() {
  if (!tv::TProgram::deskTop || !tv::TProgram::application) return false;
  auto dialog = tv::TProgram::application->ValidView(std::make_unique<MonthDialog>(CurrentMonth));
  if (!dialog) return false;
  if (tv::TProgram::deskTop->ExecView(dialog.get()) == cmOK && dialog->Month() != 0) CurrentMonth = dialog->Month();
  return true;
}

void WritePeriod() {
  WriteSmallFile(DataFile(kPeriodFile), PeriodRecord(CurrentMonth, CurrentYear));
  WriteSmallFile(DataFile(kLockedMonthFile), std::string(1, char(LockedMonth)));
}

void LoadFirstPeriod() {
  const std::string name = DataFile(kFirstPeriodFile);
  const ReadResult read = ReadSmallFile(name, kPeriodRecordSize, Wait::kWithBusyIndicator);
  if (read.opened) {
    ReadPeriodRecord(read.bytes, FirstMonth, FirstYear);
    return;
  }
  FirstMonth = CurrentMonth;
  FirstYear = CurrentYear;
  // A file that exists but cannot be read is another program's: it is not written over.
  if (read.missing) {
    WriteSmallFile(name, PeriodRecord(FirstMonth, FirstYear));
  } else {
    TwoBeeps();
  }
}

void LoadLockedMonth() {
  const std::string name = DataFile(kLockedMonthFile);
  const ReadResult read = ReadSmallFile(name, 1, Wait::kWithBusyIndicator);
  if (read.opened) {
    if (!read.bytes.empty()) LockedMonth = uint8_t(read.bytes[0]);
    return;
  }
  LockedMonth = FirstMonth;
  if (read.missing) {
    WriteSmallFile(name, std::string(1, char(LockedMonth)));
  } else {
    TwoBeeps();
  }
}

void LoadDataModified() {
  const ReadResult read = ReadSmallFile(DataFile(kModifiedFile), 1, Wait::kAttributes);
  if (!read.opened) {
    DataModified = true;
    return;
  }
  if (!read.bytes.empty()) DataModified = read.bytes[0] != 0;
}

}  // namespace brolaj

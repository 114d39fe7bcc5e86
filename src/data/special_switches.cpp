#include "data/special_switches.h"

#include <algorithm>
#include <string>

#include "platform/dos/attribute_wait.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "state/module_state.h"
#include "ui/message_dialog.h"

namespace brolaj {

std::array<uint16_t, kSpecialWords> SpecialValues{};
bool SpecialSwitch1 = false, SpecialSwitch2 = false, SpecialSwitch3 = false, SpecialSwitch4 = false,
     SpecialSwitch5 = false, SpecialSwitch6 = false, SpecialSwitch7 = false, SpecialSwitch8 = false,
     SpecialSwitch9 = false, SpecialSwitch10 = false, SpecialSwitch11 = false, SpecialSwitch12 = false;
uint16_t SpecialWidth = kSpecialWidthMin;
uint16_t SpecialCount = 8;

namespace {

using Record = std::array<uint16_t, kSpecialWords>;

// Before the directories are fixed (tests) the current directory stands for the data directory.
std::string FileName() { return DataDir.empty() ? "SpecCon.dat" : DataDir + "\\SpecCon.dat"; }

// Record `number` (from 1) of the file; false when the file does not hold it whole or it
// cannot be read, which does not keep the next one from being read.
bool ReadRecord(dos::File& file, int number, Record& record) {
  uint8_t bytes[kSpecialRecordSize];
  size_t got = 0;
  if (file.Seek(int64_t(number - 1) * int64_t(kSpecialRecordSize)) != dos::kOk) return false;
  if (file.Read(bytes, sizeof bytes, got) != dos::kOk || got != sizeof bytes) return false;
  for (size_t i = 0; i < kSpecialWords; ++i) record[i] = text::DecodeU16(bytes + 2 * i);
  return true;
}

void TakeSwitches(const Record& w) {
  SpecialSwitch1 = w[0] != 0;
  SpecialSwitch2 = w[1] != 0;
  SpecialWidth = std::clamp(w[2], kSpecialWidthMin, kSpecialWidthMax);
  SpecialSwitch3 = w[3] != 0;
  SpecialSwitch4 = w[4] != 0;
  SpecialSwitch5 = w[5] != 0;
  SpecialSwitch6 = w[6] != 0;
  SpecialSwitch7 = w[7] == 0;
  SpecialSwitch8 = w[8] == 0;
  SpecialSwitch9 = w[9] == 0;
  AutoCloseMessages = w[10] != 0;
  SpecialSwitch10 = w[11] != 0;
  SpecialSwitch11 = w[12] != 0;
  SpecialCount = SpecialSwitch10 ? 7 : 8;
}

}  // namespace

void LoadSpecialSwitches() {
  const std::string name = FileName();
  dos::WaitForAttributes(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  Record record{};
  if (ReadRecord(file, 1, record)) SpecialValues = record;
  if (ReadRecord(file, 2, record)) TakeSwitches(record);
  if (ReadRecord(file, 3, record)) SpecialSwitch12 = record[0] != 0;
  file.Close();
}

}  // namespace brolaj

// Fuzz target: "Queue.dat" as any station, program or damaged disk may leave it (records
// naming any path, counts that are no number, lengths above 200, records cut short, NUL
// bytes), worked through by the background printer of a station that is always ready, over
// a "Print.mng" that holds three job files, a link to a file outside and a directory under
// job names. Any input must end without a crash or a hang, print only what the job files
// hold, and leave every file outside "Print.mng" as it was; every name a record yields has
// the job files' form.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/dos/dos_path.h"
#include "print/print_queue.h"
#include "print/printer_codes.h"
#include "print/printer_destination.h"
#include "print/queue_record.h"
#include "print/queue_settings.h"
#include "ready_port.h"
#include "register_fixture.h"
#include "state/module_state.h"
#include "ui/seconds_counter.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string kOutside = "outside\r\n";
const std::string kJobs[] = {"unu\r\n", "doi\r\ndoi\r\n", "trei\x0C\r\n"};

void Write(const fs::path& path, const std::string& bytes) {
  fuzzing::Put(path.string(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string taken;
  static const bool installed = [] {
    brolaj::SetPortOpener([](const std::string&) { return std::make_unique<ReadyPort>(taken); });
    return true;
  }();
  (void)installed;
  fuzzing::EnterFreshDirectory();
  const fs::path root = fs::current_path();
  brolaj::SuiteRoot = *dos::DiskPathToDos(root.string()) + "\\";
  brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
  const fs::path mng = root / "Print.mng";
  fs::create_directory(mng);
  Write(root / "Outside.dat", kOutside);
  Write(root / "P0000001.dat", kOutside);
  for (int n = 0; n < 3; ++n) Write(mng / brolaj::JobFileName(n + 1), kJobs[n]);
  fs::create_symlink(root / "Outside.dat", mng / brolaj::JobFileName(4));
  fs::create_directory(mng / brolaj::JobFileName(5));
  fuzzing::Put((mng / "Queue.dat").string(), data, size);

  for (size_t at = 0; at < size; at += brolaj::kQueueRecordSize) {
    const brolaj::QueueRecord record =
        brolaj::ParseQueueRecord(std::string_view(reinterpret_cast<const char*>(data) + at, size - at));
    Check(record.linesPrinted >= 0 && record.linesPrinted <= brolaj::kQueueCountMax);
    if (const auto name = brolaj::SafeJobName(record.jobPath)) Check(name->size() == 12 && (*name)[0] != '.');
  }

  brolaj::PrintQueueOn = true;
  brolaj::QueuePaused = false;
  brolaj::CheckInterval = 0;
  brolaj::LinesPerTick = uint8_t(1 + (size > 0 ? data[size - 1] % 3 : 0));
  brolaj::SecondsCounter = 0;
  taken.clear();
  for (int step = 0; step < 400 && brolaj::PrintQueueOn && fs::exists(mng / "Queue.dat"); ++step) brolaj::QueueTick();
  brolaj::SaveQueuePosition();
  brolaj::ForgetOpenJob();

  // Only the job files' lines, each ended, after reset codes.
  std::string left = taken;
  while (!left.empty()) {
    bool matched = false;
    for (const char* piece : {"\x1B\x40\r\n", "unu\r\n", "doi\r\n", "trei\x0C\r\n"}) {
      if (left.starts_with(piece)) {
        left.erase(0, std::string_view(piece).size());
        matched = true;
        break;
      }
    }
    Check(matched);
  }
  Check(ReadWhole(root / "Outside.dat") == kOutside);
  Check(ReadWhole(root / "P0000001.dat") == kOutside);
  return 0;
}

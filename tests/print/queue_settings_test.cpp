// The print-queue settings read at start-up from PrnManag.dat.
#include "print/queue_settings.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

// Collects the four globals so that one comparison checks them together, with the defaulted
// operator.
struct Settings {
  bool on, paused;
  int interval, lines;
  bool operator==(const Settings&) const = default;
};

Settings Load(const testing_support::TempDir& root) {
  // Set beforehand, so that the check after the load proves that the load clears it.
  brolaj::JobOpen = true;
  brolaj::LoadQueueSettings(root.path().string() + "/");
  EXPECT_FALSE(brolaj::JobOpen);
  return {brolaj::PrintQueueOn, brolaj::QueuePaused, brolaj::CheckInterval, brolaj::LinesPerTick};
}

// The bytes are, in order: queue on, paused, interval, lines per tick. With two bytes "\x01\x00"
// the pause is taken from the file, the interval and lines stay at 1 and 33, and the queue is off
// although its byte says on.
TEST(QueueSettings, EachByteReadReplacesItsSettingAndAShortFileTurnsTheQueueOff) {
  testing_support::TempDir root;
  testing_support::ScriptedUserInterface ui;
  EXPECT_EQ(Load(root), (Settings{false, true, 1, 33}));  // no file: straight to the printer port
  struct Case {
    std::string bytes;
    Settings settings;
  };
  for (const auto& [bytes, settings] : {
           // Any non-zero byte counts as on, and a fifth byte is ignored. This case leaves 0 and 0
           // behind, so the next one also proves that each load begins from the defaults.
           Case{std::string("\x01\x00\x05\x0A", 4), {true, false, 5, 10}},
           Case{std::string("\x02\x00\x00\x00\xFF", 5), {true, false, 0, 0}},
           Case{std::string("\x01\x00", 2), {false, false, 1, 33}},
           Case{"\x01", {false, true, 1, 33}},
           Case{"", {false, true, 1, 33}},
       }) {
    testing_support::WriteFile(root / "prnmanag.DAT", bytes);
    EXPECT_EQ(Load(root), settings) << bytes.size();
  }
}

TEST(QueueSettings, AFailedCloseTurnsTheQueueOff) {
  testing_support::TempDir root;
  testing_support::ScriptedUserInterface ui;
  testing_support::WriteFile(root / "PrnManag.dat", std::string("\x01\x00\x05\x0A", 4));
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kClose, .error = dos::kGeneralFailure, .pathPart = "PrnManag"});
  dos::ScopedFileSystem use(faults);
  // The four bytes were read and keep their effect; the failed close changes just the first
  // setting.
  EXPECT_EQ(Load(root), (Settings{false, false, 5, 10}));
}

}  // namespace

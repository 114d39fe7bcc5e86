// Stations sharing one print queue: several processes, each the module's queue code with no
// terminal, write jobs into the same "Print.mng" while they print the queue in background
// steps, until every job was queued and the queue is empty. Every job must be printed exactly
// once, whole and in one piece, the jobs of each station in the order it queued them, and
// nothing may be left in "Print.mng" but the lock file.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_path.h"
#include "print/print_queue.h"
#include "print/printer_codes.h"
#include "print/printer_destination.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "support/forked_children.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/seconds_counter.h"

namespace {

namespace fs = std::filesystem;

// A printer that appends each line it takes to one file shared by all stations, in one
// write, so lines of two stations printing at once would show up interleaved.
class AppendingPort : public pc::PrinterPort {
 public:
  explicit AppendingPort(const fs::path& path) : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600)) {}
  ~AppendingPort() override { ::close(fd_); }
  pc::PrinterStatus Status() override { return fd_ < 0 ? pc::PrinterStatus::kIoError : pc::PrinterStatus::kReady; }
  pc::PrinterStatus Send(uint8_t byte) override {
    line_ += char(byte);
    if (byte == '\n') {
      if (::write(fd_, line_.data(), line_.size()) != ssize_t(line_.size())) return pc::PrinterStatus::kIoError;
      line_.clear();
    }
    return pc::PrinterStatus::kReady;
  }
  void Reset() override {}
  pc::PrinterStatus BeginJob(const pc::PrintJob&) override { return pc::PrinterStatus::kReady; }
  pc::PrinterStatus EndJob() override { return pc::PrinterStatus::kReady; }
  std::string Name() const override { return "shared"; }

 private:
  int fd_;
  std::string line_;
};

std::string JobLine(int station, int job, int line) {
  return "S" + std::to_string(station) + " J" + std::to_string(job) + " L" + std::to_string(line);
}
int JobLength(int job) { return 1 + job % 3; }

// One station: queues its jobs with two background steps after each, then goes on printing
// until told to stop. Its exit code: 0, or 1 when the queue was switched off.
int Station(const fs::path& root, int station, int jobs) {
  testing_support::ScriptedUserInterface ui;  // any message ends the child with 255
  brolaj::SetPortOpener([&](const std::string&) { return std::make_unique<AppendingPort>(root / "printed.txt"); });
  brolaj::SuiteRoot = *dos::DiskPathToDos(root.string()) + "\\";
  brolaj::PrinterCodes = brolaj::BuiltInPrinterCodes();
  brolaj::PrintQueueOn = true;
  brolaj::QueuePaused = false;
  brolaj::CheckInterval = 0;
  brolaj::LinesPerTick = 1;
  for (int job = 0; job < jobs; ++job) {
    brolaj::OpenPrintJob();
    for (int line = 1; line <= JobLength(job); ++line) brolaj::WriteJobLine(JobLine(station, job, line));
    brolaj::QueuePrintJob("Lista.txt");
    brolaj::QueueTick();
    brolaj::QueueTick();
  }
  while (!fs::exists(root / "done") && brolaj::PrintQueueOn) brolaj::QueueTick();
  brolaj::SaveQueuePosition();
  return brolaj::PrintQueueOn ? 0 : 1;
}

void RunStations(int stations, int jobsEach) {
  testing_support::TempDir dir;
  const fs::path root = dir.path();
  fs::create_directory(root / "Print.mng");
  testing_support::ForkedChildren children;
  for (int s = 0; s < stations; ++s) children.Fork([&root, s, jobsEach] { return Station(root, s, jobsEach); });
  children.Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // Done once the printout holds as many lines as all jobs and their reset codes and no
  // station holds the printer: the last job's station lets go only after removing it.
  size_t linesExpected = 0;
  for (int job = 0; job < jobsEach; ++job) linesExpected += size_t(stations) * size_t(1 + JobLength(job));
  const auto allPrinted = [&] {
    if (!fs::exists(root / "printed.txt")) return false;
    const std::string text = testing_support::ReadFile(root / "printed.txt");
    return size_t(std::count(text.begin(), text.end(), '\n')) >= linesExpected;
  };
  while (!children.Finished() && std::chrono::steady_clock::now() < deadline) {
    if (allPrinted() && !fs::exists(root / "Print.mng" / "Busy.dat")) testing_support::WriteFile(root / "done", "");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(children.Finished()) << "the stations did not finish the queue";
  EXPECT_EQ(children.ExitCodes(), std::vector<int>(size_t(stations), 0));

  // The printout: blocks each opened by the reset code, one block per job.
  std::istringstream printed(testing_support::ReadFile(root / "printed.txt"));
  std::map<std::pair<int, int>, int> timesPrinted;
  std::vector<int> lastJob(size_t(stations), -1);
  std::vector<std::string> block;
  const auto endBlock = [&] {
    if (block.empty()) return;
    int station = -1, job = -1;
    ASSERT_EQ(std::sscanf(block[0].c_str(), "S%d J%d", &station, &job), 2) << block[0];
    ASSERT_TRUE(station >= 0 && station < stations);
    std::vector<std::string> expected;
    for (int line = 1; line <= JobLength(job); ++line) expected.push_back(JobLine(station, job, line));
    EXPECT_EQ(block, expected) << "a job printed whole and alone";
    EXPECT_GT(job, lastJob[size_t(station)]) << "station " << station << " in queue order";
    lastJob[size_t(station)] = job;
    ++timesPrinted[{station, job}];
    block.clear();
  };
  std::string line;
  while (std::getline(printed, line)) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    if (line == "\x1B\x40") endBlock();
    else block.push_back(line);
  }
  endBlock();
  EXPECT_EQ(timesPrinted.size(), size_t(stations * jobsEach)) << "every job printed";
  for (const auto& [job, times] : timesPrinted) EXPECT_EQ(times, 1) << "S" << job.first << " J" << job.second;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root / "Print.mng")) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"Queue.lck"}) << "nothing left behind";
}

TEST(PrintQueueStationsTest, TwoStationsShareTheQueue) { RunStations(2, 100); }

TEST(PrintQueueStationsTest, EightStationsPrintAThousandJobsEachOnce) { RunStations(8, 125); }

}  // namespace

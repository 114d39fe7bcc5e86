#include "print/rows_in_parts.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dos/processors.h"

namespace brolaj {
namespace {

// Rows a run: large enough that a thread's run is worth its hand-over, small enough that a
// table of a few thousand rows is still shared out.
constexpr size_t kRowsARun = 2048;
// The most threads an export takes.
constexpr int kMostThreads = 10;

void WriteRun(std::ostream& out, const std::string& text) { out.write(text.data(), std::streamsize(text.size())); }

}  // namespace

void WriteRowsInParts(size_t rows, std::ostream& out, const AppendRows& appendRows, int threads) {
  const size_t runs = (rows + kRowsARun - 1) / kRowsARun;
  if (threads <= 0) threads = std::min(dos::UsableProcessors(), kMostThreads);
  threads = int(std::min<size_t>(size_t(threads), runs));
  if (threads < 2) {
    std::string text;
    for (size_t run = 0; run < runs && out; ++run) {
      text.clear();
      appendRows(run * kRowsARun, std::min(rows, (run + 1) * kRowsARun), text);
      WriteRun(out, text);
    }
    return;
  }
  // A ring of slots, two a thread: a thread takes the next run once the run that last used
  // its slot is written.
  struct Slot {
    std::string text;
    size_t run = SIZE_MAX;  // the run whose text it holds
  };
  std::vector<Slot> slots(size_t(2 * threads));
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0, written = 0;
  bool stopped = false;
  const auto make = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return stopped || next >= runs || next < written + slots.size(); });
      if (stopped || next >= runs) return;
      const size_t run = next++;
      Slot& slot = slots[run % slots.size()];
      lock.unlock();
      slot.text.clear();
      appendRows(run * kRowsARun, std::min(rows, (run + 1) * kRowsARun), slot.text);
      lock.lock();
      slot.run = run;
      changed.notify_all();
    }
  };
  std::vector<std::jthread> makers;
  for (int t = 0; t < threads; ++t) makers.emplace_back(make);
  for (size_t run = 0; run < runs; ++run) {
    Slot& slot = slots[run % slots.size()];
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return slot.run == run; });
    }
    WriteRun(out, slot.text);
    std::lock_guard lock(mutex);
    written = run + 1;
    stopped = !out;
    changed.notify_all();
    if (stopped) break;
  }
}

}  // namespace brolaj

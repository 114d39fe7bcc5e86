/*
 * Sets the queue state to its defaults, then overlays the settings file byte by byte in a fixed
 * order. A failure at any point ends with the queue off.
 */
#include "print/queue_settings.h"

#include "data/file_access.h"
#include "platform/dos/file.h"

namespace brolaj {

bool PrintQueueOn = false;
bool QueuePaused = true;
uint8_t CheckInterval = kDefaultCheckInterval;
uint8_t LinesPerTick = kDefaultLinesPerTick;
bool JobOpen = false;

void LoadQueueSettings(const std::string& suiteRoot) {
  PrintQueueOn = false;
  QueuePaused = true;
  CheckInterval = kDefaultCheckInterval;
  LinesPerTick = kDefaultLinesPerTick;
  JobOpen = false;
  const std::string name = suiteRoot + "PrnManag.dat";
  WaitFileAccess(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  bool complete = true;
  const auto next = [&](auto assign) {
    uint8_t byte = 0;
    size_t got = 0;
    // After one failed read the later calls neither read nor assign: a 2-byte file sets the first
    // two settings and leaves the interval at 1 and the lines at 33.
    if (!complete || file.Read(&byte, 1, got) != dos::kOk || got != 1) {
      complete = false;
      return;
    }
    assign(byte);
  };
  next([](uint8_t b) { PrintQueueOn = b != 0; });
  next([](uint8_t b) { QueuePaused = b != 0; });
  next([](uint8_t b) { CheckInterval = b; });
  next([](uint8_t b) { LinesPerTick = b; });
  if (file.Close() != dos::kOk) complete = false;
  // The first byte may already have turned the queue on.
  if (!complete) PrintQueueOn = false;
}

}  // namespace brolaj

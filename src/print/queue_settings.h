// The four settings of the shared print queue, read at start-up from "PrnManag.dat" in the
// suite root: 4 bytes, read one at a time in this order (1 byte each):
//   PrintQueueOn   0 = print straight to the printer port, other = through the queue
//   QueuePaused    other than 0 = this station does not print the queue
//   CheckInterval  the queue is looked at when SecondsCounter mod (value + 1) = 0
//   LinesPerTick   lines of a queued job printed per background step
// The program starts with the queue off; any failure with the file leaves it off.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

constexpr uint8_t kDefaultCheckInterval = 1;
constexpr uint8_t kDefaultLinesPerTick = 33;

extern bool PrintQueueOn;
extern bool QueuePaused;
extern uint8_t CheckInterval;
extern uint8_t LinesPerTick;
// A queued job is being printed by this station (its job file is open).
extern bool JobOpen;

// Reads `suiteRoot` + "PrnManag.dat": the queue starts off and paused with the built-in
// interval and lines; each byte read replaces its setting; a file that cannot be opened, is
// shorter than 4 bytes or fails to read or close turns the queue off (the bytes read stay).
// No queued job is open afterwards.
void LoadQueueSettings(const std::string& suiteRoot);

}  // namespace brolaj

// The print-queue commands of brolaj-suite that act as a station would: job-write, which
// writes a job file into a suite root's "Print.mng" and appends its record under the queue's
// lock, with the module's own queue code; and busy-clear, which shows the claim on the
// printer ("Busy.dat") that a crashed station may have left and removes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brolaj::suite {

// Queues the lines of `text` (LF or CR LF ends a line) as a job of the list "Lista.txt" in
// the suite root `root`, named after its firm ("F0\Firma.dat"). The job file's DOS name, or
// none with the reason in `error` (the module's messages go to standard error).
std::optional<std::string> WriteQueuedJob(const std::string& root, std::string_view text, std::string& error);

// What is known of the claim in `root`: the file's time and owner, what it holds, and the
// job at the head of the queue; none with the reason when there is no claim.
std::optional<std::string> DescribePrinterClaim(const std::string& root, std::string& error);
// Removes the claim; false with the reason when it could not go.
bool ClearPrinterClaim(const std::string& root, std::string& error);

}  // namespace brolaj::suite

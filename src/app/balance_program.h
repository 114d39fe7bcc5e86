// brolaj-balance: the consolidated balance without a terminal, for month-end scripts. It reads
// what the module reads for the balance report and writes the report that the show-balance
// command (or, with --print-form, the print-balance command) writes, with the same code, or
// the same lines and figures as a workbook, CSV, web page or JSON (--format).
// Messages go to standard error one line each; nothing is ever asked.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace brolaj {

// Exit statuses.
constexpr int kBalanceExitWritten = 0;   // written, no message other than notes
constexpr int kBalanceExitRefused = 1;   // the run or the list was refused, or no output
constexpr int kBalanceExitUsage = 2;     // wrong arguments
constexpr int kBalanceExitPartial = 3;   // written, but with messages (amounts left out, filters...)

// Runs the program on `args` (without the program's name), writing the report to `out` when
// the output is "-" and messages to `err`. Changes the current directory to the data
// directory of the suite root.
int RunBalanceProgram(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace brolaj

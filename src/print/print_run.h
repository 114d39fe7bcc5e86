// The print run of a list file: the printer checked, the job begun at the port, the reset
// code, then every copy read line by line through the strip buffer, pages counted by form
// feeds and printed when they lie in the range and have the parity asked, each copy closed
// by a form feed; the job ends at the port also when the run is cut short. In the module a
// progress window follows each copy and Esc offers to stop ("Intrerup listarea ?").
//
// When "PrnManag.dat" turns the shared print queue on, the run writes a job file of the
// queue instead and appends it to the queue (print_queue.h); the printer is not asked.
#pragma once

#include <string>

#include "print/print_options.h"
#include "print/printer_output.h"

namespace brolaj {

enum class PrintRunEnd {
  kPrinted,        // every copy asked for was printed, or skipped by the user
  kNotReady,       // the printer was not ready and the run did not start (or, reporting, a copy)
  kInterrupted,    // the user stopped it
  kPrinterFailed,  // the port failed and the user gave up, or the job did not end well
  kFileFailed,     // the list file could not be found or read, or changed while it printed
};

// Prints `fileName` (a DOS name) with `options` on the port that OpenPrinterPort gives.
// The list file is only read.
PrintRunEnd RunPrint(const std::string& fileName, const PrintOptionsRecord& options, PrinterTrouble trouble);

// The module's print of a list file: the print dialog, then, on "O~K~", the run with the
// options chosen, asking the user about a printer that is not ready.
void PrintListFile(const std::string& fileName);

}  // namespace brolaj

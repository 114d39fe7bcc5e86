// The shared print queue under the suite root's "Print.mng". A print run with the queue on
// writes its lines into a new job file (OpenPrintJob, WriteJobLine) and appends the job's
// record to "Queue.dat" (QueuePrintJob). In the background, one step at a time (QueueTick),
// this station claims the printer by creating "Busy.dat", prints the first job of the queue a
// few lines per step, removes the job and its record and lets the printer go; on quit an
// unfinished job keeps its count of printed lines (SaveQueuePosition) for whichever station
// takes it next. Any failure says "Eroare de acces la PrintManager ! " with its tag and
// switches the queue off for the rest of the run.
//
// Among stations running this module every read and rewrite of Queue.dat holds the lock of
// queue_lock.h, so no job is lost or printed twice; "Queue.!!!" is kept for other programs.
// A record's job path is trusted only for the job file's name (queue_record.h): nothing
// outside this suite's "Print.mng" is opened, printed or deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brolaj {

// The job this station is writing: its DOS name, empty when none.
extern std::string JobName;
// Lines of the job being printed in the background handled so far (skipped ones included).
extern int32_t LinesPrinted;

// The queue's directory: SuiteRoot + "Print.mng\".
std::string QueueDirectory();

// Creates the next free job file and keeps it open for writing; JobName names it. On
// failure the queue is switched off and JobName stays empty.
void OpenPrintJob();
// One line of the open job (the text and CR LF); false when it could not be written.
bool WriteJobLine(std::string_view text);
// Closes the job file and appends its record (count 0, the firm, `listName`) to the queue;
// true when the record was appended.
bool QueuePrintJob(const std::string& listName);
// Closes and deletes the job file being written without queueing it.
void AbandonPrintJob();

// One background step: takes a job when none is open (TryStartJob), else prints up to
// LinesPerTick lines of it, and finishes it at its end.
void QueueTick();
// Looks for work when SecondsCounter says it is time and no station holds the printer.
void TryStartJob();
// Claims the printer and opens the first job of the queue after its printed lines.
void TakeJob();
// Creates Busy.dat, only when no station has; true when this station now holds the printer.
bool ClaimPrinter();
// Drops the first record of Queue.dat through Queue.!!!; Queue.dat goes when none is left.
bool RemoveFirstRecord();
// On quit: an unfinished job's count stored in its record, a finished one removed, and the
// printer let go.
void SaveQueuePosition();

// Ends a job being printed without touching the shared files (tests of a station that
// stops; the program's end does the same).
void ForgetOpenJob();

}  // namespace brolaj

#include "print/print_queue.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/fatal_error.h"
#include "data/file_access.h"
#include "platform/dos/attribute_wait.h"
#include "platform/dos/clock.h"
#include "platform/dos/directory_entries.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "print/list_file_reader.h"
#include "print/printer_codes.h"
#include "print/printer_destination.h"
#include "print/printer_output.h"
#include "print/queue_lock.h"
#include "print/queue_record.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/message_box.h"
#include "ui/seconds_counter.h"
#include "ui/user_interface.h"

namespace brolaj {

std::string JobName;
int32_t LinesPrinted = 0;

namespace {

constexpr uint16_t kErrorReport = mfError | mfOKButton;                    // 0x0401
constexpr uint16_t kRetryQuestion = mfError | mfYesButton | mfNoButton;     // 0x0301
constexpr const char* kAccessError = "Eroare de acces la PrintManager ! ";
constexpr int32_t kLastJobNumber = 9999999;

std::string QueueFile(const std::string& name) { return QueueDirectory() + name; }
std::string QueueName() { return QueueFile("Queue.dat"); }
std::string CopyName() { return QueueFile("Queue.!!!"); }
std::string BusyName() { return QueueFile("Busy.dat"); }

void Say(const std::string& tag) { MessageBox(kAccessError + tag, kErrorReport); }
void Fail(const std::string& tag) {
  PrintQueueOn = false;
  Say(tag);
}

// A file of the queue removed by its name (a link is removed, never what it points to); two
// beeps when it is there and cannot go.
void EraseQueueFile(const std::string& name) {
  const dos::DosError e = dos::DeleteOwnFile(name);
  if (e != dos::kOk && e != dos::kFileNotFound && e != dos::kPathNotFound) {
    CurrentUserInterface().Beep();
    CurrentUserInterface().Beep();
  }
}

bool MakeQueueDirectory() {
  const dos::DosError e = dos::MakeDirectory(SuiteRoot + kQueueDirectory);
  return e == dos::kOk || e == dos::kFileExists;
}

// The wait while another program rewrites the queue through "Queue.!!!"; false when it
// never went (a copy left by a crash).
bool WaitForQueueCopy() {
  dos::Clock& clock = dos::CurrentClock();
  const auto start = clock.Monotonic();
  while (dos::WaitForAttributes(CopyName()) == dos::kOk) {
    if (clock.Monotonic() - start > dos::kAttributeWaitLimit) return false;
    clock.Sleep(dos::kAttributeWaitPause);
  }
  return true;
}

// The job numbers that the queue's directory holds in any spelling.
std::set<int32_t> JobNumbersInUse() {
  std::set<int32_t> used;
  std::string path;
  std::vector<std::string> names;
  if (dos::ResolveDosName(QueueDirectory(), path) != dos::kOk ||
      dos::CurrentFileSystem().ListDirectory(path, names) != dos::kOk) {
    return used;
  }
  for (const std::string& disk : names) {
    const std::optional<std::string> name = dos::DiskNameToDos(disk);
    if (!name) continue;
    if (const std::optional<std::string> job = SafeJobName(std::string("Print.mng\\") + *name)) {
      used.insert(std::stoi(job->substr(1, 7)));
    }
  }
  return used;
}

// The open job file of this station's print run.
dos::File& JobBeingWritten() {
  static dos::File file;
  return file;
}

// The job printed in the background, while JobOpen.
struct BackgroundJob {
  std::string fileName;  // the job file, in this suite's Print.mng
  ListFileReader reader;
  std::unique_ptr<pc::PrinterPort> port;
  std::unique_ptr<PrinterOutput> printer;
  int32_t startLines = 0;  // the count the job had when this station took it
};
BackgroundJob& Background() {
  static BackgroundJob job;
  return job;
}

void ReleasePrinter(BackgroundJob& job) {
  job.reader.Close();
  job.printer.reset();
  job.port.reset();
}

// The first record of Queue.dat, read under the queue's lock; none when it cannot be read.
std::optional<std::string> ReadFirstRecord(dos::File& queue) {
  std::string bytes(kQueueRecordSize, '\0');
  size_t got = 0;
  if (queue.Read(bytes.data(), bytes.size(), got) != dos::kOk || got != bytes.size()) return std::nullopt;
  return bytes;
}

// The rest of the queue after its first record, copied to Queue.!!! and renamed over it
// (Queue.dat removed when nothing is left). Under the queue's lock; the queue is open.
bool RebuildWithoutFirst(dos::File& queue) {
  int64_t size = 0;
  if (queue.Size(size) != dos::kOk) return false;
  const int64_t records = size / int64_t(kQueueRecordSize);
  std::string rest(size_t(std::max<int64_t>(records - 1, 0)) * kQueueRecordSize, '\0');
  size_t got = 0;
  if (queue.Seek(int64_t(kQueueRecordSize)) != dos::kOk || queue.Read(rest.data(), rest.size(), got) != dos::kOk ||
      got != rest.size()) {
    return false;
  }
  WaitFileAccess(CopyName());
  // A copy left by a crash goes; the new one is created afresh, never through a link.
  dos::DeleteOwnFile(CopyName());
  dos::File copy;
  if (copy.Open(CopyName(), dos::OpenMode::kCreateNew) != dos::kOk) {
    queue.Close();
    Fail("7");
    return false;
  }
  bool ok = copy.Write(rest.data(), rest.size()) == dos::kOk;
  if (copy.Close() != dos::kOk) ok = false;
  queue.Close();
  if (ok) ok = dos::DeleteOwnFile(QueueName()) == dos::kOk;
  if (ok && !rest.empty()) return dos::Rename(CopyName(), QueueName()) == dos::kOk;
  EraseQueueFile(CopyName());
  return ok;
}

// Opens the queue for the first record's removal or update: messages 8 and 5.
bool OpenQueueAtFirst(dos::File& queue, std::string& first) {
  if (WaitFileAccess(QueueName()) != dos::kOk) {
    Fail("8");
    return false;
  }
  std::optional<std::string> record;
  if (queue.Open(QueueName(), dos::OpenMode::kReadWriteNoLink) == dos::kOk) record = ReadFirstRecord(queue);
  if (!record) {
    queue.Close();
    Fail("5");
    return false;
  }
  first = *record;
  return true;
}

bool RemoveFirstRecordLocked() {
  dos::File queue;
  std::string first;
  if (!OpenQueueAtFirst(queue, first)) return false;
  if (RebuildWithoutFirst(queue)) return true;
  if (PrintQueueOn) Fail("6");
  return false;
}

// The job ends without being finished: its count goes back into its record and the
// printer is let go.
bool StorePosition(int32_t lines) {
  const QueueLock lock(QueueDirectory());
  dos::File queue;
  std::string first;
  if (!lock.usable() || !OpenQueueAtFirst(queue, first)) return false;
  const std::string updated = WithQueueCount(first, lines);
  bool ok = queue.Seek(0) == dos::kOk && queue.Write(updated.data(), updated.size()) == dos::kOk;
  if (queue.Close() != dos::kOk) ok = false;
  return ok;
}

// The printer let go of: the lines of the job that the destination has taken. A device has
// taken every line printed; a destination that gathers the job (CUPS) gets it as one job
// only when it was printed whole, else it is dropped and takes nothing of this station's part.
int32_t LetGoOfPrinter(BackgroundJob& job, bool whole) {
  int32_t taken = job.startLines;
  if (job.port->GathersJobs() && !whole) job.port->DropJob();
  else if (job.printer->EndJob()) taken = LinesPrinted;
  ReleasePrinter(job);
  return taken;
}

// A job stopped by a printer or a job file that failed: the lines the destination took are
// kept in its record, and this station stops printing the queue.
void HaltJob() {
  BackgroundJob& job = Background();
  JobOpen = false;
  if (StorePosition(LetGoOfPrinter(job, false))) EraseQueueFile(BusyName());
  else Say("6");
  PrintQueueOn = false;
  MessageBox("PrintManager dezamorsat !", kErrorReport);
}

// The job printed to its end: the destination takes it, the job file and its record go.
void FinishJob() {
  BackgroundJob& job = Background();
  JobOpen = false;
  if (LetGoOfPrinter(job, true) != LinesPrinted) {
    // The destination did not take the job: it stays queued from where this station began.
    if (StorePosition(job.startLines)) EraseQueueFile(BusyName());
    PrintQueueOn = false;
    return;
  }
  EraseQueueFile(job.fileName);
  if (RemoveFirstRecord()) EraseQueueFile(BusyName());
}

// Opens the job file of `first` after its printed lines and makes the printer ready.
void OpenJob(const QueueRecord& first) {
  const std::optional<std::string> name = first.fits ? SafeJobName(first.jobPath) : std::nullopt;
  const std::string fileName = name ? QueueDirectory() + *name : std::string();
  if (!name || WaitFileAccess(fileName) != dos::kOk) {
    Fail("4\r" + first.jobPath + "?!?!");
    EraseQueueFile(BusyName());
    return;
  }
  BackgroundJob& job = Background();
  job.fileName = fileName;
  int64_t size = 0;
  {
    dos::File probe;
    if (probe.Open(fileName, dos::OpenMode::kReadNoLink) != dos::kOk || probe.Size(size) != dos::kOk) {
      Fail("3");
      EraseQueueFile(BusyName());
      return;
    }
  }
  if (job.reader.Open(fileName, size, dos::OpenMode::kReadNoLink) != dos::kOk) {
    Fail("3");
    EraseQueueFile(BusyName());
    return;
  }
  std::string line;
  for (int32_t skipped = 0; skipped < LinesPrinted && !job.reader.AtEnd(); ++skipped) {
    if (job.reader.Next(line) == ListFileReader::Result::kError) {
      PrintQueueOn = false;
      job.reader.Close();
      ShowValue("Dubios! S-a terminat...", skipped);
      Say("2");
      EraseQueueFile(BusyName());
      return;
    }
  }
  job.port = OpenPrinterPort(fileName);
  job.printer = std::make_unique<PrinterOutput>(*job.port, PrinterTrouble::kAsk);
  bool ready = false;
  for (;;) {
    ready = job.printer->CheckPrinter() &&
            job.printer->BeginJob({*name, std::vector<std::string>(PrinterCodes.begin(), PrinterCodes.end())});
    if (ready) break;
    if (MessageBox("Eroare de acces la imprimanta.\r\x03Mai \x8Cncerc\x86m ?", kRetryQuestion) != cmYes) break;
  }
  if (!ready) {
    ReleasePrinter(job);
    MessageBox("PrintManager dezamorsat !", kErrorReport);
    PrintQueueOn = false;
    EraseQueueFile(BusyName());
    return;
  }
  job.startLines = LinesPrinted;
  if (LinesPrinted == 0) job.printer->PrintLine(PrinterCodes[pcInitialise]);
  JobOpen = true;
}

}  // namespace

std::string QueueDirectory() { return SuiteRoot + kQueueDirectory + "\\"; }

void OpenPrintJob() {
  JobName.clear();
  if (WaitFileAccess(QueueFile("Vrajeala.dat")) == dos::kPathNotFound && !MakeQueueDirectory()) {
    Fail("a");
    return;
  }
  const std::set<int32_t> used = JobNumbersInUse();
  for (int32_t n = 1; n <= kLastJobNumber; ++n) {
    if (used.count(n)) continue;
    const std::string name = QueueFile(JobFileName(n));
    if (name.size() > kQueuePathMax) {
      Fail("b\r\x03" + name + "\r\x03nu \x8Cncape \x8Cn coada de listare (cel mult " +
           std::to_string(kQueuePathMax) + " caractere).");
      return;
    }
    // Created only when no file of that name exists: another station may take the number
    // first, and a link planted under it is never followed.
    const dos::DosError e = JobBeingWritten().Open(name, dos::OpenMode::kCreateNew);
    if (e == dos::kFileExists) continue;
    if (e != dos::kOk) break;
    JobName = name;
    return;
  }
  Fail("b");
}

bool WriteJobLine(std::string_view text) {
  dos::File& file = JobBeingWritten();
  if (!file.IsOpen()) return false;
  std::string line(text);
  line += "\r\n";
  return file.Write(line.data(), line.size()) == dos::kOk;
}

void AbandonPrintJob() {
  JobBeingWritten().Close();
  if (!JobName.empty()) EraseQueueFile(JobName);
  JobName.clear();
}

bool QueuePrintJob(const std::string& listName) {
  const bool written = JobBeingWritten().Close() == dos::kOk;
  if (JobName.empty()) return false;
  const std::string jobName = JobName;
  JobName.clear();
  if (!written) {
    // The job's lines did not all reach the disk: it is not queued half.
    EraseQueueFile(jobName);
    Fail("b");
    return false;
  }
  if (!WaitForQueueCopy()) {
    Say("c");
    return false;
  }
  std::string tag = "c";
  switch (WaitFileAccess(QueueName())) {
    case dos::kOk: break;
    case dos::kFileNotFound: tag = "d"; break;
    default:
      tag = "e";
      if (!MakeQueueDirectory()) {
        Say(tag);
        return false;
      }
  }
  const QueueLock lock(QueueDirectory());
  // Under the lock a copy is there only while another program rewrites the queue.
  if (!lock.usable() || !WaitForQueueCopy()) {
    Say(tag);
    return false;
  }
  const std::string record = QueueRecordBytes(QueueRecordText(0, FirmIdentity.FirmName, listName, jobName));
  dos::File queue;
  // Never written through a link: the record goes into this suite's own queue or nowhere.
  dos::DosError e = queue.Open(QueueName(), dos::OpenMode::kReadWriteNoLink);
  if (e == dos::kFileNotFound) e = queue.Open(QueueName(), dos::OpenMode::kCreateNew);
  int64_t size = 0;
  if (e == dos::kOk) e = queue.Size(size);
  // After the last whole record: a record cut short by a crash is written over.
  if (e == dos::kOk) e = queue.Seek(size / int64_t(kQueueRecordSize) * int64_t(kQueueRecordSize));
  if (e == dos::kOk) e = queue.Write(record.data(), record.size());
  if (e == dos::kOk) e = queue.Sync();
  queue.Close();
  if (e != dos::kOk) Say(tag);
  return e == dos::kOk;
}

void QueueTick() {
  if (!PrintQueueOn || QueuePaused) return;
  if (!JobOpen) {
    QueuePaused = true;
    TryStartJob();
    QueuePaused = false;
    return;
  }
  BackgroundJob& job = Background();
  std::string line;
  for (int i = 0; i < LinesPerTick && !job.reader.AtEnd(); ++i) {
    const bool read = job.reader.Next(line) != ListFileReader::Result::kError;
    if (read) job.printer->PrintLine(line);
    else CurrentUserInterface().Beep();
    // A line the printer was given up on is not printed: the job resumes with it.
    const bool cancelled = job.printer->Cancelled();
    if (!cancelled && LinesPrinted < std::numeric_limits<int32_t>::max()) ++LinesPrinted;
    // The printer given up, or a job file that cannot be read any more: stop here rather
    // than count the rest as printed.
    if (!read || cancelled) {
      HaltJob();
      return;
    }
  }
  if (job.reader.AtEnd()) FinishJob();
}

void TryStartJob() {
  if (SecondsCounter % (int32_t(CheckInterval) + 1) != 0) return;
  switch (dos::WaitForAttributes(BusyName())) {
    case dos::kFileNotFound: TakeJob(); return;
    case dos::kPathNotFound:
      if (!MakeQueueDirectory()) Fail("z");
      return;
    default: return;  // another station prints
  }
}

bool ClaimPrinter() {
  const std::string where = SuiteRoot + "PRINT.MNG\\Busy.dat...";
  const std::string error = "Eroare de acces la PrintManager !\r\x03";
  dos::File busy;
  const dos::DosError created = busy.Open(BusyName(), dos::OpenMode::kCreateNew);
  // Another station created it first: it holds the printer.
  if (created == dos::kFileExists) return false;
  if (created != dos::kOk) {
    PrintQueueOn = false;
    MessageBox(error + "Nu pot crea " + where, kErrorReport);
    return false;
  }
  const std::string record = BusyRecordBytes();
  if (busy.Write(record.data(), record.size()) != dos::kOk) {
    busy.Close();
    EraseQueueFile(BusyName());
    PrintQueueOn = false;
    MessageBox(error + "Nu pot scrie in " + where, kErrorReport);
    return false;
  }
  if (busy.Close() != dos::kOk) {
    EraseQueueFile(BusyName());
    PrintQueueOn = false;
    MessageBox(error + "Nu pot inchide " + where, kErrorReport);
    return false;
  }
  return true;
}

void TakeJob() {
  if (!ClaimPrinter()) return;
  std::optional<QueueRecord> first;
  {
    const QueueLock lock(QueueDirectory());
    if (!lock.usable()) {
      EraseQueueFile(BusyName());
      Fail("1");
      return;
    }
    if (dos::WaitForAttributes(QueueName()) != dos::kOk) {
      EraseQueueFile(BusyName());
      return;
    }
    dos::File queue;
    if (queue.Open(QueueName(), dos::OpenMode::kReadNoLink) != dos::kOk) {
      Fail("1");
      return;
    }
    const std::optional<std::string> bytes = ReadFirstRecord(queue);
    int64_t size = 0;
    const bool holdsRecord = queue.Size(size) == dos::kOk && size >= int64_t(kQueueRecordSize);
    queue.Close();
    if (!bytes) {
      Fail("Alt numar");
      EraseQueueFile(BusyName());
      // Only a queue without one whole record goes: a read that failed on a good one keeps it.
      if (!holdsRecord) EraseQueueFile(QueueName());
      return;
    }
    first = ParseQueueRecord(*bytes);
  }
  LinesPrinted = first->linesPrinted;
  OpenJob(*first);
}

bool RemoveFirstRecord() {
  const QueueLock lock(QueueDirectory());
  if (!lock.usable()) {
    Fail("6");
    return false;
  }
  return RemoveFirstRecordLocked();
}

void SaveQueuePosition() {
  if (!PrintQueueOn || QueuePaused || !JobOpen) return;
  BackgroundJob& job = Background();
  JobOpen = false;
  const bool atEnd = job.reader.AtEnd();
  const int32_t taken = LetGoOfPrinter(job, atEnd);
  bool ok = false;
  if (atEnd && taken == LinesPrinted) {
    EraseQueueFile(job.fileName);
    ok = RemoveFirstRecord();
  } else {
    ok = StorePosition(taken);
  }
  if (ok) EraseQueueFile(BusyName());
  else if (PrintQueueOn) Fail("6");
}

void ForgetOpenJob() {
  ReleasePrinter(Background());
  JobOpen = false;
  JobBeingWritten().Close();
  JobName.clear();
}

}  // namespace brolaj

/*
 * Runs the module's own queue code on a suite root given as a host path, so that a command can
 * queue a job, describe the claim on the printer or delete it. Each public function calls
 * EnterRoot first, because SuiteRoot is shared module state that the later steps work from, and it
 * keeps the new value after the call. WriteQueuedJob also swaps the user interface, then opens,
 * fills and queues the job in that order before putting the interface back. Failures come back as
 * an empty optional or false, with the reason in `error`.
 */
#include "suite/print_queue_commands.h"

#include <pwd.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "platform/dos/directory_entries.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file.h"
#include "print/print_queue.h"
#include "print/queue_record.h"
#include "print/queue_settings.h"
#include "state/module_state.h"
#include "tools/firm_data.h"
#include "ui/user_interface.h"

namespace brolaj::suite {
namespace {

// Makes `root` the suite root of the module's code; false with the reason when it is none.
bool EnterRoot(const std::string& root, std::string& error) {
  std::error_code failure;
  const std::filesystem::path absolute = std::filesystem::absolute(root, failure);
  // The error_code overloads turn a bad path into this message instead of a filesystem_error
  // exception.
  if (failure || !std::filesystem::is_directory(absolute, failure)) {
    error = root + " is not a directory";
    return false;
  }
  const std::optional<std::string> dos = dos::DiskPathToDos(absolute.lexically_normal().string());
  if (!dos) {
    error = root + " has a name that the suite's programs cannot write";
    return false;
  }
  // Names are appended straight to the root, as in SuiteRoot + "F0", so it must end in a
  // backslash; one that is already there is not doubled.
  SuiteRoot = *dos;
  if (!SuiteRoot.ends_with('\\')) SuiteRoot += '\\';
  return true;
}

std::string LocalTime(int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string UserName(uint32_t uid) {
  if (const passwd* user = ::getpwuid(uid)) return user->pw_name;
  return "user " + std::to_string(uid);
}

}  // namespace

std::optional<std::string> WriteQueuedJob(const std::string& root, std::string_view text, std::string& error) {
  if (!EnterRoot(root, error)) return std::nullopt;
  StderrUserInterface ui;
  // The module holds the address of the local `ui` until the last SetUserInterface call, so
  // nothing between the two may return early.
  UserInterface* previous = SetUserInterface(&ui);
  FirmIdentity.FirmName = FirmNameIn(SuiteRoot + "F0").value_or("");
  PrintQueueOn = true;
  QueuePaused = true;
  OpenPrintJob();
  std::optional<std::string> job;
  if (!JobName.empty()) {
    job = JobName;
    bool written = true;
    // Cuts at LF and drops one CR before it: "a\r\nb" gives "a" and "b". A final LF adds no empty
    // line, because `start` then equals the size, and an empty text queues a job without lines.
    for (size_t start = 0; start < text.size() && written;) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (line.ends_with('\r')) line.remove_suffix(1);
      written = WriteJobLine(line);
      start = end + 1;
    }
    // The queue record is appended only after every line is written, so a job cut short by a
    // failed write gets no record.
    if (!written) {
      AbandonPrintJob();
      error = "cannot write the job file " + *job + "; nothing queued";
      job.reset();
    } else if (!QueuePrintJob("Lista.txt")) {
      error = "the job " + *job + " is written but its record could not be appended to the queue";
      job.reset();
    }
  } else {
    error = "no job file could be made in " + SuiteRoot + "Print.mng";
  }
  SetUserInterface(previous);
  return job;
}

std::optional<std::string> DescribePrinterClaim(const std::string& root, std::string& error) {
  if (!EnterRoot(root, error)) return std::nullopt;
  const std::string busy = QueueDirectory() + "Busy.dat";
  std::string path;
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link is reported as no regular file instead of
  // being followed.
  if (dos::ResolveDosName(busy, path) != dos::kOk || ::lstat(path.c_str(), &st) != 0) {
    error = "no station holds the printer: " + busy + " does not exist";
    return std::nullopt;
  }
  std::string text = busy + ": the claim on the printer\n";
  text += "  made " + LocalTime(st.st_mtim.tv_sec) + " by " + UserName(st.st_uid) + "\n";
  if (!S_ISREG(st.st_mode)) {
    text += "  it is no regular file\n";
  } else {
    dos::File file;
    std::string record(kQueueRecordSize, '\0');
    size_t got = 0;
    if (file.Open(busy, dos::OpenMode::kReadNoLink) == dos::kOk && file.Read(record.data(), record.size(), got) == dos::kOk) {
      record.resize(got);
      text += record == BusyRecordBytes() ? "  it holds \"Ocupat ! ...\", as every station writes it\n"
                                          : "  it does not hold what the stations write\n";
    }
  }
  dos::File queue;
  std::string first(kQueueRecordSize, '\0');
  size_t got = 0;
  if (queue.Open(QueueDirectory() + "Queue.dat", dos::OpenMode::kRead) == dos::kOk &&
      queue.Read(first.data(), first.size(), got) == dos::kOk && got == first.size()) {
    const QueueRecord head = ParseQueueRecord(first);
    text += "  the job being printed: " + head.jobPath + ", " + std::to_string(head.linesPrinted) +
            " lines printed before it was taken\n";
  } else {
    text += "  the queue is empty\n";
  }
  text += "  a station that prints keeps it until its job is done; one that stopped without letting\n"
          "  go blocks the printer for every station\n";
  return text;
}

bool ClearPrinterClaim(const std::string& root, std::string& error) {
  if (!EnterRoot(root, error)) return false;
  const std::string busy = QueueDirectory() + "Busy.dat";
  const dos::DosError e = dos::DeleteOwnFile(busy);
  // A claim that is already gone counts as removed, so the command can be repeated.
  if (e == dos::kOk || e == dos::kFileNotFound) return true;
  error = "cannot remove " + busy + " (DOS error " + std::to_string(e) + ")";
  return false;
}

}  // namespace brolaj::suite

#include "platform/pc/device_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace pc {
namespace {

// Bytes gathered before they are written: one write a line or so, not one a byte.
constexpr size_t kWriteChunk = 4096;
// How long to wait between tries on a device that says it is writable and still refuses.
constexpr int kBusyPauseMs = 10;

PrinterStatus WriteFailure(int error) {
  return error == ENOSPC || error == EDQUOT ? PrinterStatus::kOutOfPaper : PrinterStatus::kIoError;
}

// A write to a FIFO whose reader has gone raises SIGPIPE; the port reports it as an I/O
// error instead, with the signal blocked and any that came taken back.
ssize_t WriteWithoutSigpipe(int fd, const char* bytes, size_t count) {
  sigset_t pipeOnly, previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  const ssize_t written = ::write(fd, bytes, count);
  const int error = errno;
  if (written < 0 && error == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
    const timespec none{};
    sigtimedwait(&pipeOnly, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

}  // namespace

DevicePort::DevicePort(std::string path, std::string name, bool mayCreate, std::chrono::milliseconds patience)
    : path_(std::move(path)), name_(std::move(name)), mayCreate_(mayCreate), patience_(patience) {}

DevicePort::~DevicePort() {
  Flush();
  Close();
}

PrinterStatus DevicePort::Open() {
  if (fd_ >= 0) return PrinterStatus::kReady;
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (mayCreate_ && !path_.starts_with("/dev/")) flags |= O_CREAT;
  int fd;
  do {
    fd = ::open(path_.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOSPC || errno == EDQUOT ? PrinterStatus::kOutOfPaper : PrinterStatus::kNotSelected;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
    ::close(fd);
    return PrinterStatus::kNotSelected;
  }
  fd_ = fd;
  isDevice_ = S_ISCHR(info.st_mode);
  return PrinterStatus::kReady;
}

void DevicePort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Writes what was taken. A device that takes nothing for `patience_` is not selected; what
// it did not take stays, to be tried again.
PrinterStatus DevicePort::Flush() {
  if (taken_.empty()) return PrinterStatus::kReady;
  if (const PrinterStatus opened = Open(); opened != PrinterStatus::kReady) return opened;
  size_t done = 0;
  auto deadline = std::chrono::steady_clock::now() + patience_;
  while (done < taken_.size()) {
    const ssize_t written = WriteWithoutSigpipe(fd_, taken_.data() + done, taken_.size() - done);
    if (written > 0) {
      done += size_t(written);
      deadline = std::chrono::steady_clock::now() + patience_;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) {
      const int error = errno;
      taken_.erase(0, done);
      return WriteFailure(error);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      taken_.erase(0, done);
      return PrinterStatus::kNotSelected;
    }
    // Wait until the device may take more; one that says so and refuses again gets a pause.
    pollfd watch{fd_, POLLOUT, 0};
    if (::poll(&watch, 1, int(left.count())) > 0 && written < 0) ::poll(nullptr, 0, kBusyPauseMs);
  }
  taken_.clear();
  return PrinterStatus::kReady;
}

// The parallel port's status lines, where the device reports them: paper out, the error
// line (active low), select.
PrinterStatus DevicePort::LineStatus() const {
  int lines = 0;
  if (!isDevice_ || ::ioctl(fd_, LPGETSTATUS, &lines) != 0) return PrinterStatus::kReady;
  if (lines & LP_POUTPA) return PrinterStatus::kOutOfPaper;
  if (!(lines & LP_PERRORP)) return PrinterStatus::kIoError;
  if (!(lines & LP_PSELECD)) return PrinterStatus::kNotSelected;
  return PrinterStatus::kReady;
}

PrinterStatus DevicePort::Status() {
  if (const PrinterStatus opened = Open(); opened != PrinterStatus::kReady) return opened;
  if (const PrinterStatus flushed = Flush(); flushed != PrinterStatus::kReady) return flushed;
  return LineStatus();
}

PrinterStatus DevicePort::Send(uint8_t byte) {
  if (const PrinterStatus opened = Open(); opened != PrinterStatus::kReady) return opened;
  if (taken_.size() >= kWriteChunk)
    if (const PrinterStatus flushed = Flush(); flushed != PrinterStatus::kReady) return flushed;
  taken_ += char(byte);
  return PrinterStatus::kReady;
}

void DevicePort::Reset() {
  if (Flush() != PrinterStatus::kReady) taken_.clear();
}

PrinterStatus DevicePort::BeginJob(const PrintJob&) { return Status(); }

PrinterStatus DevicePort::EndJob() {
  const PrinterStatus flushed = Flush();
  taken_.clear();
  Close();
  return flushed;
}

}  // namespace pc

#include "platform/term/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace term {
namespace {

// The signals that end the program: those a user or the system sends, then the crashes.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Everything a handler reads is set up before `armed` is set, with the signals blocked.
struct Sequence {
  char bytes[512];
  size_t length = 0;
};
Sequence undoBytes;
Sequence leaveBytes;
Sequence paletteBytes;
termios saved;
int terminalFd = -1;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t paletteChanged = 0;
struct sigaction previous[kSignalCount];
bool exitHookInstalled = false;
bool inUse = false;

// A stack for the handlers, so that a stack overflow can still be restored from.
alignas(16) char handlerStack[64 * 1024];

void WriteAll(const Sequence& s) noexcept {
  size_t done = 0;
  while (done < s.length) {
    const ssize_t n = write(terminalFd, s.bytes + done, s.length - done);
    if (n > 0) done += size_t(n);
    else if (n < 0 && errno == EINTR) continue;
    else return;
  }
}

bool Store(Sequence& s, std::string_view bytes) {
  if (bytes.size() > sizeof(s.bytes)) return false;
  std::memcpy(s.bytes, bytes.data(), bytes.size());
  s.length = bytes.size();
  return true;
}

// Blocks the handled signals while it lives, so that a handler never sees half an update.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

extern "C" void OnFatalSignal(int sig) {
  const int savedErrno = errno;
  TerminalRestore::RestoreNow();
  // SA_RESETHAND has put the default action back: once this handler returns, the raised
  // signal (or the fault, executed again) ends the program as it would have without us.
  raise(sig);
  errno = savedErrno;
}

extern "C" void RestoreAtExit() { TerminalRestore::RestoreNow(); }

}  // namespace

TerminalRestore::TerminalRestore(int fd) {
  if (inUse) throw std::logic_error("the terminal is already in use");
  if (tcgetattr(fd, &saved) != 0) throw std::runtime_error("the terminal settings cannot be read");
  inUse = true;
  SignalsBlocked blocked;
  terminalFd = fd;
  undoBytes.length = leaveBytes.length = paletteBytes.length = 0;
  paletteChanged = 0;

  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof(handlerStack);
    sigaltstack(&stack, nullptr);
  }
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
  if (!exitHookInstalled) exitHookInstalled = std::atexit(RestoreAtExit) == 0;
  armed = 1;
}

TerminalRestore::~TerminalRestore() {
  SignalsBlocked blocked;
  armed = 0;
  tcsetattr(terminalFd, TCSANOW, &saved);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  inUse = false;
}

bool TerminalRestore::SetSequences(std::string_view undo, std::string_view leave, std::string_view paletteReset) {
  SignalsBlocked blocked;
  Sequence u, l, p;
  if (!Store(u, undo) || !Store(l, leave) || !Store(p, paletteReset)) return false;
  undoBytes = u;
  leaveBytes = l;
  paletteBytes = p;
  return true;
}

void TerminalRestore::SetPaletteChanged(bool changed) { paletteChanged = changed ? 1 : 0; }

void TerminalRestore::Undo() {
  SignalsBlocked blocked;
  WriteAll(undoBytes);
  if (paletteChanged) WriteAll(paletteBytes);
  paletteChanged = 0;
}

void TerminalRestore::RestoreNow() noexcept {
  if (!armed) return;
  armed = 0;
  WriteAll(undoBytes);
  if (paletteChanged) WriteAll(paletteBytes);
  WriteAll(leaveBytes);
  tcsetattr(terminalFd, TCSANOW, &saved);
}

}  // namespace term

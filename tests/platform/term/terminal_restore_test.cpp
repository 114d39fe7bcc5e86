// The terminal given back on a pseudo-terminal: a child process takes the terminal, puts it in
// raw mode and is ended by a signal, a crash or exit(); the parent then finds the saved
// settings back, the reset bytes written, and the status of the signal that ended the child.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/term/terminal_restore.h"

namespace term {
namespace {

class TerminalRestoreTest : public testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    ASSERT_EQ(tcgetattr(slave_, &original_), 0);
  }
  void TearDown() override {
    close(slave_);
    close(master_);
  }

  // Takes the terminal the way the back end does, then puts it in raw mode.
  void TakeTerminal(TerminalRestore& restore, bool paletteChanged) {
    restore.SetSequences("<undo>", "<leave>", "<palette>");
    restore.SetPaletteChanged(paletteChanged);
    termios raw = original_;
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }

  // Runs `end` in a child that has taken the terminal; returns its wait status.
  int RunChild(bool paletteChanged, const std::function<void()>& end) {
    const pid_t pid = fork();
    if (pid == 0) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      TerminalRestore restore(slave_);
      TakeTerminal(restore, paletteChanged);
      end();
      _exit(99);  // `end` should have ended the child
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  std::string Written() {
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
    return out;
  }

  bool SettingsAsFound() {
    termios now;
    tcgetattr(slave_, &now);
    return now.c_iflag == original_.c_iflag && now.c_oflag == original_.c_oflag &&
           now.c_lflag == original_.c_lflag && now.c_cflag == original_.c_cflag;
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_;
};

TEST_F(TerminalRestoreTest, EndingSignalsRestoreThenEndTheProgram) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    const int status = RunChild(false, [sig] { kill(getpid(), sig); });
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(sig);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(Written(), "<undo><leave>") << strsignal(sig);
    EXPECT_TRUE(SettingsAsFound()) << strsignal(sig);
  }
}

TEST_F(TerminalRestoreTest, CrashesRestoreAndKeepTheirSignal) {
  struct Crash {
    int sig;
    std::function<void()> cause;
  };
  const Crash crashes[] = {
      {SIGSEGV, [] {  // a write to a page that may not be written
         void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         *static_cast<volatile int*>(page) = 1;
       }},
      {SIGABRT, [] { std::abort(); }},
      {SIGFPE, [] { raise(SIGFPE); }},
      {SIGBUS, [] { raise(SIGBUS); }},
  };
  for (const Crash& c : crashes) {
    const int status = RunChild(true, c.cause);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(c.sig);
    EXPECT_EQ(WTERMSIG(status), c.sig);
    EXPECT_EQ(Written(), "<undo><palette><leave>") << strsignal(c.sig);
    EXPECT_TRUE(SettingsAsFound()) << strsignal(c.sig);
  }
}

TEST_F(TerminalRestoreTest, ExitWithoutShutdownRestores) {
  const int status = RunChild(false, [] { std::exit(7); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(Written(), "<undo><leave>");
  EXPECT_TRUE(SettingsAsFound());
}

TEST_F(TerminalRestoreTest, NormalEndUndoesAndPutsTheHandlersBack) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    TerminalRestore restore(slave_);
    EXPECT_THROW(TerminalRestore second(slave_), std::logic_error);
    TakeTerminal(restore, true);
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
    EXPECT_FALSE(SettingsAsFound());
    restore.Undo();
  }
  // The screen library leaves full-screen mode itself on the normal way out.
  EXPECT_EQ(Written(), "<undo><palette>");
  EXPECT_TRUE(SettingsAsFound());
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // Nothing is written any more once the terminal was given back.
  TerminalRestore::RestoreNow();
  EXPECT_EQ(Written(), "");
}

TEST_F(TerminalRestoreTest, TooLongSequencesAreRefused) {
  TerminalRestore restore(slave_);
  EXPECT_FALSE(restore.SetSequences(std::string(4096, 'x'), "", ""));
  EXPECT_TRUE(restore.SetSequences("u", "l", "p"));
}

}  // namespace
}  // namespace term

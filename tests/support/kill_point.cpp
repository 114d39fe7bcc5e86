/*
 * Runs a body in a forked child whose file calls pass through a counting layer, and tells from the
 * way the child ended whether the chosen call was reached. Each override gets the real file system
 * from one private step that counts the call first, so the call that matches dies before its file
 * operation begins. The layer is put in place after the fork, so the test's own process keeps its
 * file system.
 */
#include "support/kill_point.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "balance/balance_disposal.h"
#include "platform/dos/file_system.h"
#include "platform/dos/posix_file_system.h"

namespace testing_support {
namespace {

// Every call passes to the real file system, but the Nth never happens: the process dies.
class KillingFileSystem : public dos::FileSystem {
 public:
  explicit KillingFileSystem(int killAt) : killAt_(killAt) {}

  dos::DosError Open(const std::string& path, dos::OpenMode mode, Handle& handle) override {
    return Step().Open(path, mode, handle);
  }
  dos::DosError Read(Handle handle, void* buffer, size_t count, size_t& done) override {
    return Step().Read(handle, buffer, count, done);
  }
  dos::DosError Write(Handle handle, const void* buffer, size_t count, size_t& done) override {
    return Step().Write(handle, buffer, count, done);
  }
  dos::DosError Seek(Handle handle, int64_t position) override { return Step().Seek(handle, position); }
  dos::DosError Size(Handle handle, int64_t& size) override { return Step().Size(handle, size); }
  dos::DosError Sync(Handle handle) override { return Step().Sync(handle); }
  dos::DosError Close(Handle handle) override { return Step().Close(handle); }
  dos::DosError Lock(const std::string& path, Handle& handle) override { return Step().Lock(path, handle); }
  dos::DosError StatusOf(Handle handle, dos::FileStatus& status) override { return Step().StatusOf(handle, status); }
  dos::DosError Status(const std::string& path, dos::FileStatus& status) override {
    return Step().Status(path, status);
  }
  dos::DosError SetPermissions(const std::string& path, uint32_t permissions) override {
    return Step().SetPermissions(path, permissions);
  }
  dos::DosError SetOwner(const std::string& path, uint32_t owner, uint32_t group) override {
    return Step().SetOwner(path, owner, group);
  }
  dos::DosError Rename(const std::string& from, const std::string& to) override { return Step().Rename(from, to); }
  dos::DosError Remove(const std::string& path) override { return Step().Remove(path); }
  dos::DosError Link(const std::string& existing, const std::string& newPath) override {
    return Step().Link(existing, newPath);
  }
  dos::DosError MakeDirectory(const std::string& path) override { return Step().MakeDirectory(path); }
  dos::DosError ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    return Step().ListDirectory(path, names);
  }
  dos::DosError SyncDirectory(const std::string& path) override { return Step().SyncDirectory(path); }
  dos::DosError CurrentDirectory(std::string& path) override { return Step().CurrentDirectory(path); }
  dos::DosError ChangeDirectory(const std::string& path) override { return Step().ChangeDirectory(path); }
  dos::DosError FreeSpace(const std::string& path, uint64_t& bytes) override {
    return Step().FreeSpace(path, bytes);
  }

 private:
  dos::FileSystem& Step() {
    // The count goes up before the comparison: with killAt_ 3, two calls pass through and the
    // third dies here. The atomic increment gives concurrent callers different numbers, so two
    // threads cannot both be call 3. SIGKILL cannot be caught, so no destructor or handler tidies
    // up the files first.
    if (++calls_ == killAt_) ::kill(::getpid(), SIGKILL);
    return dos::PosixFileSystem::Instance();
  }

  int killAt_;
  std::atomic<int> calls_ = 0;  // the consolidation calls from several threads
};

}  // namespace

KillOutcome RunKilledAt(int n, const std::function<void()>& body) {
  brolaj::WaitForDisposals();  // no thread of an earlier run lives on into the child
  const pid_t child = ::fork();
  if (child < 0) return KillOutcome::kFailed;
  if (child == 0) {
    KillingFileSystem killing(n);
    dos::ScopedFileSystem use(killing);
    body();
    // Threads that the body left running end here, while the counting layer is still in place;
    // _exit would cut them off part-way and the run would still pass for finished.
    brolaj::WaitForDisposals();
    ::_exit(0);
  }
  int status = 0;
  // A signal handled in the parent can interrupt the wait, which is then repeated. After another
  // error the child's end is unknown, which counts as failed.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return KillOutcome::kFailed;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return KillOutcome::kKilled;
  // With n = 5 and four file calls in all, the child reaches _exit(0) and gives kFinished; an end
  // by SIGSEGV or with another exit code gives kFailed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KillOutcome::kFinished : KillOutcome::kFailed;
}

}  // namespace testing_support

/*
 * Starts a cupsd inside a temporary directory, points libcups at its socket, and drives it with
 * IPP requests that add and control queues and read back their jobs. When the server does not come
 * up, the constructor keeps the reason and no pid, and the queue requests return that reason.
 * Waiting for the server or its jobs is done by polling against a steady-clock deadline. Two
 * helpers work without the server: a page counter that runs pdfinfo, and a loopback TCP socket
 * that stands in for a printer.
 */
#include "support/private_cups.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <system_error>

extern char** environ;

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr int kCheckEveryMs = 20;

// Checks `condition` until it holds or `timeout` has passed.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  // The condition is tested before the clock, so even a zero timeout gives it one chance. Between
  // tests, poll with no descriptors is a plain sleep, so a wait can pass its deadline by about one
  // interval.
  const auto deadline = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() >= deadline) return false;
    ::poll(nullptr, 0, kCheckEveryMs);
  }
  return true;
}

std::optional<std::string> FindCupsd() {
  // The full paths are tried because the PATH of an ordinary user often leaves out the sbin
  // directories.
  for (const char* candidate : {"/usr/sbin/cupsd", "/sbin/cupsd"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return std::nullopt;
}

// A successful connect shows that a process is listening, which the mere presence of the socket
// file would not.
bool SocketAnswers(const fs::path& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // copy() adds no terminator; the zero-filled address supplies it, since at least the last byte
  // of sun_path is left alone.
  socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
  const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// A driver for a PDF printer: what CUPS makes of a document (text through texttopdf) goes to
// the device as PDF.
constexpr char kPdfPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "BROLAJ.PPD"
*Manufacturer: "brolaj"
*Product: "(brolaj test)"
*ModelName: "brolaj PDF"
*ShortNickName: "brolaj PDF"
*NickName: "brolaj PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

void Write(const fs::path& path, const std::string& text) { WriteFile(path, text); }

}  // namespace

PrivateCups::PrivateCups() {
  const auto cupsd = FindCupsd();
  if (!cupsd) {
    problem_ = "cupsd is not installed (Debian's cups-daemon)";
    return;
  }
  // Filters and backends run as the server's user (lp when root starts it): the directories
  // must be open to it; the temporary directory's name keeps them private.
  const fs::path root = dir_ / "cups";
  // The empty entry stands for the root directory itself.
  for (const char* sub : {"", "/spool", "/cache", "/state", "/log", "/out"}) fs::create_directories(root.string() + sub);
  fs::create_directories(root / "spool" / "tmp");
  fs::permissions(dir_.path(), fs::perms(0755));
  // The sticky bit, as on /tmp, lets all users create files here but not remove each other's.
  fs::permissions(root / "spool" / "tmp", fs::perms(01777));
  fs::permissions(root / "out", fs::perms(0777));
  const std::string r = root.string();
  // The single Listen line names a Unix socket, so this server takes no TCP port from a
  // system-wide cupsd. With no authentication type and no Require line in the policy, the test's
  // user can manage queues without a password.
  Write(root / "cupsd.conf",
        "Listen " + r + "/cups.sock\n"
        "LogLevel debug\nWebInterface No\nBrowsing No\nDefaultAuthType None\nPreserveJobFiles Yes\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  // cupsd refuses file: devices unless FileDevice allows them, and AddPdfQueue depends on one.
  Write(root / "cups-files.conf", "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r +
                                      "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r +
                                      "/state\nAccessLog " + r + "/log/access_log\nErrorLog " + r +
                                      "/log/error_log\nPageLog " + r + "/log/page_log\nPrintcap " + r +
                                      "/printcap\nFileDevice Yes\n");
  Write(root / "raw.types", "application/octet-stream\n");
  // The "-" names no filter program: octet-stream data goes to a raw queue unchanged.
  Write(root / "raw.convs", "application/octet-stream\tapplication/vnd.cups-raw\t0\t-\n");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (r + "/log/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order added, so descriptor 1 is already the log file when 2 becomes a
  // copy of it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string conf = r + "/cupsd.conf", files = r + "/cups-files.conf";
  std::string program = *cupsd;
  // With -f cupsd stays in the foreground, so the spawned pid remains the server's own and can be
  // waited for and signalled. The strings are named variables because argv needs writable pointers
  // that last through the spawn.
  char* argv[] = {program.data(), const_cast<char*>("-f"), const_cast<char*>("-c"), conf.data(),
                  const_cast<char*>("-s"), files.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so the message is made from that result and not
  // from errno.
  if (spawned != 0) {
    problem_ = "cannot start " + program + ": " + std::generic_category().message(spawned);
    return;
  }
  const fs::path socketPath = root / "cups.sock";
  bool exited = false;
  const bool up = WaitFor(
      [&] {
        int status = 0;
        // A match here also reaps the process, so the code below must not signal or wait for this
        // pid again. Noticing the exit also ends the wait at once instead of after the full start
        // timeout.
        exited = ::waitpid(pid, &status, WNOHANG) == pid;
        return exited || SocketAnswers(socketPath);
      },
      kStartTimeout);
  if (exited || !up) {
    if (!exited) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    problem_ = std::string(exited ? "cupsd stopped at once" : "cupsd did not answer") + ": " +
               ReadFile(root / "log" / "stdout") + ErrorLog();
    return;
  }
  // pid_ is set only after the server has answered, so each earlier return leaves Available()
  // false and the destructor with nothing to stop or restore.
  pid_ = pid;
  // The old value is copied before setenv replaces it, as the pointer from getenv may not outlive
  // that.
  if (const char* previous = std::getenv("CUPS_SERVER")) previousServer_ = previous;
  ::setenv("CUPS_SERVER", socketPath.c_str(), 1);
  // libcups remembers the server name once it has looked it up, so the variable alone might come
  // too late for this thread. The variable serves child processes.
  cupsSetServer(socketPath.c_str());
}

PrivateCups::~PrivateCups() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // SIGTERM lets cupsd stop its own children and finish; after ten seconds it is killed. Either
  // way the process is reaped, and its directory is removed only afterwards, with the members.
  if (!WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(10))) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  if (previousServer_)
    ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
  else
    ::unsetenv("CUPS_SERVER");
  // Null makes libcups look up its default again, so this must follow the restoring of the
  // variable.
  cupsSetServer(nullptr);
}

std::string PrivateCups::ErrorLog() const {
  std::error_code error;
  const fs::path log = dir_ / "cups" / "log" / "error_log";
  // The error_code overload does not throw, so a log that is not there gives an empty text, even
  // while a failed start is being reported.
  return fs::exists(log, error) ? ReadFile(log) : std::string();
}

std::string PrivateCups::Request(int operation, const std::string& name, const std::string& deviceUri,
                                 const std::string& ppd) {
  if (!Available()) return problem_;
  ipp_t* request = ippNewRequest(ipp_op_t(operation));
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // CUPS creates a queue stopped and refusing jobs; these attributes make it usable at once.
  if (operation == IPP_OP_CUPS_ADD_MODIFY_PRINTER) {
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, deviceUri.c_str());
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  }
  // cupsDoFileRequest frees the request, and the response is deleted here because the outcome is
  // read from the last error that libcups keeps.
  ippDelete(cupsDoFileRequest(CUPS_HTTP_DEFAULT, request, "/admin/", ppd.empty() ? nullptr : ppd.c_str()));
  // IPP numbers its successful answers 0 to 2, the last being "conflicting attributes", so those
  // give the empty string.
  return cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? "" : cupsLastErrorString();
}

std::string PrivateCups::AddQueue(const std::string& name, const std::string& deviceUri) {
  return Request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, deviceUri);
}

std::string PrivateCups::AddPdfQueue(const std::string& name, const fs::path& output) {
  // CUPS runs the filter when a job is processed; checking now reports its absence before a job
  // fails over it.
  if (::access("/usr/lib/cups/filter/texttopdf", X_OK) != 0) return "texttopdf is not installed (cups-filters)";
  const fs::path ppd = dir_ / "cups" / (name + ".ppd");
  Write(ppd, kPdfPpd);
  return Request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, "file://" + output.string(), ppd.string());
}

std::string PrivateCups::SetDefault(const std::string& name) { return Request(IPP_OP_CUPS_SET_DEFAULT, name); }
// A paused queue still accepts jobs and holds them, while a rejecting one refuses new jobs but
// goes on printing those it has.
std::string PrivateCups::Stop(const std::string& name) { return Request(IPP_OP_PAUSE_PRINTER, name); }
std::string PrivateCups::RejectJobs(const std::string& name) { return Request(IPP_OP_CUPS_REJECT_JOBS, name); }

bool PrivateCups::WaitUntilIdle(const std::string& name, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        cups_job_t* jobs = nullptr;
        // The 0 asks for the jobs of all users. Jobs waiting on a stopped queue are active too, so
        // a wait there lasts the whole timeout.
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        // A failed query gives -1, which does not pass for an idle queue; the polling goes on.
        return active == 0;
      },
      timeout);
}

int PrivateCups::CompletedJobs(const std::string& name) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
  int completed = 0;
  // CUPS lists cancelled and aborted jobs as completed too, so the state decides: two printed and
  // one cancelled give 2.
  for (int i = 0; i < count; ++i) completed += jobs[i].state == IPP_JSTATE_COMPLETED;
  cupsFreeJobs(count, jobs);
  return completed;
}

std::optional<std::string> PrivateCups::LatestJobAttribute(const std::string& name, const std::string& attribute) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
  // Job ids start at 1 and rise, so the highest is the latest, and 0 is left to mean that no job
  // was found.
  int latest = 0;
  for (int i = 0; i < count; ++i) latest = std::max(latest, jobs[i].id);
  cupsFreeJobs(count, jobs);
  if (latest == 0) return std::nullopt;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", latest);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::optional<std::string> value;
  // IPP_TAG_ZERO matches an attribute of whatever type; the response is null when the request got
  // no answer.
  if (ipp_attribute_t* found = response ? ippFindAttribute(response, attribute.c_str(), IPP_TAG_ZERO) : nullptr) {
    char text[1024];
    ippAttributeString(found, text, sizeof text);
    value = text;
  }
  ippDelete(response);
  return value;
}

int PdfPageCount(const fs::path& pdf) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made as descriptor 1 loses the close-on-exec flag, so pdfinfo keeps that one end.
  // Once the parent closes its own write end, the read loop can see the end of the output.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  std::string program = "pdfinfo", file = pdf.string();
  char* argv[] = {program.data(), file.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "pdfinfo", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[4096];
  // The output is read to its end before the wait, since pdfinfo would block on a full pipe if
  // nobody emptied it.
  for (ssize_t n; spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  ::close(pipeEnds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  const size_t at = out.find("Pages:");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
  // The label is 6 characters long and atoi skips the spaces after it, so "Pages:   3" gives 3.
  return std::atoi(out.c_str() + at + 6);
}

LoopbackListener::LoopbackListener() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left 0, so bind picks a free one and getsockname tells which. From listen on, a
  // sender can connect before Receive is called.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 4) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::system_error(errno, std::generic_category(), "loopback listener");
  port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::string LoopbackListener::Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

bool LoopbackListener::Pending() {
  pollfd watch{fd_, POLLIN, 0};
  // A listening socket is readable when a connection waits to be accepted, and the timeout of 0
  // makes poll return at once.
  return ::poll(&watch, 1, 0) > 0;
}

std::optional<std::string> LoopbackListener::Receive(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // One deadline covers the connection and all reads: 300 ms into a 2000 ms timeout, the next poll
  // waits at most 1700 ms. The floor of 0 matters because poll takes a negative timeout as
  // endless.
  const auto left = [&] {
    return int(std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
  };
  pollfd watch{fd_, POLLIN, 0};
  if (::poll(&watch, 1, left()) <= 0) return std::nullopt;
  const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    pollfd readable{connection, POLLIN, 0};
    // When time runs out before the sender closes, the bytes read so far are dropped, so a partial
    // document is not taken for a whole one.
    if (::poll(&readable, 1, left()) <= 0) {
      ::close(connection);
      return std::nullopt;
    }
    const ssize_t got = ::read(connection, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, size_t(got));
  }
  ::close(connection);
  return bytes;
}

}  // namespace testing_support

// brolaj-balance on the demo suite root: the report written where it is asked for, in both
// forms and both balance types, every refusal with exit status 1 and its message on one line
// of standard error, a written report with messages (3), notes that keep it 0, usage errors (2).
#include "app/balance_program.h"
#include "app/balance_program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include "app/start_up.h"
#include "data/bypass_file.h"
#include "data/password_file.h"
#include "balance/balance_account.h"
#include "platform/dos/clock.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "platform/text/cp437.h"
#include "suite/balance_file.h"
#include "suite/balance_text.h"
#include "suite/demo_balance_list.h"
#include "suite/demo_suite.h"
#include "suite/set_text.h"
#include "suite/list_settings_file.h"
#include "state/version.h"
#include "support/kill_point.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;
using testing_support::WriteFile;

using balance_run::Contents;

// Each test gets a newly built demo suite in its own temporary directory, with the clock held at
// 20 December 2026, so that the dates in reports are known. `out` and `err` stand for the
// program's standard streams and gather the text of every run in a test. A test that wants one
// run's text alone closes the member and opens a new temporary file in it.
class BalanceProgramTest : public ::testing::Test {
 protected:
  // `dir`, `clock`, `use`, `out` and `err` are set up in the order of their declaration before
  // this body runs, so the suite can be built under `dir` with the clock already in force.
  BalanceProgramTest() : clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}), use(clock) {
    streams::TypeRegistry registry;
    RegisterBalanceTypes(registry);
    EXPECT_FALSE(suite::BuildDemoSuite(root(), 12, 2026, registry));
  }
  // Closes whatever the members hold at the end, so a test that replaces a stream must close the
  // old one and store the new one in the same member.
  ~BalanceProgramTest() override {
    std::fclose(out);
    std::fclose(err);
  }
  std::filesystem::path root() const { return dir / "demo"; }

  // Runs the program from `start` with `args` as they stand, `input` on its standard input.
  int RunAsGiven(const std::vector<std::string>& args, const std::filesystem::path& start,
                 const std::string& input = "") {
    ScopedCurrentDir cd(start);
    // The program sets SuiteRoot and DataDir for itself. Both are globals of this process, so they
    // are put back for whatever runs next in it.
    const std::string savedRoot = SuiteRoot, savedData = DataDir;
    std::FILE* in = std::tmpfile();
    std::fputs(input.c_str(), in);
    // The text was written through the same FILE, so without the rewind the program would start
    // reading at its end and find nothing.
    std::rewind(in);
    const int status = RunBalanceProgram(args, out, err, in);
    std::fclose(in);
    SuiteRoot = savedRoot;
    DataDir = savedData;
    return status;
  }
  // Runs the program from `start` with the demo's password file.
  int Run(std::vector<std::string> args, const std::filesystem::path& start) {
    // The password file lies beside the suite root, not in it, so tests that list, copy or delete
    // the root are not disturbed by it.
    WriteFile(dir / "parola.txt", std::string(suite::kDemoPassword) + "\n");
    // Put first, so that a test's own arguments keep their order behind it. It also means that an
    // empty `args` still gives the program one option, which differs from RunAsGiven with none.
    args.insert(args.begin(), "--password-file=" + (dir / "parola.txt").string());
    return RunAsGiven(args, start);
  }
  int Run(std::vector<std::string> args) { return Run(std::move(args), root()); }
  // Reads from the start and leaves the position at the end: it can be called repeatedly, gives
  // everything since the stream was opened, and the next run appends after it.
  std::string Err() { return Contents(err); }

  // The order of these members matters: `use` refers to `clock`, so it must be built after it and
  // destroyed before it.
  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
};

TEST_F(BalanceProgramTest, WritesTheBalanceInF0OrWhereItIsAsked) {
  const std::string driver = ReadFile(root() / "Driver.dat");
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(Err(), "");
  const std::string report = ReadFile(root() / "F0" / "Balanta.txt");
  EXPECT_NE(report.find("TOTAL  CLASA 1"), std::string::npos);
  EXPECT_NE(report.find(" TOTAL GENERAL"), std::string::npos);
  EXPECT_NE(report.find("DIRECTOR GENERAL,"), std::string::npos);
  EXPECT_EQ(report.find("pag.1"), std::string::npos);  // the screen form has no page lines

  // From elsewhere, with the root and the set given from there; to standard output.
  ASSERT_EQ(Run({"--root", "demo", "--output", "-", "demo/F0/grup.brl"}, dir.path()), kBalanceExitWritten) << Err();
  // The first run went to a file, so `out` holds this run alone and can be compared whole. The set
  // was named in lower case here, which shows that its name is matched without regard to case.
  EXPECT_EQ(Contents(out), report);
  // The synthetic balance shows fewer analytic lines (keys after a blank).
  ASSERT_EQ(Run({"--synthetic", "--output=../sint.txt", "F0/GRUP.BRL"}), kBalanceExitWritten);
  auto analyticLines = [](const std::string& text) {
    int n = 0;
    // Counts the lines whose first cell starts with a blank, found as LF, frame bar, space. The
    // general total's line has that form too, but it counts once in each report, so the comparison
    // below still rests on the analytic lines.
    for (size_t at = 0; (at = text.find("\n\xB3 ", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_GT(analyticLines(report), 0);
  EXPECT_LT(analyticLines(ReadFile(dir / "sint.txt")), analyticLines(report));
  // The print form: the firm's lines and page lines.
  ASSERT_EQ(Run({"--print-form", "--output=../print.txt", "F0/GRUP.BRL"}), kBalanceExitWritten);
  const std::string printed = ReadFile(dir / "print.txt");
  EXPECT_NE(printed.find("pag.1/20.12.2026"), std::string::npos);
  EXPECT_NE(printed.find(" TOTAL GENERAL"), std::string::npos);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(root() / "F0")) left.push_back(e.path().filename());
  // The other outputs of this test went to `dir`, outside F0, so Balanta.txt is the one addition:
  // 7 + 1 = 8. A temporary file left behind would make it 9.
  EXPECT_EQ(left.size(), 8u);  // the demo's seven files and Balanta.txt: nothing else was written
  EXPECT_EQ(ReadFile(root() / "Driver.dat"), driver) << "the password file is only read";
}

TEST_F(BalanceProgramTest, RefusalsExitWithOneAndTheModulesMessage) {
  // One way to spoil the suite and what the program must say of it. `message` is looked for
  // anywhere in the standard error; `reportRun` tells whether that line must also say that the
  // earlier report was kept.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    std::string setFile;
    std::string message;
    bool reportRun;  // the run was begun (the set file found)
  } cases[] = {
      {"wrong extension", [](auto& r) { WriteFile(r / "F0" / "GRUP.TXT", ""); }, "F0/GRUP.TXT",
       "brolaj-balance: Eroare: Acesta nu este fisier de BROLARE...\n", false},
      {"missing set", [](auto&) {}, "F0/LIPSA.BRL", "brolaj-balance: Eroare: Nu gasesc fisierul de brolare: / ", false},
      {"error mark", [](auto& r) { WriteFile(r / "FIRMA3" / "error.!!!", ""); }, "F0/GRUP.BRL",
       "brolaj-balance: Eroare: Pericol de eroare la: / ..\\FIRMA3", true},  // a refusal, never information
      {"month differs", [](auto& r) { WriteFile(r / "FIRMA2" / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3)); },
       "F0/GRUP.BRL", "Data curenta necorelata...", true},
      {"modified", [](auto& r) { WriteFile(r / "FIRMA2" / "Modificat.dat", "\x01"); }, "F0/GRUP.BRL",
       "Refaceti balanta ptr: / ..\\FIRMA2", true},
      {"no firm directory", [](auto& r) { std::filesystem::remove_all(r / "FIRMA3"); }, "F0/GRUP.BRL",
       "Nu exista directorul firmei: / ..\\FIRMA3", true},
      {"damaged set", [](auto& r) { WriteFile(r / "F0" / "GRUP.BRL", ReadFile(r / "F0" / "GRUP.BRL") + "x"); },
       "F0/GRUP.BRL", "Fisierul de brolare nu poate fi citit intreg: / ", true},
      {"no firms", [](auto& r) { WriteFile(r / "F0" / "GRUP.BRL", ReadFile(r / "F0" / "GRUP.BRL").substr(0, 78)); },
       "F0/GRUP.BRL", "Fisierul text: / CeFirme.dat este vid", true},
      {"no column file", [](auto& r) { std::filesystem::remove(r / "CONFIG.LST" / "ColBala.dat"); },
       "F0/GRUP.BRL", "ColBala.dat", true},
      {"decimals out of range",
       [](auto& r) {
         // Only the number of decimals is changed in otherwise valid settings, so the refusal can
         // come from nothing else; the expected message repeats the 19.
         suite::ListSettings settings = *suite::ReadListSettings(r, "Bala").settings;
         settings.characteristics->DecimalCount = 19;
         ASSERT_FALSE(suite::WriteListSettings(r, "Bala", settings));
       },
       "F0/GRUP.BRL", "Lista are 19 zecimale", true},
  };
  // Copied before any damage is done. Each case starts from this copy again, so the damage of one
  // case cannot cause the refusal of the next.
  std::filesystem::copy(root(), dir / "pristine", std::filesystem::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root());
    std::filesystem::copy(dir / "pristine", root(), std::filesystem::copy_options::recursive);
    c.damage(root());
    // Stands for a report made earlier. Its text resembles no real report, so any write to the
    // file by the refused run would show.
    WriteFile(root() / "F0" / "Balanta.txt", "the balance of another group");
    std::rewind(err);
    EXPECT_EQ(Run({c.setFile}), kBalanceExitRefused);
    const std::string said = Err();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // The module's messages break their lines with CR. On standard error the break appears as " /
    // ", which keeps each message on one line.
    EXPECT_EQ(said.find('\r'), std::string::npos);
    // The refusal's own line says that the earlier report was kept, and it was, byte for byte.
    const size_t lineStart = said.rfind('\n', said.find(c.message)) + 1;
    // The line is cut out of everything said, because the kept-report sentence must stand in the
    // refusal's own line. When the message is in the first line rfind finds no LF, and npos + 1
    // gives 0, the start of the text.
    const std::string line = said.substr(lineStart, said.find('\n', lineStart) - lineStart);
    // Compares two truth values, so it also checks absence: a wrong extension or a missing set
    // ends before the run begins, and the sentence must then not appear.
    EXPECT_EQ(line.find(" / Raportul anterior a ramas neschimbat: \\") != std::string::npos, c.reportRun) << said;
    EXPECT_EQ(ReadFile(root() / "F0" / "Balanta.txt"), "the balance of another group");
    std::fclose(err);
    err = std::tmpfile();
  }
}

TEST_F(BalanceProgramTest, AFailedWriteLeavesThePreviousReportByteForByteAndNoTemporary) {
  const auto balanta = root() / "F0" / "Balanta.txt";
  // Temporary files are told by ".~" in their names, whatever follows it, so this also counts one
  // whose exact name the test does not know.
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root() / "F0"))
      n += e.path().filename().string().find(".~") != std::string::npos;
    return n;
  };
  // Each entry breaks a different step of replacing the report: writing the temporary, flushing
  // it, or renaming it over the old file. The last two share a message, since the new text is
  // complete by then and only the replacement fails.
  const struct {
    const char* what;
    std::function<void(dos::FaultFileSystem&)> fault;
    std::string message;
  } cases[] = {
      {"a full disk", [](auto& f) { f.SetSpaceLeft(3000); }, "Eroare la scrierea fisierului listei"},
      {"an I/O error", [](auto& f) { f.Inject({.operation = dos::Operation::kWrite, .error = dos::kWriteFault,
                                               .pathPart = "Balanta.txt"}); },
       "Eroare la scrierea fisierului listei"},
      {"a failed flush", [](auto& f) { f.Inject({.operation = dos::Operation::kSync, .error = dos::kWriteFault,
                                                 .pathPart = "Balanta.txt"}); },
       "Nu pot inlocui fisierul listei"},
      {"a failed rename", [](auto& f) { f.Inject({.operation = dos::Operation::kRename, .error = dos::kAccessDenied,
                                                  .pathPart = "Balanta.txt"}); },
       "Nu pot inlocui fisierul listei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, so that the comparison after the run shows what this run did to the
    // file.
    WriteFile(balanta, "the balance of another group");
    std::fclose(err);
    err = std::tmpfile();
    {
      // The faults wrap the real file system and last only for this block; the checks after it
      // look at the directory with the faults gone.
      dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
      c.fault(faults);
      // This `use` hides the fixture's member of the same name, which holds the clock; the clock
      // stays in force underneath.
      dos::ScopedFileSystem use(faults);
      EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitRefused);
    }
    const std::string said = Err();
    EXPECT_NE(said.find(c.message + ": / \\"), std::string::npos) << said;
    EXPECT_NE(said.find("\\F0\\Balanta.txt"), std::string::npos) << "the report's own name: " << said;
    EXPECT_EQ(said.find(".~"), std::string::npos) << "not its temporary's: " << said;
    // The program ends each message with one LF and writes breaks inside it as " / ", so one LF in
    // all means that the failure was reported once and not again by a caller.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one message: " << said;
    EXPECT_NE(said.find(" / Raportul anterior a ramas neschimbat: "), std::string::npos) << said;
    EXPECT_EQ(ReadFile(balanta), "the balance of another group");
    EXPECT_EQ(temporaries(), 0);
  }
  // For standard output the report is made whole first: a full disk sends nothing.
  std::fclose(err);
  // Nothing has been written to `out` in this test so far, since the earlier runs were aimed at a
  // file, so only `err` needs to be new for the next check.
  err = std::tmpfile();
  {
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    faults.SetSpaceLeft(3000);
    dos::ScopedFileSystem use(faults);
    EXPECT_EQ(Run({"--output", "-", "F0/GRUP.BRL"}), kBalanceExitRefused);
  }
  EXPECT_EQ(Contents(out), "");
  // Compared whole: a stream has no earlier report to keep, so the sentence about the unchanged
  // report must be missing, and the place is named in words instead of a path.
  EXPECT_EQ(Err(), "brolaj-balance: Eroare: Eroare la scrierea fisierului listei: / iesirea standard\n");
}

// A FIFO and a character device made in the test's own directory receive the report as a
// stream and stay what they are; /dev/stdout and /dev/stderr are the program's own streams.
TEST_F(BalanceProgramTest, AFifoACharacterDeviceAndTheStandardStreamsReceiveTheReportAsAStream) {
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  const std::string report = ReadFile(root() / "F0" / "Balanta.txt");

  const auto fifo = dir / "rapoarte";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading waits for a writer and opening it for writing waits for a reader,
  // so the reader needs a thread of its own, started before the program runs.
  std::future<std::string> reader = std::async(std::launch::async, [&] { return ReadFile(fifo); });
  EXPECT_EQ(Run({"--output", "../rapoarte", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // A non-blocking open for writing succeeds only while a reader has the FIFO open or is waiting
  // in its open. Opening and closing it gives such a reader the end of file, so that get() below
  // returns even if the program never opened the FIFO.
  if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);  // never leave it waiting
  EXPECT_EQ(reader.get(), report);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // The csv as a stream too, made whole first.
  reader = std::async(std::launch::async, [&] { return ReadFile(fifo); });
  EXPECT_EQ(Run({"--format=csv", "--output", "../rapoarte", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // The same release for the second reader. The first one ended at its end of file, which is why
  // the csv run needed a new one.
  if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  EXPECT_EQ(reader.get().substr(0, 3), "\xEF\xBB\xBF");  // the csv's byte order mark
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  std::fclose(out);
  out = std::tmpfile();
  // The name stands for the stream handed to the program, not for the test process's own standard
  // output, so the report must arrive in `out`.
  EXPECT_EQ(Run({"--output", "/dev/stdout", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(Contents(out), report);
  std::fclose(err);
  err = std::tmpfile();
  // The report goes into `err` here, so Err() is compared with the report below instead of being
  // printed as a message on failure.
  EXPECT_EQ(Run({"--output=/dev/stderr", "F0/GRUP.BRL"}), kBalanceExitWritten);
  EXPECT_EQ(Err(), report);
  // The workbook is refused for standard output under its device name as well as under "-".
  EXPECT_EQ(Run({"--format=xlsx", "--output=/dev/stdout", "F0/GRUP.BRL"}), kBalanceExitUsage);

  const auto device = dir / "nul";
  // Making a device node needs a privilege that many test environments lack. The checks above have
  // already run by then, so skipping gives up only the device part.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no character device: mknod is not permitted here (" << std::strerror(errno) << ")";
  }
  std::fclose(err);
  err = std::tmpfile();
  const int status = Run({"--output", "../nul", "F0/GRUP.BRL"});
  // On a file system mounted with nodev the node can be made but not opened. That refusal comes
  // from the environment, so it skips the test; any other status goes on to the check below.
  if (status == kBalanceExitRefused && Err().find("Eroare la scrierea fisierului") != std::string::npos) {
    GTEST_SKIP() << "the test directory does not allow device nodes (nodev)";
  }
  EXPECT_EQ(status, kBalanceExitWritten) << Err();
  // Had the program replaced the output by renaming a finished file over it, as it does for
  // regular files, the node would be a regular file now.
  EXPECT_TRUE(std::filesystem::is_character_file(device));
}

// A socket, a block device, a dangling link, a read-only file and the run's own inputs are
// refused before anything is written, each with a message naming the file.
TEST_F(BalanceProgramTest, OutputsThatCannotTakeTheReportAreRefusedBeforeAnythingIsWritten) {
  const auto balanta = root() / "F0" / "Balanta.txt";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "priza").string();
  // sun_path is a short fixed array, and the temporary directory's path may be long. The strict
  // comparison leaves room for the terminating zero that the copy below includes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  // bind is what makes the socket's name appear in the directory. The descriptor stays open until
  // the end of the test, though the name would outlive it.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The target is deliberately not made. The end of the test checks that it still does not exist,
  // that is, that the program did not write through the link.
  std::filesystem::create_symlink(dir / "nimic.txt", dir / "legatura");
  WriteFile(dir / "protejat.txt", "do not replace");
  std::filesystem::permissions(dir / "protejat.txt", std::filesystem::perms::owner_read);
  std::filesystem::create_symlink(root() / "F0" / "GRUP.BRL", dir / "spre-set");
  // A hard link is a second name of the same file, with nothing in its path that leads to the
  // input. Refusing it takes a comparison of the files themselves, not of their names.
  std::filesystem::create_hard_link(root() / "FIRMA3" / "CSimplu.dat", dir / "alt-nume.dat");
  // The result is kept instead of skipping at once, so that the cases needing no privilege still
  // run.
  const bool block = ::mknod((dir / "disc").c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;

  // `untouched` is the file whose content must survive the refusal; it is empty where the output
  // has no content to compare, as with the socket or the dangling link.
  struct Case {
    std::vector<std::string> args;
    std::string message;
    std::filesystem::path untouched;
  };
  std::vector<Case> cases = {
      {{"--output=../priza"}, "Un socket nu poate primi lista: / \\", {}},
      {{"--output=../legatura"}, "Legatura simbolica nu duce la un fisier: / \\", {}},
      {{"--output=../protejat.txt"}, "Fisierul este protejat la scriere: / \\", dir / "protejat.txt"},
      {{"--format=csv", "--output=../protejat.txt"}, "Fisierul este protejat la scriere: / \\", dir / "protejat.txt"},
      {{"--output=F0/grup.brl"}, "Fisierul de iesire este chiar o intrare / a balantei", root() / "F0" / "GRUP.BRL"},
      {{"--output=../spre-set"}, "Fisierul de iesire este chiar o intrare / a balantei", root() / "F0" / "GRUP.BRL"},
      {{"--output=../alt-nume.dat"}, "Fisierul de iesire este chiar o intrare / a balantei",
       root() / "FIRMA3" / "CSimplu.dat"},
      {{"--left-out=CONFIG.LST/ColBala.dat"}, "Fisierul de iesire este chiar o intrare / a balantei",
       root() / "CONFIG.LST" / "ColBala.dat"},
      {{"--format=json", "--output=FIRMA3/Luna&an.Dat"}, "Fisierul de iesire este chiar o intrare / a balantei",
       root() / "FIRMA3" / "Luna&an.Dat"},
  };
  if (block) cases.push_back({{"--output=../disc"}, "Un dispozitiv bloc nu poate primi lista: / \\", {}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    WriteFile(balanta, "the balance of another group");
    const std::string before = c.untouched.empty() ? "" : ReadFile(c.untouched);
    std::fclose(err);
    err = std::tmpfile();
    // Added only now, because the trace above shows the last argument, which until here is the
    // option under test.
    c.args.push_back("F0/GRUP.BRL");
    EXPECT_EQ(Run(c.args), kBalanceExitRefused);
    EXPECT_NE(Err().find("brolaj-balance: Eroare: " + c.message), std::string::npos) << Err();
    if (!c.untouched.empty()) {
      EXPECT_EQ(ReadFile(c.untouched), before);
    }
    // The case with --left-out names no output for the report, so the report would go to this
    // file. Its unchanged text shows that the refusal came before the report was written, too.
    EXPECT_EQ(ReadFile(balanta), "the balance of another group");
  }
  EXPECT_TRUE(std::filesystem::is_socket(dir / "priza"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "legatura"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nimic.txt"));
  if (block) {
    EXPECT_TRUE(std::filesystem::is_block_file(dir / "disc"));
  }
  ::close(sock);
  // Comes last because GTEST_SKIP returns from the test; every case that could run has been
  // checked by now.
  if (!block) GTEST_SKIP() << "no block device: mknod is not permitted here";
}

// A link the user names leads to its file, which is replaced in its own directory with its
// permissions; Balanta.txt, the module's own name, replaces a link planted in its place.
TEST_F(BalanceProgramTest, ALinkNamedForTheOutputIsFollowedOneInTheDataDirectoryReplaced) {
  std::filesystem::create_directory(dir / "arhiva");
  WriteFile(dir / "arhiva" / "dec.txt", "last month");
  std::filesystem::permissions(dir / "arhiva" / "dec.txt", std::filesystem::perms(0640));
  // The link's target is relative to the link's own directory. The program runs from the suite
  // root, one level deeper, so it must resolve the target from the link and not from its current
  // directory.
  std::filesystem::create_symlink("arhiva/dec.txt", dir / "curent.txt");
  ASSERT_EQ(Run({"--output=../curent.txt", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "curent.txt"));
  const std::string report = ReadFile(dir / "arhiva" / "dec.txt");
  EXPECT_NE(report.find(" TOTAL GENERAL"), std::string::npos);
  // The file is replaced by a new one, so the 0640 of the old file must be carried over; a newly
  // made file would otherwise take its mode from the creation mode and the umask.
  EXPECT_EQ(std::filesystem::status(dir / "arhiva" / "dec.txt").permissions(), std::filesystem::perms(0640));
  // The default-made iterator marks the end, so this counts the directory's entries. The temporary
  // is made beside the real file, not beside the link, which is why this directory is the one to
  // look at.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "arhiva"), {}), 1) << "no temporary left";
  // The csv through the same link.
  ASSERT_EQ(Run({"--format=csv", "--output=../curent.txt", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "curent.txt"));
  EXPECT_EQ(ReadFile(dir / "arhiva" / "dec.txt").substr(0, 3), "\xEF\xBB\xBF");  // the csv's byte order mark

  WriteFile(dir / "elsewhere.txt", "not the module's");
  // The runs above named their output, so there may be no file to remove; remove then returns
  // false without an error. The name must be free before the link can be made.
  std::filesystem::remove(root() / "F0" / "Balanta.txt");
  std::filesystem::create_symlink(dir / "elsewhere.txt", root() / "F0" / "Balanta.txt");
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // Both halves matter: the name must now be a file of its own holding the report, and the link's
  // old target must keep its text.
  EXPECT_FALSE(std::filesystem::is_symlink(root() / "F0" / "Balanta.txt"));
  EXPECT_EQ(ReadFile(root() / "F0" / "Balanta.txt"), report);
  EXPECT_EQ(ReadFile(dir / "elsewhere.txt"), "not the module's");
}

// The report for standard output is made in no named file: a temporary directory that is
// missing costs nothing, and one that exists is left empty, even by a killed run.
TEST_F(BalanceProgramTest, StandardOutputAndExportsUseNoNamedTemporaryFile) {
  const char* saved = std::getenv("TMPDIR");
  // Copied because setenv may change or free what getenv returned. Afterwards `saved` serves only
  // to tell whether the variable was set.
  const std::string previous = saved ? saved : "";
  std::filesystem::create_directory(dir / "tmp");
  // The first pass would show a file left in the directory; the second shows that the program does
  // not depend on the directory existing.
  for (const std::string& tmp : {(dir / "tmp").string(), std::string("/nonexistent")}) {
    SCOPED_TRACE(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    std::fclose(out);
    out = std::tmpfile();
    std::fclose(err);
    err = std::tmpfile();
    EXPECT_EQ(Run({"--output", "-", "F0/GRUP.BRL"}), kBalanceExitWritten);
    EXPECT_EQ(Err(), "");
    EXPECT_NE(Contents(out).find(" TOTAL GENERAL"), std::string::npos);
    EXPECT_EQ(Run({"--format=xlsx", "--output", "../carte.xlsx", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
  }
  // Nor does a run killed before any of its file calls leave one.
  ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  int n = 1;
  // Repeats the run with the kill one file call later each time, until a run is no longer killed
  // because it makes fewer calls than `n`.
  while (testing_support::RunKilledAt(n, [&] { Run({"--output", "-", "F0/GRUP.BRL"}); }) ==
         testing_support::KillOutcome::kKilled) {
    ASSERT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "killed at call " << n;
    ++n;
  }
  // `n` starts at 1 and grows by one for each killed run, so more than 10 means at least ten
  // kills. Without this the test would pass even if the very first run had not been killed.
  EXPECT_GT(n, 10);
  // An unset variable and an empty one are different things, so a variable that was not there is
  // removed instead of being set to an empty text.
  if (saved) {
    ::setenv("TMPDIR", previous.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// Killed (SIGKILL) before each of its file calls, a run leaves Balanta.txt old or new, never
// torn, and beside it at most a temporary of the module's kind, which the next run removes.
TEST_F(BalanceProgramTest, KilledBeforeAnyFileCallItLeavesTheOldOrTheNewReportAndNoLastingTemporary) {
  const auto f0 = root() / "F0";
  const auto balanta = f0 / "Balanta.txt";
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  const std::string report = ReadFile(balanta);
  // Sorted, because the order of a directory listing is unspecified, while binary_search and the
  // comparison at the end both need one fixed order.
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f0)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after a complete run, so the list already contains Balanta.txt and only temporaries can
  // be new in later listings.
  const std::vector<std::string> files = entries();
  int n = 1;
  for (;; ++n) {
    // Written anew before each run, so that the old and the new report differ and a mixture or a
    // cut text would equal neither.
    WriteFile(balanta, "the previous report");
    const auto outcome = testing_support::RunKilledAt(n, [&] { Run({"F0/GRUP.BRL"}); });
    // A run that failed for its own reasons must stop the test, since it would tell nothing about
    // being killed; only a run that got through ends the loop.
    ASSERT_NE(outcome, testing_support::KillOutcome::kFailed) << "at call " << n;
    if (outcome == testing_support::KillOutcome::kFinished) break;
    const std::string left = ReadFile(balanta);
    ASSERT_TRUE(left == report || left == "the previous report") << "killed at call " << n << ": torn";
    for (const std::string& name : entries()) {
      // "Balanta.txt.~" has 13 characters, so a length of 19 means exactly six more after it.
      // Anything else that is new in the directory fails the test.
      const bool temporary = name.size() == 19 && name.starts_with("Balanta.txt.~");
      ASSERT_TRUE(temporary || std::binary_search(files.begin(), files.end(), name))
          << "killed at call " << n << ": " << name << " left";
    }
  }
  EXPECT_GT(n, 10);
  // The loop ended with a run that was not killed, so its report must have replaced the text
  // written just before it.
  EXPECT_EQ(ReadFile(balanta), report);
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // Killed runs cannot clean up after themselves. The listing equals the first one only if a later
  // run removed what they left.
  EXPECT_EQ(entries(), files) << "the next run removed every temporary";
}

TEST_F(BalanceProgramTest, MessagesOfAWrittenReportExitWithThreeNotesWithZero) {
  suite::ListSettings settings = *suite::ReadListSettings(root(), "Bala").settings;
  (*settings.columns)[2].Filter = ">0";
  ASSERT_FALSE(suite::WriteListSettings(root(), "Bala", settings));
  // The filter is set on index 2, which the message counts as column 3. Rows may be missing from
  // such a report, so it is written but the status is 3 instead of 0.
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitPartial);
  EXPECT_EQ(Err(), "brolaj-balance: Atentie: LISTA FILTRATA ! / Filtru (Col.3: >0)\n");
  // The json export says the filter in a field of its own, not among the signatures.
  EXPECT_EQ(Run({"--format=json", "--output", "-", "F0/GRUP.BRL"}), kBalanceExitPartial);
  // Only this run wrote to `out`; the one before it went to F0. The leading LF and the two blanks
  // tie the field to the top level of the export.
  EXPECT_NE(Contents(out).find("\n  \"filter\": \"Filtru (Col.3: >0)\",\n"), std::string::npos) << Contents(out);
  // As the last entry of a list the text would be followed by "]", so this looks for the filter at
  // the end of the signatures.
  EXPECT_EQ(Contents(out).find("\"Filtru (Col.3: >0)\"]"), std::string::npos) << "no signature";

  std::fclose(err);
  err = std::tmpfile();
  (*settings.columns)[2].Filter = "";
  ASSERT_FALSE(suite::WriteListSettings(root(), "Bala", settings));
  // Without the month file the program goes on with a month of its own and says so. That is a
  // note, so the status stays 0, unlike that of the filtered list above.
  std::filesystem::remove(root() / "F0" / "Luna&an.Dat");
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten);
  EXPECT_EQ(Err(), "brolaj-balance: Nota: lipseste Luna&an.Dat: se lucreaza pe Ian 1995\n");
  EXPECT_FALSE(std::filesystem::exists(root() / "F0" / "Luna&an.Dat"));  // nothing asked, nothing written
}

TEST_F(BalanceProgramTest, AccessNeedsThePasswordOrTheBypassTextFromAFileAndIsDeniedWithFour) {
  // One text for every denial in which something was offered, so the message does not tell whether
  // the password was wrong, empty or the bypass text without its file.
  const std::string denied = "brolaj-balance: access denied: the password does not open the suite (Driver.dat, Bypass.dat)\n";
  const std::string driver = ReadFile(root() / "Driver.dat");
  WriteFile(dir / "wrong.txt", "demo66\n");
  // The line end is CR LF and a second line follows: only the first line, without either character
  // of its end, may count as the password.
  WriteFile(dir / "dos.txt", "demo65\r\nsecond line\r\n");
  WriteFile(dir / "bypass.txt", "Cheie=Rapida");
  // The cases share one suite root and run in this order. What a `setUp` changes stays for the
  // later ones: the bypass case without Bypass.dat must come before the one that makes the file,
  // and the changed Driver.dat comes after the cases that need it whole.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    std::function<void()> setUp;
    int status;
    std::string message;
  } cases[] = {
      {"no password file", {"F0/GRUP.BRL"}, "", {}, kBalanceExitDenied,
       "brolaj-balance: access denied: no password given (--password-file FILE)\n"},
      {"a wrong password", {"--password-file", "../wrong.txt", "F0/GRUP.BRL"}, "", {}, kBalanceExitDenied, denied},
      {"the right one, first line of a DOS text", {"--password-file", "../dos.txt", "F0/GRUP.BRL"}, "", {},
       kBalanceExitWritten, ""},
      {"the right one on standard input", {"--password-file=-", "F0/GRUP.BRL"}, "demo65\n", {}, kBalanceExitWritten, ""},
      {"an empty standard input", {"--password-file=-", "F0/GRUP.BRL"}, "", {}, kBalanceExitDenied, denied},
      {"the bypass text without Bypass.dat", {"--password-file=../bypass.txt", "F0/GRUP.BRL"}, "", {},
       kBalanceExitDenied, denied},
      {"the bypass text with it",
       {"--password-file=../bypass.txt", "F0/GRUP.BRL"},
       "",
       [&] { WriteFile(root() / "Bypass.dat", *BypassFileLine("Cheie=Rapida", MinimalHashCost())); },
       kBalanceExitWritten,
       ""},
      {"the right password, Driver.dat one byte longer", {"--password-file", "../dos.txt", "F0/GRUP.BRL"}, "",
       [&] { WriteFile(root() / "Driver.dat", driver + "x"); }, kBalanceExitDenied, denied},
      {"a password file that is not there", {"--password-file", "../none.txt", "F0/GRUP.BRL"}, "", {},
       kBalanceExitRefused, "brolaj-balance: the password file ../none.txt cannot be read\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed before each case, so that its existence afterwards says whether this very run wrote
    // a report.
    std::filesystem::remove(root() / "F0" / "Balanta.txt");
    // Most cases leave `setUp` empty, and calling an empty std::function would throw.
    if (c.setUp) c.setUp();
    std::fclose(err);
    err = std::tmpfile();
    EXPECT_EQ(RunAsGiven(c.args, root(), c.input), c.status);
    // The whole text is compared, so a run that succeeds must say nothing at all, and a refused
    // one nothing beyond its message.
    EXPECT_EQ(Err(), c.message);
    // Ties the file to the status: a denial must come before the report is written, not merely
    // change the exit status afterwards.
    EXPECT_EQ(std::filesystem::exists(root() / "F0" / "Balanta.txt"), c.status == kBalanceExitWritten);
  }
}

TEST_F(BalanceProgramTest, UsageErrorsHelpAndVersion) {
  // Each usage error: one line naming it, and where the usage is; never the whole usage.
  const std::string tryHelp = "Try 'brolaj-balance --help' for more information.\n";
  // `problem` is the text between the program's name and the line that points to --help.
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "no SETFILE given"},
           {{"--bogus", "F0/GRUP.BRL"}, "unknown option --bogus"},
           {{"a.brl", "b.brl"}, "one SETFILE only"},
           {{"--root"}, "--root needs a value"},
           {{"--output=", "F0/GRUP.BRL"}, "--output= needs a value"},
           {{"-"}, "SETFILE - is refused: the set is read from its .BRL file, and standard input may carry the "
                   "password"}}) {
    // The stream is only rewound, not emptied: the new message overwrites the front of the older
    // one, and a longer older text leaves its tail behind.
    std::rewind(err);
    EXPECT_EQ(Run(c.args), kBalanceExitUsage) << c.problem;
    // For that reason the comparison ends with the first "Try ..." line. It belongs to the newest
    // message, which starts at the front of the stream.
    EXPECT_EQ(Err().substr(0, Err().find(tryHelp) + tryHelp.size()), "brolaj-balance: " + c.problem + "\n" + tryHelp);
  }
  // Nothing at all: the usage.
  std::rewind(err);
  // Run would add the password option, and the answer would then be "no SETFILE given"; only a
  // really empty command line brings up the whole usage.
  EXPECT_EQ(RunAsGiven({}, root()), kBalanceExitUsage);
  EXPECT_EQ(Err().find("usage: brolaj-balance"), 0u);
  EXPECT_EQ(Run({"--help"}), kBalanceExitWritten);
  const std::string help = Contents(out);
  for (const char* word : {"--synthetic", "--print-form", "--root", "--output", "--password-file", "--version",
                           "Exit status: 0", " 3 ", " 1 ", " 2 ", " 4 access"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  EXPECT_EQ(Run({"-h"}), kBalanceExitWritten);
  // `out` is not emptied between the runs, so the same help twice must read as the text followed
  // by itself.
  EXPECT_EQ(Contents(out), help + help);  // the same text again
  EXPECT_EQ(Run({"--version"}), kBalanceExitWritten);
  // Skips the two help texts already in the stream; what is left is the version line alone.
  const std::string version = Contents(out).substr(2 * help.size());
  // The pattern checks the form, three numbers with points between them; the line after it ties
  // the number to the constant the program is built with.
  EXPECT_TRUE(std::regex_match(version, std::regex("brolaj-balance [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version;
  EXPECT_EQ(version, std::string("brolaj-balance ") + brolaj::kVersion + "\n");
}

TEST_F(BalanceProgramTest, ExportFormatsAndTheirUsageErrors) {
  // Each line must fail on its arguments alone. The messages gather in `err`, so they are looked
  // up together after the loop.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--format", "pdf", "F0/GRUP.BRL"},
           {"--format=csv-ro", "F0/GRUP.BRL"},  // the dialect is --csv-excel-ro
           {"--format"},
           {"--format=xlsx", "--output", "-", "F0/GRUP.BRL"},
           {"--csv-excel-ro", "--format", "json", "F0/GRUP.BRL"}}) {
    EXPECT_EQ(Run(args), kBalanceExitUsage) << args[0];
  }
  const std::string usage = Err();
  EXPECT_NE(usage.find("brolaj-balance: unknown format pdf (txt, xlsx, csv, html or json)\n"), std::string::npos);
  EXPECT_NE(usage.find("brolaj-balance: a workbook (--format xlsx) cannot go to standard output"), std::string::npos);
  EXPECT_NE(usage.find("brolaj-balance: --csv-excel-ro goes with --format csv\n"), std::string::npos);
  // The workbook was asked for in one of the refused lines; a usage error must not have made even
  // the file with the default name.
  EXPECT_FALSE(std::filesystem::exists(root() / "F0" / "Balanta.xlsx"));

  // --format txt is the text report; --csv-excel-ro alone is the Romanian csv.
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten);
  ASSERT_EQ(Run({"--format", "txt", "--output", "-", "F0/GRUP.BRL"}), kBalanceExitWritten);
  EXPECT_EQ(Contents(out), ReadFile(root() / "F0" / "Balanta.txt"));
  std::fclose(out);
  out = std::tmpfile();
  ASSERT_EQ(Run({"--csv-excel-ro", "--output", "-", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // 14 bytes are the 3 of the byte order mark and the 11 of "kind;level;". The semicolons are what
  // tells this dialect from the plain csv, which has commas there.
  EXPECT_EQ(Contents(out).substr(0, 14), "\xEF\xBB\xBFkind;level;");
}

// The command line as other programs' users expect it: -o, a format picked by the output's
// extension, the text report in UTF-8, and the system's reason when a file cannot be written.
TEST_F(BalanceProgramTest, OutputNamesPickTheFormatAndTheTextCanBeUtf8) {
  ASSERT_EQ(Run({"-o", "../grup.csv", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(ReadFile(dir / "grup.csv").substr(0, 14), "\xEF\xBB\xBFkind,level,");
  // The extension is in capitals, so this also shows that the format is picked without regard to
  // case.
  ASSERT_EQ(Run({"--output=../grup.JSON", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(ReadFile(dir / "grup.JSON").front(), '{');
  // The same name gave a csv a moment ago. With the format stated it must now hold the text
  // report, so the file's content shows which of the two decided.
  ASSERT_EQ(Run({"--format", "txt", "-o", "../grup.csv", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_NE(ReadFile(dir / "grup.csv").find("TOTAL GENERAL"), std::string::npos) << "--format wins";

  // UTF-8: the same lines, each byte as the screen's glyph (0x86 is \u0103), CR LF kept.
  ASSERT_EQ(Run({"-o", "../cp437.txt", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  ASSERT_EQ(Run({"--encoding", "utf-8", "-o", "../utf8.txt", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  const std::string cp437 = ReadFile(dir / "cp437.txt"), utf8 = ReadFile(dir / "utf8.txt");
  EXPECT_NE(cp437.find("Capital subscris v\x86rsat"), std::string::npos);
  EXPECT_NE(utf8.find("Capital subscris v\u0103rsat"), std::string::npos);
  EXPECT_NE(utf8.find("\u2502 TOTAL GENERAL\u2502"), std::string::npos);
  // Letters may take more bytes in UTF-8, so the sizes differ, but the line ends must come through
  // one for one; a control byte turned into a glyph would change these counts.
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '\n'), std::count(cp437.begin(), cp437.end(), '\n'));
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '\r'), std::count(cp437.begin(), cp437.end(), '\r'));
  // Glyph for glyph: every line read back through the screen's table is the report's line.
  std::istringstream utf8Lines(utf8), cp437Lines(cp437);
  // getline cuts at LF only, so both strings still end in CR. It is taken off before the
  // comparison because the conversion is meant for the printable part.
  for (std::string u, c; std::getline(cp437Lines, c);) {
    ASSERT_TRUE(std::getline(utf8Lines, u));
    c.pop_back();  // the CR, a control in both
    u.pop_back();
    ASSERT_EQ(text::Utf8ToCp437(u), c);
  }
  ASSERT_EQ(Run({"--encoding=UTF-8", "--output", "-", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  // The earlier runs of this test went to files, so `out` holds this run alone. The encoding was
  // spelled in capitals this time and must give the same bytes.
  EXPECT_EQ(Contents(out), utf8);

  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  for (const Case& c : std::vector<Case>{
           {{"--encoding", "latin2", "-o", "-", "F0/GRUP.BRL"}, "unknown encoding latin2 (cp437 or utf-8)"},
           {{"--encoding", "utf-8", "--print-form", "-o", "-", "F0/GRUP.BRL"},
            "--encoding utf-8 is not for the printer form: its printer codes are bytes, not text"},
           {{"--encoding", "utf-8", "--format", "csv", "-o", "-", "F0/GRUP.BRL"},
            "--encoding utf-8 is for the text report: the exports are UTF-8 already"},
           {{"--encoding", "utf-8", "F0/GRUP.BRL"},
            "--encoding utf-8 needs --output: F0's Balanta.txt stays in code page 437 for the module"}}) {
    std::rewind(err);
    EXPECT_EQ(Run(c.args), kBalanceExitUsage) << c.problem;
    // 17 is the length of "brolaj-balance: ", 16 characters, plus the LF after the problem. The
    // tail of an older, longer message behind it is left out of the comparison.
    EXPECT_EQ(Err().substr(0, c.problem.size() + 17), "brolaj-balance: " + c.problem + "\n");
  }
}

TEST_F(BalanceProgramTest, AFileThatCannotBeWrittenIsSaidWithTheSystemsReason) {
  // A device that is always full, made in the test's own directory.
  const auto full = dir / "full";
  // Without the privilege to make the node the whole test is skipped, the part on the file size
  // limit included.
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "no character device: mknod is not permitted here (" << std::strerror(errno) << ")";
  std::rewind(err);
  EXPECT_EQ(Run({"--output", full.string(), "F0/GRUP.BRL"}), kBalanceExitRefused);
  EXPECT_NE(Err().find("the report could not be written to " + full.string() + ": No space left on device\n"),
            std::string::npos)
      << Err();

  // A file larger than the process may write: the suite's message, then the system's reason.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write fail with EFBIG instead, and that is the error the program must report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
  // limit, which is what the restoring call needs.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::rewind(err);
  // The limit holds for the whole process, the test's own files included, so nothing but the run
  // happens between lowering and restoring it. The report must be longer than the 4096 bytes for
  // this to work.
  const int status = Run({"--output", "../big.txt", "F0/GRUP.BRL"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(status, kBalanceExitRefused);
  const std::string said = Err();
  EXPECT_NE(said.find("brolaj-balance: Eroare: "), std::string::npos) << said;
  EXPECT_NE(said.find(" / File too large"), std::string::npos) << said;
  // The part that fitted within the limit must not remain under the report's name.
  EXPECT_FALSE(std::filesystem::exists(dir / "big.txt"));
}

// The general total's twelve figures as the text report writes them.
std::vector<std::string> GeneralTotalCells(const std::string& text) {
  const size_t at = text.find("\xB3 TOTAL GENERAL");
  std::vector<std::string> cells;
  // An empty result means that the text has no general total; the caller checks for twelve cells
  // before it uses any.
  if (at == std::string::npos) return cells;
  const std::string line = text.substr(at, text.find("\r\n", at) - at);
  std::string cell;
  // Starts at 1 to skip the opening bar. A single or a double bar ends a cell, so anything after
  // the last bar is dropped.
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\xB3' || line[i] == '\xBA') {
      // Only leading blanks are removed, as the figures stand at the right of their cells. For a
      // blank cell find_first_not_of gives npos, and the erase empties it.
      cell.erase(0, cell.find_first_not_of(' '));
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  // The first two cells, the symbol and the name, are left out, so twelve figures remain of
  // fourteen cells.
  return std::vector<std::string>(cells.begin() + 2, cells.end());
}

TEST_F(BalanceProgramTest, ExportsHoldTheFiguresOfTheTextAndLeaveBalantaTxtAlone) {
  ASSERT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  const std::string text = ReadFile(root() / "F0" / "Balanta.txt");
  const std::vector<std::string> total = GeneralTotalCells(text);
  ASSERT_EQ(total.size(), 12u);
  EXPECT_EQ(total[0], "1833313.80");  // as the README shows it
  // Removed so that the next run shows whether an export makes the text report on the side.
  std::filesystem::remove(root() / "F0" / "Balanta.txt");

  ASSERT_EQ(Run({"--format", "csv", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_FALSE(std::filesystem::exists(root() / "F0" / "Balanta.txt"));
  const std::string csv = ReadFile(root() / "F0" / "Balanta.csv");
  // The figures come from the text report and not from constants, so the test demands that both
  // forms agree. The key is empty for a total, hence the two commas after the level.
  std::string expected = "\r\ngeneral_total,0,,TOTAL GENERAL";
  for (const std::string& cell : total) expected += "," + cell;
  EXPECT_NE(csv.find(expected + ",,TOTAL GENERAL\r\n"), std::string::npos) << expected;
  // one record per table line of the text, after the header's
  size_t records = 0, lines = 0;
  // Counts the line ends, stepping over both characters of each; every record ends with one, the
  // header's included.
  for (size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  for (size_t at = 0; (at = text.find("\r\n\xB3", at)) != std::string::npos; at += 3) {
    // The frame bar is one byte, so `rest` starts with the first cell. The table's two header
    // lines begin with these words and are not records of the export.
    const std::string_view rest = std::string_view(text).substr(at + 3);
    lines += rest.starts_with("Simbol") || rest.starts_with("cont") ? 0 : 1;
  }
  EXPECT_GT(lines, 20u);
  // The one more is the csv's own header record.
  EXPECT_EQ(records, lines + 1);

  ASSERT_EQ(Run({"--format=json", "--output", "-", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  std::string amounts;
  // The amounts are JSON strings, not numbers, so the decimals stand exactly as in the text,
  // trailing zeros included.
  for (const std::string& cell : total) amounts += (amounts.empty() ? "\"" : ", \"") + cell + "\"";
  EXPECT_NE(Contents(out).find("{\"kind\": \"general_total\", \"level\": 0, \"key\": \"\", \"name\": \"TOTAL GENERAL\", "
                               "\"amounts\": [" + amounts +
                               "], \"dotted_key\": \"\", \"whole_name\": \"TOTAL GENERAL\"}\n  ],"),
            std::string::npos);

  ASSERT_EQ(Run({"--format", "xlsx", "--output", "../grup.xlsx", "F0/GRUP.BRL"}), kBalanceExitWritten) << Err();
  EXPECT_EQ(ReadFile(dir / "grup.xlsx").substr(0, 2), "PK");  // a zip: the workbook itself is read back elsewhere
}

TEST_F(BalanceProgramTest, AnExportThatCannotBeWrittenSaysWhyAndLeavesNoPartOfIt) {
  EXPECT_EQ(Run({"--format", "csv", "--output", "lipsa/b.csv", "F0/GRUP.BRL"}), kBalanceExitRefused);
  EXPECT_NE(Err().find("brolaj-balance: Eroare: Nu gasesc directorul fisierului: / "), std::string::npos);
  // The missing directory is reported and must not be made for the user.
  EXPECT_FALSE(std::filesystem::exists(root() / "lipsa"));

  WriteFile(root() / "F0" / "Balanta.json", "the old export");
  // The two faults hit different moments: the first while the new file is being filled, the second
  // when it is complete and should take the old one's place. The old export must survive both.
  for (const dos::Fault& fault : {dos::Fault{.operation = dos::Operation::kWrite, .error = dos::kDiskFull,
                                             .pathPart = "Balanta.json"},
                                  dos::Fault{.operation = dos::Operation::kRename, .error = dos::kAccessDenied,
                                             .pathPart = "Balanta.json"}}) {
    dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
    faults.Inject(fault);
    dos::ScopedFileSystem use(faults);
    EXPECT_EQ(Run({"--format", "json", "F0/GRUP.BRL"}), kBalanceExitRefused);
  }
  // Both runs wrote into the same stream, so each message is looked for in the joined text.
  const std::string errors = Err();
  EXPECT_NE(errors.find("Eroare: Discul este plin, exportul nu s-a scris: / "), std::string::npos) << errors;
  EXPECT_NE(errors.find("Eroare: Nu pot inlocui fisierul: / "), std::string::npos) << errors;
  EXPECT_EQ(ReadFile(root() / "F0" / "Balanta.json"), "the old export");
  for (const auto& e : std::filesystem::directory_iterator(root() / "F0")) {
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
  }
}

// A FIFO nobody writes to, in place of one of the suite's files, is refused at once as a
// file that cannot be read: the program never waits for a writer in its open.
TEST_F(BalanceProgramTest, AFifoInPlaceOfASuiteFileIsRefusedWithoutWaiting) {
  WriteFile(dir / "bypass.txt", "Cheie=Rapida");
  // An empty `passwordFile` means the demo's own password through Run. The case of Bypass.dat
  // needs the bypass text instead, because the file is of interest only when the password does not
  // fit.
  const struct {
    const char* what;
    std::filesystem::path file;
    std::string passwordFile;
    int status;
    std::string message;
  } cases[] = {
      {"a firm's balance", "FIRMA3/CSimplu.dat", "", kBalanceExitRefused,
       "brolaj-balance: Eroare: Nu pot incarca date din ..\\FIRMA3\\CSimplu.dat\n"},
      {"firm 1's balance", "FIRMA1/CSimplu.dat", "", kBalanceExitRefused,
       "brolaj-balance: Eroare: Nu pot incarca date din ..\\FIRMA1\\CSimplu.dat\n"},
      {"the set file", "F0/GRUP.BRL", "", kBalanceExitRefused, "Nu gasesc fisierul de brolare: / "},
      {"a list's settings", "CONFIG.LST/ColBala.dat", "", kBalanceExitRefused, "ColBala.dat"},
      {"Driver.dat", "Driver.dat", "", kBalanceExitDenied, "access denied"},
      {"Bypass.dat", "Bypass.dat", "../bypass.txt", kBalanceExitDenied, "access denied"},
  };
  std::filesystem::copy(root(), dir / "pristine", std::filesystem::copy_options::recursive);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root());
    std::filesystem::copy(dir / "pristine", root(), std::filesystem::copy_options::recursive);
    // The name has to be free before mkfifo, which fails on an existing one. Where the suite has
    // no such file, remove simply returns false.
    std::filesystem::remove(root() / c.file);
    ASSERT_EQ(::mkfifo((root() / c.file).c_str(), 0644), 0);
    std::fclose(err);
    err = std::tmpfile();
    // No thread writes to the FIFO, so a program that opened it in the usual blocking way would
    // hang here instead of failing a check.
    const int status = c.passwordFile.empty() ? Run({"F0/GRUP.BRL"})
                                              : RunAsGiven({"--password-file=" + c.passwordFile, "F0/GRUP.BRL"}, root());
    EXPECT_EQ(status, c.status);
    const std::string said = Err();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // A firm whose balance cannot be read must be named itself; the message about the chart of
    // accounts would put the blame on another firm.
    EXPECT_EQ(said.find("Planul de conturi"), std::string::npos) << said;  // no other firm blamed
  }
}

// The password file is the one input that may be a pipe: the user hands the password over
// through it, and the program waits for the writer.
TEST_F(BalanceProgramTest, ThePasswordMayComeThroughAPipe) {
  const std::filesystem::path pipe = dir / "parola";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The writer needs its own thread, since its open waits for the reader and the program runs on
  // this one.
  std::thread writer([&] {
    std::FILE* f = std::fopen(pipe.c_str(), "w");  // waits for the program to open it
    ASSERT_NE(f, nullptr);
    std::fputs("demo65\n", f);
    std::fclose(f);
  });
  const int status = RunAsGiven({"--password-file", pipe.string(), "F0/GRUP.BRL"}, root());
  // Should the program not have read the pipe, a reader lets the writer go.
  const int release = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // The descriptor opened above is closed only after the join. A writer let go by it thus still
  // has a reader; writing to a FIFO without one would raise SIGPIPE.
  writer.join();
  if (release >= 0) ::close(release);
  EXPECT_EQ(status, kBalanceExitWritten) << Err();
}

// A report that is written but may not be what the user meant exits with 3 and says why.
TEST_F(BalanceProgramTest, FirmsOfOtherYearsOrNoBalanceAtAllExitWithThree) {
  // The file is the month in one byte and then the year, low byte first: 0x0C is 12 and 0x07E9 is
  // 2025. The month agrees with the other firms, so only the year differs, which is reported but
  // not refused.
  WriteFile(root() / "FIRMA3" / "Luna&an.Dat", std::string("\x0C\xE9\x07", 3));  // December 2025
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitPartial);
  EXPECT_EQ(Err(), "brolaj-balance: Informatie: Aceeasi luna, dar alt an decat la / ..\\FIRMA1 (2026): / "
                   "..\\FIRMA3 (2025)... \n");
  EXPECT_NE(ReadFile(root() / "F0" / "Balanta.txt").find(" TOTAL GENERAL"), std::string::npos);

  std::fclose(err);
  err = std::tmpfile();
  // Back to 2026, so that the missing balances are the only thing left to report in the second
  // run.
  WriteFile(root() / "FIRMA3" / "Luna&an.Dat", std::string("\x0C\xEA\x07", 3));
  // One file for each firm; the second firm's has another name because the set reads it with
  // intruders. remove returns true only if the file was there, so a renamed demo file fails here
  // and not later.
  for (const char* balance : {"FIRMA1/CSimplu.dat", "FIRMA2/CIntrusi.dat", "FIRMA3/CSimplu.dat"})
    ASSERT_TRUE(std::filesystem::remove(root() / balance)) << balance;
  EXPECT_EQ(Run({"F0/GRUP.BRL"}), kBalanceExitPartial);
  EXPECT_EQ(Err(), "brolaj-balance: Informatie: Nu gasesc balanta nici unei firme / din brolare: raportul e gol... \n");
}

}  // namespace

namespace {

// Two firms of one chart consolidated through the program, the figures summed by hand.
class TwoFirmsTest : public ::testing::Test {
 protected:
  // Builds a whole suite root by hand: the list files, two firms, the set that joins them, F0's
  // month and the password file. The amounts are small enough to add up on paper.
  TwoFirmsTest() : clock(dos::DateTime{.year = 2026, .month = 12, .day = 20, .hour = 10}), use(clock) {
    // Must come before Firm, which writes the balances as streams with this registry.
    RegisterBalanceTypes(registry);
    EXPECT_FALSE(suite::AddDemoBalanceFiles(dir.path()));
    // In both firms 401 is the sum of its two analytics. In A the opening credit is 600 + 400 =
    // 1000 and the month's credit 100 + 200 = 300.
    Firm("A",
         "401\tFurnizori\t1\t1\t0\t1000\t0\t0\t200\t300\n"
         "401.1\tAlfa\t1\t0\t0\t600\t0\t0\t200\t100\n"
         "401.2\tBeta\t1\t0\t0\t400\t0\t0\t0\t200\n"
         "5121\tBanca\t0\t0\t5000\t0\t0\t0\t300\t200\n");
    Firm("B",
         "401\tFurnizori\t1\t1\t0\t500\t0\t0\t100\t50\n"
         "401.1\tAlfa\t1\t0\t0\t500\t0\t0\t100\t0\n"
         "401.2\tBeta\t1\t0\t0\t0\t0\t0\t0\t50\n"
         "5121\tBanca\t0\t0\t1000.004\t0\t0\t0\t0\t100\n");
    // The first line is the title; each of the others is a firm's path, relative to F0, and 0 for
    // the simple balance.
    const auto set = suite::ParseSetText("Doua firme\t0\n..\\A\t0\n..\\B\t0\n");
    EXPECT_TRUE(set.bytes) << set.error;
    WriteFile(dir / "F0" / "DOUA.BRL", set.bytes.value_or(""));
    WriteFile(dir / "F0" / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3));
    WriteFile(dir / "Driver.dat", ScramblePassword("Doi2"));
  }
  // Can be called again for the same firm: the directory may exist and the files are written over,
  // which is how later tests give B another chart.
  void Firm(const std::string& name, const std::string& balance) {
    std::filesystem::create_directories(dir / name);
    ASSERT_FALSE(suite::WriteBalanceFile(dir / name / "CSimplu.dat", *suite::ParseBalanceText(balance).balance,
                                         registry));
    WriteFile(dir / name / "Luna&an.Dat", std::string("\x0B\xEA\x07", 3));  // November 2026
    // A zero byte says that the balance is up to date; the value 1 makes the program refuse the
    // firm and ask for its balance to be made again.
    WriteFile(dir / name / "Modificat.dat", std::string(1, '\0'));
  }
  // The rows of the report (key, then the twelve amounts), in order.
  std::vector<std::vector<std::string>> ReportRows(std::vector<std::string> args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::FILE* in = std::tmpfile();
    std::fputs("Doi2\n", in);
    std::rewind(in);
    args.push_back("--password-file=-");
    args.push_back("--output=-");
    args.push_back("F0/DOUA.BRL");
    {
      ScopedCurrentDir cd(dir.path());
      // The program sets these globals for itself; they are put back once the run is over.
      const std::string savedRoot = SuiteRoot, savedData = DataDir;
      EXPECT_EQ(RunBalanceProgram(args, out, err, in), kBalanceExitWritten) << Contents(err);
      std::fclose(in);
      SuiteRoot = savedRoot;
      DataDir = savedData;
    }
    const std::string report = Contents(out);
    std::fclose(out);
    std::fclose(err);
    std::vector<std::vector<std::string>> rows;
    for (size_t start = 0; start < report.size();) {
      const size_t end = report.find("\r\n", start);
      const std::string line = report.substr(start, end - start);
      start = end + 2;
      // Keeps the framed lines only and drops the two header lines, told by words that stand in
      // them, so that rows of figures remain.
      if (line.empty() || line[0] != '\xB3' || line.find("Simbol") != std::string::npos ||
          line.find("debitor") != std::string::npos)
        continue;
      std::vector<std::string> cells;
      std::string cell;
      for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\xB3' || line[i] == '\xBA') {
          // Blanks at the end go from every cell, those at the start from all but the first: a
          // key's leading blank marks an analytic line, as in " 4011", and the tests compare it.
          cell.erase(cell.find_last_not_of(' ') + 1);
          if (!cells.empty()) cell.erase(0, cell.find_first_not_of(' '));
          cells.push_back(cell);
          cell.clear();
        } else {
          cell += line[i];
        }
      }
      // Takes the name out of the second place, which leaves the key and twelve amounts, 13 cells
      // in a row.
      cells.erase(cells.begin() + 1);  // the name
      rows.push_back(cells);
    }
    return rows;
  }

  using Outcome = balance_run::Outcome;
  // The program on `args` from the suite root, with the password on standard input.
  Outcome Program(std::vector<std::string> args) {
    // The password is read from standard input, which balance_run::Run fills with the text given
    // to it below.
    args.insert(args.begin(), "--password-file=-");
    return balance_run::Run(args, dir.path(), "Doi2\n");
  }

  TempDir dir;
  dos::ManualClock clock;
  dos::ScopedClock use;
  streams::TypeRegistry registry;
};

using Rows = std::vector<std::vector<std::string>>;

// The rows of a framed table under its two header lines, each cell without its blanks.
Rows TableRows(const std::string& text) {
  Rows rows;
  // Counts framed lines only, as the conditions before it end the test for the others; the first
  // two are the headers.
  int framed = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    // A last line without CR LF takes the rest of the text and ends the loop.
    start = end == std::string::npos ? text.size() : end + 2;
    if (line.empty() || line[0] != '\xB3' || ++framed <= 2) continue;
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] != '\xB3') {
        cell += line[i];
        continue;
      }
      // Trims the end first. A blank cell becomes empty by it, and the second erase then has
      // nothing to do.
      cell.erase(cell.find_last_not_of(' ') + 1);
      cell.erase(0, cell.find_first_not_of(' '));
      cells.push_back(cell);
      cell.clear();
    }
    rows.push_back(cells);
  }
  return rows;
}

TEST_F(TwoFirmsTest, TheAnalyticAndTheSyntheticBalanceAddUpByHand) {
  // D1 C1 D2 C2 D3 C3, cumulative D C, total D C, final D C
  const std::vector<std::string> a401 = {"401",  "0.00",   "1500.00", "0.00",   "0.00", "300.00", "350.00",
                                         "300.00", "350.00", "300.00", "1850.00", "0.00", "1550.00"};
  // 5000 and 1000.004 give 6000.00 when rounded. With the month's 300 the total debit is 6300, and
  // less the credit of 200 + 100 a final debit of 6000 remains.
  const std::vector<std::string> a5121 = {"5121", "6000.00", "0.00", "0.00", "0.00", "300.00", "300.00",
                                          "300.00", "300.00", "6300.00", "300.00", "6000.00", "0.00"};
  // The class holds 401 alone, so its line repeats that account's amounts. If the analytics were
  // added as well as their parent, the figures would be doubled.
  const std::vector<std::string> class4 = {"TOTAL  CLASA 4", "0.00", "1500.00", "0.00", "0.00", "300.00",
                                           "350.00", "300.00", "350.00", "300.00", "1850.00", "0.00", "1550.00"};
  const std::vector<std::string> class5 = {"TOTAL  CLASA 5", "6000.00", "0.00", "0.00", "0.00", "300.00",
                                           "300.00", "300.00", "300.00", "6300.00", "300.00", "6000.00", "0.00"};
  // The sum of the two class lines: month's debit 300 + 300 = 600, credit 350 + 300 = 650, total
  // debit 6000 + 600 = 6600. The final debit 6000 and credit 1550 stay side by side and are not
  // set off against each other.
  const std::vector<std::string> general = {" TOTAL GENERAL", "6000.00", "1500.00", "0.00",    "0.00",
                                            "600.00",         "650.00",  "600.00",  "650.00",  "6600.00",
                                            "2150.00",        "6000.00", "1550.00"};
  // The analytics are joined by key across the firms: 401.1 opens with 600 + 500 = 1100 and closes
  // with 1100 + 100 - 300 = 900. In the report the key loses its point and gains a leading blank.
  EXPECT_EQ(ReportRows({}), (Rows{a401,
                            {" 4011", "0.00", "1100.00", "0.00", "0.00", "300.00", "100.00", "300.00", "100.00",
                             "300.00", "1200.00", "0.00", "900.00"},
                            {" 4012", "0.00", "400.00", "0.00", "0.00", "0.00", "250.00", "0.00", "250.00", "0.00",
                             "650.00", "0.00", "650.00"},
                            class4, a5121, class5, general}));
  // 401 is in no class list: the synthetic balance shows no analytic of it
  EXPECT_EQ(ReportRows({"--synthetic"}), (Rows{a401, class4, a5121, class5, general}));

  // With this byte in F0 the amounts are written with a comma for the decimals and a point between
  // the thousands.
  WriteFile(dir / "F0" / "Virgula.dat", std::string(1, '\1'));
  const Rows delimited = ReportRows({"--synthetic"});
  ASSERT_EQ(delimited.size(), 5u);
  // Row 4 is the general total. Cell 0 is the key, so cell 1 is the opening debit and cell 10 the
  // total credit, 1500 + 650 = 2150.
  EXPECT_EQ(delimited[4][1], "6.000,00");
  EXPECT_EQ(delimited[4][10], "2.150,00");
}

TEST_F(TwoFirmsTest, ContributionsOfAKeyGoToStandardOutputAndTheReportNowhere) {
  std::filesystem::remove(dir / "F0" / "Balanta.txt");
  const Outcome analytic = Program({"--contributions", "401.1", "F0/DOUA.BRL"});
  ASSERT_EQ(analytic.status, kBalanceExitWritten) << analytic.err;
  // The heading gives the account with its point and its name, unlike the report, where the key is
  // written without the point.
  EXPECT_EQ(analytic.out.substr(0, analytic.out.find("\r\n")), "Contributii: 401.1 Alfa");
  // D1 C1 D2 C2 D3 C3, cumulative D C, total D C, final D C; credit side.
  EXPECT_EQ(TableRows(analytic.out),
            (Rows{{"..\\A", "", "0.00", "600.00", "0.00", "0.00", "200.00", "100.00", "200.00", "100.00", "200.00",
                   "700.00", "0.00", "500.00"},
                  {"..\\B", "", "0.00", "500.00", "0.00", "0.00", "100.00", "0.00", "100.00", "0.00", "100.00",
                   "500.00", "0.00", "400.00"},
                  {"TOTAL", "", "0.00", "1100.00", "0.00", "0.00", "300.00", "100.00", "300.00", "100.00", "300.00",
                   "1200.00", "0.00", "900.00"}}));
  EXPECT_FALSE(std::filesystem::exists(dir / "F0" / "Balanta.txt"));

  // B's 1000.004 rounds to 1000.00 in its own row and in the sum.
  const Outcome bank = Program({"--contributions=5121", "--output=F0/Bal.txt", "F0/DOUA.BRL"});
  ASSERT_EQ(bank.status, kBalanceExitWritten) << bank.err;
  const Rows rows = TableRows(bank.out);
  // One row for each firm and the total. The cells start with the firm and an empty one, so index
  // 2 is the opening debit.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][2], "1000.00");
  EXPECT_EQ(rows[2][2], "6000.00");
  // The report is written beside the contributions once an output is named for it; without one, as
  // above, no report is made.
  EXPECT_TRUE(std::filesystem::exists(dir / "F0" / "Bal.txt"));

  // An analytic that does not exist, the report's spelling without the point and a key that is no
  // number are all unknown accounts. The empty key is told from them as an option without a value,
  // hence the usage status.
  for (const std::string key : {"401.9", "4011", "401.x", ""}) {
    const Outcome unknown = Program({"--contributions=" + key, "--output=F0/Bal.txt", "F0/DOUA.BRL"});
    EXPECT_EQ(unknown.status, key.empty() ? kBalanceExitUsage : kBalanceExitRefused) << key;
    EXPECT_EQ(unknown.out, "") << key;
    if (key.empty()) continue;
    EXPECT_EQ(unknown.err, "brolaj-balance: " + key + ": no such account in the consolidated balance\n");
  }
  // Both the contributions and the report would go to standard output here, where they could not
  // be told apart, so the command line is refused.
  const Outcome both = Program({"--contributions=401", "--output=-", "F0/DOUA.BRL"});
  EXPECT_EQ(both.status, kBalanceExitUsage);
  EXPECT_NE(both.err.find("--contributions writes to standard output"), std::string::npos);
}

TEST_F(TwoFirmsTest, TheAmountsLeftOutAreWrittenWithTheirTotalsPerFirm) {
  // Three leaves each, but B has 401.3 for 401.2 and 5124 for 5121.
  Firm("B",
       "401\tFurnizori\t1\t1\t0\t500\t0\t0\t100\t50\n"
       "401.1\tAlfa\t1\t0\t0\t500\t0\t0\t100\t0\n"
       "401.3\tGama\t1\t0\t0\t0\t0\t0\t0\t50\n"
       "5124\tBanca\t0\t0\t1000.004\t0\t0\t0\t0\t100\n");
  // A comes first in the set and has neither 401.3 nor 5124, so B's amounts on them find no line
  // of their own in the consolidated balance.
  const Outcome left = Program({"--left-out", "F0/sume.txt", "F0/DOUA.BRL"});
  EXPECT_EQ(left.status, kBalanceExitPartial);
  EXPECT_NE(left.err.find("Vezi:401.3"), std::string::npos) << left.err;
  EXPECT_NE(left.err.find("Vezi:..\\B(5124)"), std::string::npos) << left.err;
  const std::string text = ReadFile(dir / "F0" / "sume.txt");
  EXPECT_EQ(text.substr(0, 16), "Sume neincluse\r\n");
  // The 50.00 of 401.3 are already in 401, as the note says, so the firm's total leaves them out:
  // 100.00 of credit, not 150.00. 5124 has no such parent, and its amounts make up the whole
  // total.
  EXPECT_EQ(TableRows(text), (Rows{{"..\\B", "401.3", "inclus in 401", "0.00", "0.00", "0.00", "0.00", "0.00", "50.00"},
                                  {"..\\B", "5124", "", "1000.00", "0.00", "0.00", "0.00", "0.00", "100.00"},
                                  {"TOTAL ..\\B", "", "", "1000.00", "0.00", "0.00", "0.00", "0.00", "100.00"}}));
  EXPECT_TRUE(std::filesystem::exists(dir / "F0" / "Balanta.txt"));  // the report as usual

  // A missing directory is refused before the run, which writes nothing.
  std::filesystem::remove(dir / "F0" / "Balanta.txt");
  // The directory is missing, so the list could not be written after the run; the check comes
  // first and the report is not made either.
  const Outcome nowhere = Program({"--left-out", "F0/lipsa/sume.txt", "F0/DOUA.BRL"});
  EXPECT_EQ(nowhere.status, kBalanceExitRefused);
  EXPECT_NE(nowhere.err.find("Nu gasesc directorul fisierului: / "), std::string::npos) << nowhere.err;
  EXPECT_NE(nowhere.err.find("\\F0\\lipsa\\sume.txt\n"), std::string::npos) << nowhere.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "F0" / "Balanta.txt"));
}

TEST_F(TwoFirmsTest, LeftOutAndContributionsGoInTheFormatOfTheReport) {
  Firm("B",
       "401\tFurnizori\t1\t1\t0\t500\t0\t0\t100\t50\n"
       "401.1\tAlfa\t1\t0\t0\t500\t0\t0\t100\t0\n"
       "401.3\tGama\t1\t0\t0\t0\t0\t0\t0\t50\n"
       "5124\tBanca\t0\t0\t1000.004\t0\t0\t0\t0\t100\n");
  // The list is given a .json name on purpose. --format decides for all outputs of the run, so the
  // file must hold csv.
  const Outcome csv = Program({"--format=csv", "--contributions=401.1", "--left-out=F0/sume.json", "F0/DOUA.BRL"});
  ASSERT_EQ(csv.status, kBalanceExitPartial) << csv.err;
  EXPECT_NE(csv.out.find("\naccount,0,..\\A,,0.00,600.00,0.00,0.00,200.00,100.00,200.00,100.00,200.00,700.00,0.00,500.00"),
            std::string::npos)
      << csv.out;
  EXPECT_NE(csv.out.find("\naccount,0,..\\B,,0.00,500.00,0.00,0.00,100.00,0.00,100.00,0.00,100.00,500.00,0.00,400.00"),
            std::string::npos)
      << csv.out;
  // Every row names the account whose figures it splits: its dotted key and whole name.
  EXPECT_NE(csv.out.find("\ngeneral_total,0,TOTAL,,0.00,1100.00,0.00,0.00,300.00,100.00,300.00,100.00,300.00,1200.00,"
                         "0.00,900.00,401.1,Alfa\r\n"),
            std::string::npos)
      << csv.out;
  // The left-out list took the report's format too (csv, whatever the name says).
  const std::string left = ReadFile(dir / "F0" / "sume.json");
  // Its columns in the order of its text: firm, account, note.
  EXPECT_NE(left.find("kind,level,Firma,Cont,Nota,\"Sold initial\n"), std::string::npos) << left;
  // The account stands twice in a row: as a column of the list and again near the end, where the
  // export gives the dotted key. The whole name behind it is empty.
  EXPECT_NE(left.find("\naccount,0,..\\B,401.3,inclus in 401,0.00,0.00,0.00,0.00,0.00,50.00,401.3,\r\n"),
            std::string::npos)
      << left;
  EXPECT_NE(left.find("\ngeneral_total,0,TOTAL ..\\B,,,1000.00,0.00,0.00,0.00,0.00,100.00,,\r\n"), std::string::npos)
      << left;

  const Outcome json = Program({"--format", "json", "--contributions", "401", "--output=F0/b.json", "F0/DOUA.BRL"});
  // The contributions of 401 are complete, but amounts of B are still left out of the consolidated
  // balance, so the status is 3 here too.
  ASSERT_EQ(json.status, kBalanceExitPartial) << json.err;
  EXPECT_NE(json.out.find("\"title\": \"Contributii: 401 Furnizori\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"period\": \"Nov 2026\""), std::string::npos) << json.out;
  // Contributions go to standard output, which cannot take a workbook, so the two options exclude
  // each other.
  EXPECT_EQ(Program({"--format=xlsx", "--contributions=401", "F0/DOUA.BRL"}).status, kBalanceExitUsage);
}

}  // namespace

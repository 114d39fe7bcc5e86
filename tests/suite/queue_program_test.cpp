// brolaj-suite queue-write, queue-dump, job-write and busy-clear: the print queue written
// from its text and printed back (the record's bytes by hand), jobs queued as a station
// queues them, and the claim on the printer shown and removed only after a yes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos_path.h"
#include "print/queue_record.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

struct Outcome {
  int code;
  std::string out, err;
};

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class QueueProgramTest : public ::testing::Test {
 protected:
  // Runs the program through the shell with its three streams redirected to files in io. The
  // command is inserted unquoted, so it must be a plain word, while paths go through Quote.
  Outcome Suite(const std::string& command, const fs::path& argument, const std::string& input = "") {
    WriteFile(io / "stdin", input);
    const std::string line = Quote(BROLAJ_SUITE_PROGRAM) + " " + command + " " + Quote(argument.string()) + " <" +
                             Quote((io / "stdin").string()) + " >" + Quote((io / "stdout").string()) + " 2>" +
                             Quote((io / "stderr").string());
    const int status = std::system(line.c_str());
    // The exit code below has a meaning only when the process ended by exiting, so that is checked
    // first.
    EXPECT_TRUE(WIFEXITED(status)) << line;
    return {WEXITSTATUS(status), ReadFile(io / "stdout"), ReadFile(io / "stderr")};
  }
  // The root as a DOS path with a closing backslash, the form in which the program prints and
  // stores job paths. The conversion must succeed, since its result is dereferenced unchecked.
  std::string RootDos() const { return *dos::DiskPathToDos(root.path().string()) + "\\"; }
  TempDir io, root;
};

// Backslashes are doubled in the text form and single in the record.
TEST_F(QueueProgramTest, TheQueueRoundTripsThroughText) {
  const std::string text =
      "job Count=0 Firm=\"Firma SRL\" List=\"Balanta.txt\" Path=\"F:\\\\CONTA\\\\PRINT.MNG\\\\P0000003.DAT\"\n"
      "job Count=99999 Firm=\"\" List=\"x\" Path=\"P0000004.dat\"\n";
  const fs::path file = root / "Queue.dat";
  const Outcome write = Suite("queue-write", file, text);
  ASSERT_EQ(write.code, 0) << write.err;
  // A record is a length byte and 200 bytes of text, with zeros after the text's end.
  std::string first(201, '\0');
  // The count takes 5 characters, firm and list 15 each, padded with spaces, and a 0xB3 follows
  // each of them. The literals are split because the F or B after \xB3 is a hex digit and would be
  // taken into the escape.
  const std::string body = "00000\xB3" "Firma SRL      \xB3" "Balanta.txt    \xB3" "F:\\CONTA\\PRINT.MNG\\P0000003.DAT";
  first[0] = char(body.size());
  first.replace(1, body.size(), body);
  const std::string bytes = ReadFile(file);
  ASSERT_EQ(bytes.size(), 402u);
  EXPECT_EQ(bytes.substr(0, 201), first);
  // The second record starts at 201 with its length byte, so its count is at 202.
  EXPECT_EQ(bytes.substr(202, 5), "99999");
  const Outcome dump = Suite("queue-dump", file);
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, text);
  EXPECT_EQ(dump.err, "");

  // Six digits do not fit the five of the count field; 99999 above is the largest that does.
  const Outcome tooBig = Suite("queue-write", file, "job Count=100000 Path=\"x\"\n");
  EXPECT_EQ(tooBig.code, 1);
  EXPECT_EQ(ReadFile(file), bytes) << "nothing written";
  // The fields before the path take 5 + 1 + 15 + 1 + 15 + 1 = 38 characters, leaving 162 of the
  // 200, so 163 is one too many.
  const Outcome tooLong = Suite("queue-write", file, "job Path=\"" + std::string(163, 'x') + "\"\n");
  EXPECT_EQ(tooLong.code, 1);

  // Two good records, then a zeroed one and three stray bytes. The dump reports both problems on
  // standard error and still exits with 0.
  WriteFile(file, bytes + std::string(201, '\0') + "cut");
  const Outcome damaged = Suite("queue-dump", file);
  EXPECT_EQ(damaged.code, 0);
  EXPECT_NE(damaged.err.find("record 3 is not laid out as a queue record"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("the last 3 bytes are no whole record"), std::string::npos) << damaged.err;
}

TEST_F(QueueProgramTest, JobWriteQueuesAJobAsAStationDoes) {
  const Outcome first = Suite("job-write", root.path(), "Linia 1\r\nLinia 2\n");
  // The second line comes in with a bare LF and must be stored with CR LF like the first.
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, RootDos() + "Print.mng\\P0000001.dat\n");
  EXPECT_EQ(ReadFile(root / "Print.mng" / "P0000001.dat"), "Linia 1\r\nLinia 2\r\n");
  const Outcome second = Suite("job-write", root.path(), "x");
  ASSERT_EQ(second.code, 0) << second.err;
  const std::string queue = ReadFile(root / "Print.mng" / "Queue.dat");
  ASSERT_EQ(queue.size(), 402u);
  // The whole queue is passed, yet the first record is what gets parsed; the second needs the
  // offset of 201.
  EXPECT_EQ(brolaj::ParseQueueRecord(queue).jobPath, RootDos() + "Print.mng\\P0000001.dat");
  EXPECT_EQ(brolaj::ParseQueueRecord(queue.substr(201)).jobPath, RootDos() + "Print.mng\\P0000002.dat");
  EXPECT_TRUE(fs::exists(root / "Print.mng" / "Queue.lck"));

  const Outcome notADirectory = Suite("job-write", root / "missing", "x");
  EXPECT_EQ(notADirectory.code, 1);
  EXPECT_NE(notADirectory.err.find("is not a directory"), std::string::npos) << notADirectory.err;
}

TEST_F(QueueProgramTest, BusyClearShowsTheClaimAndRemovesItOnlyAfterYes) {
  // With no claim to remove, even a yes ends with exit code 1.
  const Outcome none = Suite("busy-clear", root.path(), "yes\n");
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("no station holds the printer"), std::string::npos) << none.err;

  // Queues a job so that Print.mng exists for the claim written next and the prompt has a job to
  // name.
  ASSERT_EQ(Suite("job-write", root.path(), "x\n").code, 0);
  const fs::path busy = root / "Print.mng" / "Busy.dat";
  WriteFile(busy, brolaj::BusyRecordBytes());
  const Outcome kept = Suite("busy-clear", root.path(), "no\n");
  // Declining counts as not done: exit code 1, with the claim still in place.
  EXPECT_EQ(kept.code, 1);
  EXPECT_NE(kept.err.find("it holds \"Ocupat ! ...\""), std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find("the job being printed: " + RootDos() + "Print.mng\\P0000001.dat, 0 lines"),
            std::string::npos)
      << kept.err;
  EXPECT_TRUE(fs::exists(busy));
  const Outcome cleared = Suite("busy-clear", root.path(), "yes\n");
  EXPECT_EQ(cleared.code, 0) << cleared.err;
  EXPECT_FALSE(fs::exists(busy));
  EXPECT_TRUE(fs::exists(root / "Print.mng" / "Queue.dat")) << "only the claim goes";
}

}  // namespace

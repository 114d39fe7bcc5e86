// The list's text file written directly and written behind on a thread of its own, with lines
// copied and lines handed where their maker keeps them: the same bytes in the same order, and
// after a write failure only what reached the file before it.
#include "print/list_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::ScopedCurrentDir;
using testing_support::TempDir;

// Writes a few megabytes in lines of both kinds, the whole lines from one buffer that is
// made over again once the output no longer needs it; the bytes the file must hold.
std::string WriteMixedLines(ListOutput& output) {
  std::string expected, made;
  for (int block = 0; block < 400; ++block) {
    const std::string own = "cont " + std::to_string(block);
    output.WriteLine("  ", own);
    expected += "  " + own + "\r\n";
    made.clear();
    for (int line = 0; line < 40; ++line)
      made += "  " + std::string(200, char('a' + (block + line) % 26)) + std::to_string(line) + "\r\n";
    size_t start = 0;
    for (size_t end = made.find('\n'); end != std::string::npos; end = made.find('\n', start)) {
      output.WriteWholeLine(std::string_view(made).substr(start, end + 1 - start));
      start = end + 1;
    }
    expected += made;
    output.WaitWholeLines();
    made.assign(made.size(), '#');  // what the file holds was taken before
  }
  return expected;
}

TEST(ListOutputTest, WrittenDirectlyOrBehindTheFileHoldsEveryLineInOrder) {
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "written behind" : "written directly");
    TempDir dir;
    ScopedCurrentDir in(dir.path());
    ListOutput output;
    ASSERT_EQ(output.Create("LISTA.TXT"), dos::kOk);
    output.WriteLine("", "prima linie");
    if (behind) output.WriteBehind();
    const std::string expected = "prima linie\r\n" + WriteMixedLines(output);
    EXPECT_EQ(output.Close(), dos::kOk);
    EXPECT_EQ(ReadFile(dir / "LISTA.TXT"), expected);
  }
}

TEST(ListOutputTest, AFullDiskWrittenBehindKeepsWhatFitAndNothingAfter) {
  TempDir dir;
  ScopedCurrentDir in(dir.path());
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  constexpr uint64_t kSpace = 1'500'000;  // within the third batch handed
  faults.SetSpaceLeft(kSpace);
  std::string expected;
  {
    dos::ScopedFileSystem use(faults);
    ListOutput output;
    ASSERT_EQ(output.Create("LISTA.TXT"), dos::kOk);
    output.WriteBehind();
    expected = WriteMixedLines(output);
    EXPECT_EQ(output.Error(), dos::kDiskFull) << "known before the list ends";
    output.WriteLine("", "dupa eroare");
    EXPECT_EQ(output.Close(), dos::kDiskFull);
  }
  ASSERT_GT(expected.size(), kSpace);
  EXPECT_EQ(ReadFile(dir / "LISTA.TXT"), expected.substr(0, kSpace));
}

}  // namespace

// The lines of a list file as the print run reads them: CR LF or LF, a last line without its
// end, a line longer than the maximum going on as the next one (nothing lost), and no byte
// beyond the limit read.
#include "print/list_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using brolaj::kPrintLineMax;
using brolaj::ListFileReader;

std::vector<std::string> ReadAll(const std::string& bytes, int64_t limit) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "lista.txt", bytes);
  ListFileReader reader;
  EXPECT_EQ(reader.Open((dir / "lista.txt").string(), limit), dos::kOk);
  std::vector<std::string> lines;
  std::string line;
  for (ListFileReader::Result r; (r = reader.Next(line)) == ListFileReader::Result::kLine;) lines.push_back(line);
  return lines;
}

TEST(ListFileReaderTest, LinesAsTheyStandWithinTheLimit) {
  const std::string longest(kPrintLineMax, 'x');
  const struct {
    std::string bytes;
    int64_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {"a1\r\nb\x0C\r\n", 100, {"a1", "b\x0C"}},
      {"a\nb", 100, {"a", "b"}},
      {"a\r\n\r\n", 100, {"a", ""}},
      {"a\r", 100, {"a"}},
      {"", 100, {}},
      {"ab\ncd\n", 3, {"ab"}},
      {"ab\ncd\n", 4, {"ab", "c"}},
      {longest + "\r\n", 1 << 20, {longest}},
      {longest + "yz\r\n", 1 << 20, {longest, "yz"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, c.limit), c.lines) << c.bytes.size() << " bytes";
}

}  // namespace

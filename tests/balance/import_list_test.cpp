// "CeImport.dat": every name read, a gap included, and written back in order without the
// gap; damaged files (NUL bytes, over-long lines, an eleventh name) taken for nothing.
#include "balance/import_list.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using brolaj::ImportEntry;
using brolaj::ImportListBlock;
using brolaj::ImportListRead;

// The list is read and written by its bare name, so the test's current directory has to be the
// temporary one. `dir` is declared before `cd` because members are built in declaration order and
// `cd` takes its path from `dir`.
class ImportListTest : public ::testing::Test {
 protected:
  ImportListTest() : cd(dir.path()) {}
  ImportListRead Read(const std::string& bytes) {
    testing_support::WriteFile(dir / "CeImport.dat", bytes);
    return brolaj::ReadImportList("CeImport.dat", list);
  }
  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  ImportListBlock list{};
};

// Entry k starts at byte 51 * k with its length, then up to 50 characters. Entry 1 therefore has
// its length 10 at byte 51 and its text at 52 to 61; a name of 51 characters has no room and
// throws.
TEST_F(ImportListTest, EntriesAreLengthPrefixedNamesOf51Bytes) {
  brolaj::SetImportEntry(list, 1, "INTRUS.DAT");
  EXPECT_EQ(list[51], 10);
  EXPECT_EQ(std::string(list.begin() + 52, list.begin() + 62), "INTRUS.DAT");
  EXPECT_EQ(list[62], 0);
  EXPECT_THROW(brolaj::SetImportEntry(list, 0, std::string(51, 'x')), std::logic_error);
}

TEST_F(ImportListTest, AGapIsReadAndClosedWhenWritten) {
  // The gap stays in the block as an empty entry 2, so "D.DAT" keeps index 3 until the encoding
  // drops the gap. The last line ends in a bare "\n", which is accepted as well.
  const auto read = Read("A.DAT\r\nB.DAT\r\n\r\nD.DAT\n");
  EXPECT_EQ(read.status, ImportListRead::Status::kRead);
  EXPECT_EQ(ImportEntry(list, 0), "A.DAT");
  EXPECT_EQ(ImportEntry(list, 2), "");
  EXPECT_EQ(ImportEntry(list, 3), "D.DAT");
  EXPECT_EQ(brolaj::EncodeImportList(list), "A.DAT\r\nB.DAT\r\nD.DAT\r\n");
}

TEST_F(ImportListTest, MissingFileIsAnEmptyList) {
  // Filled with junk first, so that the test fails if a missing file merely leaves the block
  // untouched.
  list.fill(7);
  EXPECT_EQ(brolaj::ReadImportList("CeImport.dat", list).status, ImportListRead::Status::kMissing);
  EXPECT_EQ(list, ImportListBlock{});
  EXPECT_EQ(brolaj::EncodeImportList(list), "");
}

TEST_F(ImportListTest, TenNamesAndTrailingEmptyLinesAreFine) {
  std::string text;
  for (int k = 1; k <= 10; ++k) text += "F" + std::to_string(k) + "\r\n";
  // Empty lines after the tenth name do not count as further names.
  EXPECT_EQ(Read(text + "\r\n\r\n").status, ImportListRead::Status::kRead);
  EXPECT_EQ(ImportEntry(list, 9), "F10");
  EXPECT_EQ(brolaj::EncodeImportList(list), text);
  EXPECT_EQ(Read(std::string(50, 'n')).status, ImportListRead::Status::kRead) << "50 characters fit";
}

TEST_F(ImportListTest, DamagedFilesLeaveTheListEmpty) {
  std::string eleven;
  for (int k = 1; k <= 11; ++k) eleven += "F" + std::to_string(k) + "\n";
  // The NUL case passes its length, 10, because a string built from the bare literal would end at
  // the NUL. In the second case the first line is valid, yet "A" must not stay in the list either.
  const struct {
    const char* what;
    std::string bytes, problem;
  } cases[] = {
      {"NUL bytes", std::string("A.DAT\r\n\0B\r\n", 10), "contine octeti nuli, nu este un fisier text"},
      {"51 characters", "A\r\n" + std::string(51, 'x') + "\r\n", "linia 2 are 51 de caractere, mai mult de 50"},
      {"10 000 characters, no line end", std::string(10000, 'x'), "linia 1 are 10000 de caractere, mai mult de 50"},
      {"eleven names", eleven, "are mai mult de 10 nume"},
  };
  for (const auto& c : cases) {
    const auto read = Read(c.bytes);
    EXPECT_EQ(read.status, ImportListRead::Status::kDamaged) << c.what;
    EXPECT_EQ(read.problem, c.problem) << c.what;
    EXPECT_EQ(list, ImportListBlock{}) << c.what;
  }
}

}  // namespace

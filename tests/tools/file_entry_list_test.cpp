// The chooser's entries read from a real directory: their order, the parent entry (none at
// the root of the file system), the descriptions of estimate, group and palette files and of
// directories, names with no CP437 form counted and left out, and directories full of bad
// names: hundreds that are not UTF-8, hundreds of characters long.
#include "tools/file_entry_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/current_directory.h"
#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "memory_runs_out.h"
#include "support/temp_dir.h"

namespace {

using brolaj::FileEntry;
using Names = std::vector<std::string>;

// A group or estimate header: two bytes, then three strings of a length byte and 40 bytes.
std::string Header(const std::string& a, const std::string& b, const std::string& c) {
  // The result has 2 + 3 × 41 = 125 bytes. Each text may have at most 40 characters: beyond that
  // the unsigned subtraction for the padding would wrap round to a huge count.
  std::string bytes = "GR";
  for (const std::string& s : {a, b, c}) bytes += char(s.size()) + s + std::string(40 - s.size(), '\0');
  return bytes;
}

class FileEntryListTest : public ::testing::Test {
 protected:
  // The current directory must be the temporary one before its DOS name is read; the backslash
  // lets Read simply append a mask.
  FileEntryListTest() : cd(dir.path()) {
    dos::GetCurrentDirectory(here);
    here += '\\';
  }
  void Touch(const std::string& name, const std::string& bytes = "") { testing_support::WriteFile(dir / name, bytes); }
  void MakeDir(const std::string& name) { std::filesystem::create_directories(dir / name); }
  brolaj::FileEntryList Read(const std::string& mask) { return brolaj::ReadFileEntries(here + mask); }
  static Names NamesOf(const brolaj::FileEntryList& list) {
    Names names;
    for (const FileEntry& e : list.Entries) names.push_back(e.Name);
    return names;
  }
  // Returns a reference into the list, so the list must outlive its use. A missing name throws,
  // which fails the test with that name instead of returning something made up.
  const FileEntry& Entry(const brolaj::FileEntryList& list, const std::string& name) {
    for (const FileEntry& e : list.Entries)
      if (e.Name == name) return e;
    throw std::logic_error("no entry " + name);
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  std::string here;
};

TEST_F(FileEntryListTest, FilesByNameThenDirectoriesThenTheParent) {
  for (const char* name : {"b.BRL", "A.brl", "Zeta.BRL", "notes.txt"}) Touch(name);
  for (const char* name : {"Arhiva", "zz", "A.BRL.old", ".ascuns"}) MakeDir(name);
  const auto list = Read("*.BRL");
  // Files sort by byte value, so capitals come before "b.BRL". Directories are listed whether or
  // not they match the mask, and "A.BRL.old" precedes "Arhiva" because a point sorts before "r".
  // The directory starting with a point is left out without being counted as unlisted.
  EXPECT_EQ(NamesOf(list), (Names{"A.brl", "Zeta.BRL", "b.BRL", "A.BRL.old", "Arhiva", "zz", ".."}));
  EXPECT_EQ(list.Unlisted, 0);
  EXPECT_FALSE(list.OutOfMemory);
  EXPECT_TRUE(Entry(list, "..").IsDirectory());
  EXPECT_EQ(Entry(list, "..").Description, brolaj::kParentHint);
  EXPECT_EQ(Entry(list, "Arhiva").Description, brolaj::kDirectoryHint);
  EXPECT_EQ(Entry(list, "A.brl").Description, "");
}

TEST(FileEntryOrder, ParentLastDirectoriesAfterFilesElseByteOrder) {
  const FileEntry file{.Attr = 0x20, .Name = "B"}, other{.Attr = 0x20, .Name = "a"},
      directory{.Attr = 0x10, .Name = "A"}, parent{.Attr = 0x10, .Name = ".."};
  EXPECT_LT(brolaj::CompareFileEntries(file, other), 0);  // "B" < "a" in byte order
  EXPECT_GT(brolaj::CompareFileEntries(directory, file), 0);
  EXPECT_GT(brolaj::CompareFileEntries(parent, directory), 0);
  EXPECT_LT(brolaj::CompareFileEntries(directory, parent), 0);
  // Equal names compare as equal even when one is a file and the other a directory; the kind only
  // decides between different names.
  EXPECT_EQ(brolaj::CompareFileEntries(file, FileEntry{.Attr = 0x10, .Name = "B"}), 0);
}

TEST(FileEntryRoot, TheRootOfTheFileSystemHasNoParentEntry) {
  const auto list = brolaj::ReadFileEntries("\\*.*");
  ASSERT_FALSE(list.Entries.empty());
  for (const FileEntry& e : list.Entries) EXPECT_NE(e.Name, "..");
  const auto slash = brolaj::ReadFileEntries("/*.*");
  // Both kinds of slash must lead to the same directory, so the number of entries is compared.
  EXPECT_EQ(slash.Entries.size(), list.Entries.size());
}

TEST_F(FileEntryListTest, EstimateGroupAndPaletteDescriptions) {
  Touch("Grup.GRP", Header("A", "B", "C"));
  Touch("Scurt.grp", std::string(50, 'x'));  // 50 bytes: the header is cut short
  Touch("Deviz.dev", Header(std::string(40, 'D'), std::string(40, 'E'), "F"));
  // Exactly the 125 bytes of a full header, the shortest file that still gives a description; the
  // 50 bytes above fall short of it.
  Touch("Exact.DEV", Header("a", "b", "c").substr(0, 125));
  std::string damaged = Header("x", "y", "z");
  // Index 2 is the first text's length byte, after the two leading bytes.
  damaged[2] = char(200);  // a length byte past the field: read as its 40 bytes
  Touch("Stricat.DEV", damaged);
  Touch("Paleta.sav", "palette");
  // The extension is looked up as a part of that text, so this empty file is taken for an estimate
  // and reported as badly formed. ".DEVX" below doesn't occur in it and gets no description.
  Touch("Alt.D");  // ".D" occurs within ".DEV/.GRP"
  Touch("Alt.DEVX");
  const auto list = Read("*.*");
  EXPECT_EQ(Entry(list, "Grup.GRP").Description, "A B C");
  EXPECT_EQ(Entry(list, "Scurt.grp").Description, brolaj::kEstimateBadFormat);
  EXPECT_EQ(Entry(list, "Deviz.dev").Description, std::string(40, 'D') + " " + std::string(40, 'E') + " F");
  EXPECT_EQ(Entry(list, "Exact.DEV").Description, "a b c");
  // All 40 bytes of the first field are taken: the "x" and the 39 zero bytes that Header padded it
  // with.
  EXPECT_EQ(Entry(list, "Stricat.DEV").Description, "x" + std::string(39, '\0') + " y z");
  EXPECT_EQ(Entry(list, "Paleta.sav").Description, brolaj::kPaletteFileNote);
  EXPECT_EQ(Entry(list, "Alt.D").Description, brolaj::kEstimateBadFormat);
  EXPECT_EQ(Entry(list, "Alt.DEVX").Description, "");
}

TEST_F(FileEntryListTest, ThreeLongHeaderTextsAreCutTo95) {
  Touch("Lung.GRP", Header(std::string(40, 'a'), std::string(40, 'b'), std::string(40, 'c')));
  const std::string description = Read("*.GRP").Entries.front().Description;
  // 40 + 1 + 40 + 1 = 82 characters come before the third text, which leaves 13 of its 40 up to
  // the limit of 95.
  EXPECT_EQ(description, std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(13, 'c'));
}

TEST_F(FileEntryListTest, AnEstimateThatCannotBeOpenedSaysSo) {
  Touch("Deviz.DEV", Header("A", "B", "C"));
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // Only opening the file fails; the directory can still be listed, so the entry is there and its
  // description carries the error.
  faults.Inject({.operation = dos::Operation::kOpen, .error = dos::kAccessDenied, .pathPart = "Deviz.DEV"});
  dos::ScopedFileSystem use(faults);
  EXPECT_EQ(Read("*.DEV").Entries.front().Description, brolaj::kEstimateUnreadable);
}

TEST_F(FileEntryListTest, ADirectoryThatCannotBeListedGivesOnlyTheParent) {
  Touch("A.BRL");
  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  // Files and directories are searched for separately, so the fault has to last beyond one
  // listing. The parent entry doesn't come from a listing and therefore remains.
  faults.Inject({.operation = dos::Operation::kListDirectory, .error = dos::kAccessDenied, .times = dos::Fault::kForever});
  dos::ScopedFileSystem use(faults);
  EXPECT_EQ(NamesOf(Read("*.BRL")), (Names{".."}));
}

TEST_F(FileEntryListTest, WhenMemoryRunsOutTheEntriesReadSoFarStay) {
  for (const char* name : {"a.BRL", "b.BRL", "c.BRL"}) Touch(name);
  MakeDir("Sub");
  // Set up only after the files exist. The entry read before b.BRL stays; c.BRL and Sub are never
  // reached.
  MemoryRunsOut out("b.BRL");
  dos::ScopedFileSystem use(out);
  const auto list = Read("*.BRL");
  EXPECT_TRUE(list.OutOfMemory);
  // The files stop at b.BRL, the directories are not searched; the parent is still made.
  EXPECT_EQ(NamesOf(list), (Names{"a.BRL", ".."}));
}

TEST_F(FileEntryListTest, HundredsOfNamesWithoutCp437FormAreCountedNotListed) {
  for (int i = 0; i < 300; ++i) {
    Touch("bad\xFF" + std::to_string(i) + ".BRL");  // not UTF-8
    Touch("ș" + std::to_string(i) + ".brl");        // no CP437 code
  }
  // Directories don't have to match the mask, so these are counted although they have no .BRL
  // extension.
  for (int i = 0; i < 20; ++i) MakeDir("dir\xC3" + std::to_string(i));  // a cut UTF-8 sequence
  Touch("ș.txt");  // another extension: not counted
  Touch("Bun.BRL");
  const auto list = Read("*.BRL");
  EXPECT_EQ(NamesOf(list), (Names{"Bun.BRL", ".."}));
  // 300 names that are not UTF-8, 300 without a CP437 code and 20 directories make 620.
  EXPECT_EQ(list.Unlisted, 620);
}

TEST_F(FileEntryListTest, HundredsOfLongNamesAreListedWhole) {
  Names expected;
  for (int i = 0; i < 200; ++i) {
    char prefix[8];
    // Three digits with leading zeros make byte order the same as counting order, so expected can
    // be filled in the loop without sorting.
    std::snprintf(prefix, sizeof prefix, "%03d", i);
    const std::string name = prefix + std::string(240, 'x') + ".BRL";  // 247 bytes
    Touch(name);
    expected.push_back(name);
  }
  // 255 bytes is the usual limit for a single name on Linux file systems, so this is the longest
  // directory name that can be made there.
  const std::string longDir(255, 'D');
  MakeDir(longDir);
  expected.push_back(longDir);
  expected.push_back("..");
  EXPECT_EQ(NamesOf(Read("*.BRL")), expected);
}

}  // namespace

/*
 * Checks how DOS names become disk paths and back. ResolveDosName walks a name component by
 * component, replaces each with the spelling found on disk, and keeps the given spelling for a
 * last component that does not exist. Disk names are UTF-8 while DOS names in memory are CP437
 * with ă at 0x86, so a name may have no DOS form at all. ExpandDosName, EqualIgnoringCase and
 * StripDrive are checked on strings alone.
 */
#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

#include "in_temp_dir.h"
#include "platform/dos/file.h"

namespace {

using namespace dos;

class DosPathTest : public InTempDir {
 protected:
  std::string Resolved(std::string_view name) {
    std::string path;
    EXPECT_EQ(ResolveDosName(name, path), kOk) << name;
    return path;
  }
};

TEST_F(DosPathTest, EveryComponentTakesTheSpellingOnDisk) {
  MakeDir("Config.lst");
  Touch("Config.lst/ConBala.dat");
  Touch("Noises.dat");
  MakeDir("data");
  Touch("DATA");  // a file: a directory component must skip it

  struct Case {
    const char* name;
    const char* path;
  };
  for (const auto& [name, path] : std::initializer_list<Case>{
           {"NOISES.DAT", "Noises.dat"},
           {"noises.dat", "Noises.dat"},
           {"CONFIG.LST\\conbala.DAT", "Config.lst/ConBala.dat"},
           {"config.LST/CONBALA.dat", "Config.lst/ConBala.dat"},
           {"CONFIG.LST\\", "Config.lst"},
           {"Config.lst\\New.Dat", "Config.lst/New.Dat"},  // a new file keeps its spelling
           {"DATA\\X.dat", "data/X.dat"},
           {"DATA", "DATA"},
           {".\\noises.dat", "Noises.dat"},
           {"config.lst\\..\\NOISES.DAT", "Config.lst/../Noises.dat"},
           {"C:Noises.dat", "Noises.dat"},  // a drive without a backslash stays relative
           {"", "."},
       }) {
    // A leading dot component disappears, but .. stays in the path for the system to follow; an
    // empty name means the current directory.
    EXPECT_EQ(Resolved(name), path) << name;
  }
}

TEST_F(DosPathTest, ExactSpellingWinsOtherwiseTheFirstInByteOrder) {
  Touch("a.dat");
  Touch("A.DAT");
  EXPECT_EQ(Resolved("a.dat"), "a.dat");
  EXPECT_EQ(Resolved("A.DAT"), "A.DAT");
  // Neither file matches exactly, and A.DAT comes before a.dat in byte order.
  EXPECT_EQ(Resolved("A.dat"), "A.DAT");

  Touch("bal.DAT");
  Touch("Bal.dat");
  Touch("BAL.dat");
  // Three files differ only in case and none matches exactly. Capitals sort first, so the order is
  // BAL.dat, Bal.dat, bal.DAT.
  EXPECT_EQ(Resolved("BAL.DAT"), "BAL.dat");
  EXPECT_EQ(Resolved("bal.dat"), "BAL.dat");
  // An exact match wins even though BAL.dat sorts before it.
  EXPECT_EQ(Resolved("Bal.dat"), "Bal.dat");
}

TEST_F(DosPathTest, AbsoluteNamesWithADriveLetterStartAtTheRoot) {
  MakeDir("Config.lst");
  Touch("Config.lst/ConBala.dat");
  std::string dosDir = dir_.path().string();
  std::replace(dosDir.begin(), dosDir.end(), '/', '\\');
  // The directories above come from the system in their exact spelling; only the last two
  // components need a search.
  EXPECT_EQ(Resolved("C:" + dosDir + "\\CONFIG.LST\\CONBALA.DAT"), dir_.path().string() + "/Config.lst/ConBala.dat");
  EXPECT_EQ(Resolved("c:" + dir_.path().string() + "/config.lst"), dir_.path().string() + "/Config.lst");
  EXPECT_EQ(Resolved("C:\\"), "/");
  EXPECT_EQ(Resolved("\\"), "/");
}

TEST_F(DosPathTest, MissingDirectoryOnTheWayIsPathNotFound) {
  Touch("Noises.dat");
  std::string path;
  EXPECT_EQ(ResolveDosName("NODIR\\X.DAT", path), kPathNotFound);
  // A file in the place of a directory counts as a missing directory.
  EXPECT_EQ(ResolveDosName("Noises.dat\\X.DAT", path), kPathNotFound);
  // The length is given because the name holds a zero byte, at which a C path would end early as
  // Noi.
  EXPECT_EQ(ResolveDosName(std::string_view("Noi\0ses.dat", 11), path), kPathNotFound);
}

TEST_F(DosPathTest, NamesAreUtf8OnDiskAndCp437InMemory) {
  File file;
  // The literal is split because a following a would be read as another hex digit of the escape.
  ASSERT_EQ(file.Open("Balan\x86" "a.dat", OpenMode::kCreate), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Balanăa.dat"});
  EXPECT_EQ(Resolved("BALAN\x86" "A.DAT"), "Balanăa.dat");

  Touch("Société.txt");
  // The é on disk is 0x82 in CP437 and folds to 0x90, so the name in capitals finds it.
  EXPECT_EQ(Resolved("SOCI\x90T\x90.TXT"), "Société.txt");  // É is 0x90

  // A disk name without an exact CP437 form is never taken for a DOS name that looks like it.
  Touch("așa.dat");
  // The name comes back as given, as for a file that does not exist yet.
  EXPECT_EQ(Resolved("ASA.DAT"), "ASA.DAT");
}

TEST(DosNames, DiskNamesToCp437) {
  EXPECT_EQ(DiskNameToDos("Balanăa.dat"), "Balan\x86" "a.dat");
  // CP437 has pictures for the codes below 0x20 as well, so these characters convert to control
  // codes.
  EXPECT_EQ(DiskNameToDos("☺►"), "\x01\x10");
  EXPECT_EQ(DiskNameToDos("așa"), std::nullopt);  // ș has no code of its own
  // A backslash is legal in a Linux file name but would read as a separator in a DOS name.
  EXPECT_EQ(DiskNameToDos("a\\b"), std::nullopt);
  // 0xFF never occurs in valid UTF-8.
  EXPECT_EQ(DiskNameToDos("bad\xFF"), std::nullopt);

  EXPECT_EQ(DiskPathToDos("/"), "\\");
  EXPECT_EQ(DiskPathToDos("/home/ană/F0"), "\\home\\an\x86\\F0");
  // One component without a DOS form makes the whole path unnameable.
  EXPECT_EQ(DiskPathToDos("/home/ș"), std::nullopt);
}

TEST(DosNames, ExpandingResolvesDotsFromTheBaseWithoutLookingAtTheDisk) {
  const struct {
    const char* name;
    const char* base;
    const char* expanded;
  } cases[] = {
      {"x.txt", "\\home\\A", "\\home\\A\\x.txt"},
      {"..\\B\\x.txt", "\\home\\A", "\\home\\B\\x.txt"},
      {"../B/./x.txt", "\\home\\A\\", "\\home\\B\\x.txt"},  // slashes too; a trailing one on the base
      {"\\etc\\x", "\\home\\A", "\\etc\\x"},                  // absolute: the base is not used
      {"/etc//x", "\\home", "\\etc\\x"},
      {"C:\\etc\\x", "\\home", "\\etc\\x"},
      {"C:x", "\\home", "\\home\\x"},
      {"..\\..\\..", "\\home\\A", "\\"},                        // never above the root
      {"Sub\\", "\\home", "\\home\\Sub\\"},                      // a trailing separator stays
      {"", "\\home\\A", "\\home\\A"},
      {"\\", "\\home", "\\"},
      {"*.BRL", "\\", "\\*.BRL"},
      {"grup", "\\HOME\\a", "\\HOME\\a\\grup"},                 // spelling as given
  };
  // The base is an argument, so neither the current directory nor the files on disk affect the
  // result.
  for (const auto& c : cases) EXPECT_EQ(ExpandDosName(c.name, c.base), c.expanded) << c.name << " from " << c.base;
}

TEST(DosNames, CaseFolding) {
  EXPECT_TRUE(EqualIgnoringCase("ConBala.DAT", "CONBALA.dat"));
  // Seven lower-case letters beside their capitals: é, ü, ä, ö, ç, æ and ñ. CP437 has no fixed
  // distance between the two, so they need a table.
  EXPECT_TRUE(EqualIgnoringCase("\x82\x81\x84\x94\x87\x91\xA4", "\x90\x9A\x8E\x99\x80\x92\xA5"));
  EXPECT_FALSE(EqualIgnoringCase("\x86", "\x8F"));  // 0x86 is ă here, not å
  EXPECT_FALSE(EqualIgnoringCase("abc", "abcd"));
  // These codes differ by 0x20 just as a letter and its capital do, so folding by that bit alone
  // would wrongly match them.
  EXPECT_FALSE(EqualIgnoringCase("[", "{"));  // only letters fold
  EXPECT_EQ(StripDrive("C:\\X"), "\\X");
  // Only a letter before the colon counts as a drive.
  EXPECT_EQ(StripDrive("1:X"), "1:X");
}

}  // namespace

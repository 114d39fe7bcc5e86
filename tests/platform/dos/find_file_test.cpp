/*
 * Checks the DOS directory search on real files, and the mask matching on its own. FindFirst takes
 * a pattern and attributes and fills a SearchRec; FindNext continues from that same record until
 * it returns kNoMoreFiles. The record carries both the state of the search and the current entry,
 * so one record serves one search at a time. The FindFileTest cases start from the entries laid
 * out in SetUp and add their own where needed.
 */
#include "platform/dos/find_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "in_temp_dir.h"
#include "platform/dos/file_attributes.h"

namespace {

using namespace dos;

class FindFileTest : public InTempDir {
 protected:
  void SetUp() override {
    Touch("A.BRL", "12345");
    Touch("b.brl");
    Touch("c.brl.bak");
    Touch("D.TXT");
    Touch("noext");
    Touch("ș.brl");  // no CP437 form: never found
    MakeDir("Sub.brl");
  }

  // Collects the names of a whole search in the order found. The pattern must name an existing
  // directory: with kPathNotFound the loop is skipped and the check after it fails. The extra
  // FindNext shows that a finished search stays finished.
  std::vector<std::string> Found(std::string_view pattern, uint8_t attributes) {
    std::vector<std::string> names;
    SearchRec found;
    DosError error = FindFirst(pattern, attributes, found);
    for (; error == kOk; error = FindNext(found)) names.push_back(found.name);
    EXPECT_EQ(error, kNoMoreFiles) << pattern;
    EXPECT_EQ(FindNext(found), kNoMoreFiles);
    return names;
  }

  void SetModified(const std::string& name, std::tm local) {
    // A negative value lets mktime work out whether summer time applies on that date. With 0 a
    // date in May could come out an hour off in some time zones.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / name).c_str(), times, 0), 0);
  }
};

using Names = std::vector<std::string>;

TEST_F(FindFileTest, MasksAndAttributes) {
  EXPECT_EQ(Found("*.BRL", 0), (Names{"A.BRL", "b.brl"}));
  // kDirectory adds directories to the ordinary files instead of selecting only them. The order is
  // by byte value, so "Sub.brl" (S is 0x53) comes before "b.brl" (b is 0x62).
  EXPECT_EQ(Found("*.brl", kDirectory), (Names{"A.BRL", "Sub.brl", "b.brl"}));
  EXPECT_EQ(Found("*.*", 0), (Names{"A.BRL", "D.TXT", "b.brl", "c.brl.bak", "noext"}));
  EXPECT_EQ(Found("*.*", kDirectory), (Names{".", "..", "A.BRL", "D.TXT", "Sub.brl", "b.brl", "c.brl.bak", "noext"}));
  EXPECT_EQ(Found("*", 0), (Names{"A.BRL", "D.TXT", "b.brl", "c.brl.bak", "noext"}));
  EXPECT_EQ(Found("*.", 0), (Names{"noext"}));
  EXPECT_EQ(Found("?.BRL", 0), (Names{"A.BRL", "b.brl"}));
  EXPECT_EQ(Found("C.BRL.*", 0), (Names{"c.brl.bak"}));
  EXPECT_EQ(Found("d.txt", 0), (Names{"D.TXT"}));
}

TEST_F(FindFileTest, TheDirectoryPartIsADosName) {
  Touch("Sub.brl/Firma.dat");
  EXPECT_EQ(Found("SUB.BRL\\*.DAT", 0), (Names{"Firma.dat"}));
  EXPECT_EQ(Found("C:sub.brl/*.*", 0), (Names{"Firma.dat"}));
  std::string absolute = dir_.path().string() + "/SUB.BRL/";
  // The path becomes a DOS one with backslashes and a drive; only its last directory is spelled in
  // another case than on disk.
  std::replace(absolute.begin(), absolute.end(), '/', '\\');
  EXPECT_EQ(Found("C:" + absolute + "F*.*", 0), (Names{"Firma.dat"}));
}

TEST_F(FindFileTest, NoMatchAndNoDirectory) {
  SearchRec found;
  EXPECT_EQ(FindFirst("*.XYZ", 0, found), kNoMoreFiles);
  EXPECT_EQ(FindFirst("NoDir\\*.*", 0, found), kPathNotFound);
  // D.TXT exists but is a file, so using it as a directory is a path error and not an empty
  // search.
  EXPECT_EQ(FindFirst("D.TXT\\*.*", 0, found), kPathNotFound);
}

TEST_F(FindFileTest, SizeAttributesAndPackedDateTime) {
  Chmod("b.brl", 0444);
  // tm_mon counts from 0 and tm_year from 1900, so this is 17 May 2023, 14:32:46. The seconds are
  // even because the packed time keeps them in steps of two.
  SetModified("A.BRL", std::tm{.tm_sec = 46, .tm_min = 32, .tm_hour = 14, .tm_mday = 17, .tm_mon = 4, .tm_year = 123});
  SearchRec found;
  ASSERT_EQ(FindFirst("*.brl", kDirectory, found), kOk);
  EXPECT_EQ(found.name, "A.BRL");
  EXPECT_EQ(found.size, 5);
  EXPECT_EQ(found.attributes, kArchive);
  EXPECT_EQ(found.date, 22193);  // ((2023 - 1980) << 9) | (5 << 5) | 17
  EXPECT_EQ(found.time, 29719);  // (14 << 11) | (32 << 5) | (46 / 2)
  ASSERT_EQ(FindNext(found), kOk);
  EXPECT_EQ(found.name, "Sub.brl");
  EXPECT_EQ(found.attributes, kDirectory);
  ASSERT_EQ(FindNext(found), kOk);
  EXPECT_EQ(found.name, "b.brl");
  EXPECT_EQ(found.attributes, kArchive | kReadOnly);
  EXPECT_EQ(found.size, 0);
}

TEST_F(FindFileTest, NamesComeInCp437) {
  Touch("Balanță.dat");  // ț has no code: not found
  Touch("Balanăa.dat");
  // The name comes back with ă as the single byte 0x86. The literal is split because the "a" after
  // it would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(Found("BALAN*.DAT", 0), (Names{"Balan\x86" "a.dat"}));
}

TEST_F(FindFileTest, NamesWithoutCp437FormAreCountedByKind) {
  // Besides "ș.brl": two more files, one of another extension, an invalid UTF-8 name and two
  // directories.
  Touch("ț.BRL");
  Touch("\xFF\xFE.brl");
  Touch("ș.txt");
  MakeDir("dș.brl");
  MakeDir("ț");
  SearchRec found;
  ASSERT_EQ(FindFirst("*.BRL", 0, found), kOk);
  // "ș.brl", "ț.BRL" and the invalid name: the mask is still applied to names that cannot be
  // listed, so "ș.txt" is left out here and makes the fourth under "*.*". The counts are complete
  // as soon as FindFirst returns.
  EXPECT_EQ(found.unlistedFiles, 3);
  EXPECT_EQ(found.unlistedDirectories, 0);  // not asked for
  ASSERT_EQ(FindFirst("*.*", kDirectory, found), kOk);
  EXPECT_EQ(found.unlistedFiles, 4);
  EXPECT_EQ(found.unlistedDirectories, 2);
  ASSERT_EQ(FindFirst("A.BRL", 0, found), kOk);
  EXPECT_EQ(found.unlistedFiles, 0);
}

TEST(DosMask, Matching) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  for (const auto& [mask, name, matches] : std::initializer_list<Case>{
           {"*.*", "abc", true},
           {"*.*", "a.b.c", true},
           {"*.*", ".", true},
           {"*.*", "..", true},
           {"*.BRL", "grup.brl", true},
           {"*.BRL", "grup.brl.bak", false},
           {"*.BRL", ".", false},
           {"*.BRL", "brl", false},
           {"*", "a.b", true},
           {"*.", "a", true},
           {"*.", "a.b", false},
           {"?", "a", true},
           {"?", "ab", false},
           {"A?.TXT", "A.TXT", true},  // a '?' at the end of a part may match nothing
           {"A?.TXT", "AB.TXT", true},
           {"A?.TXT", "ABC.TXT", false},
           {"A?B", "AB", false},  // ... but not in the middle
           {"CON*.DAT", "ConBala.dat", true},
           {"CON*.DAT", "Config.lst", false},
           {"*A*B*", "xxAyyBzz", true},
           {"*A*B*", "xxByyAzz", false},
           {"\x82*", "\x90te", true},  // é and É
           {"", "a", false},
       }) {
    EXPECT_EQ(MatchesDosMask(mask, name), matches) << mask << " " << name;
  }
}

TEST(DosMask, ManyStarsStayFast) {
  const std::string name(250, 'a');
  // Only the final "b" fails, so a matcher that retried every star against every position would go
  // through an enormous number of ways to split the 250 letters.
  EXPECT_FALSE(MatchesDosMask("*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(MatchesDosMask("*a*a*a*a*a*a*a*a*a*a*a*a*", name));
}

}  // namespace

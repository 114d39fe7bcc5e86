// "ContCon.dat": the first record of 1279 bytes gives the account lists as they stand and the
// class lists that are valid number lists; a short file or a missing one changes nothing.
#include "data/account_lists.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing_support::WriteFile;

std::string Field(const std::string& text, size_t width) {
  std::string field(1, char(text.size()));
  field += text;
  field.resize(width, '\0');
  return field;
}

// A record: four account lists of 256 bytes, five class lists of 51.
std::string Record(const std::vector<std::string>& accounts, const std::vector<std::string>& classes) {
  std::string record;
  for (const auto& a : accounts) record += Field(a, 256);
  for (const auto& c : classes) record += Field(c, 51);
  return record;
}

class AccountListsTest : public ::testing::Test {
 protected:
  AccountListsTest() : cd(dir.path()) {}
  ~AccountListsTest() override {
    brolaj::AccountList1 = "167,442,581", brolaj::AccountList2 = "167,581";
    brolaj::AccountList3 = "600..628", brolaj::AccountList4 = "700..789";
    brolaj::ClassList1 = "0..6", brolaj::ClassList2 = "7,8", brolaj::ClassList3 = "0..6";
    brolaj::ClassList4 = "0,3,6,7", brolaj::ClassList5 = "0..6,8";
  }
  std::vector<std::string> Lists() const {
    return {brolaj::AccountList1, brolaj::AccountList2, brolaj::AccountList3, brolaj::AccountList4, brolaj::ClassList1,
            brolaj::ClassList2,   brolaj::ClassList3,   brolaj::ClassList4,   brolaj::ClassList5};
  }
  const std::vector<std::string> kDefaults = {"167,442,581", "167,581", "600..628", "700..789", "0..6",
                                              "7,8",         "0..6",    "0,3,6,7",  "0..6,8"};

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
};

TEST_F(AccountListsTest, FirstRecordReplacesTheListsAndInvalidClassListsAreIgnored) {
  const std::string longList(255, '7');
  std::string record = Record({"401,411", "", "x y z", longList}, {"5..3", "0..6, 8", "", "1,2", "9"});
  record[1024 + 3 * 51] = 51;  // the fourth class list's length byte overruns its field
  WriteFile(dir / "ContCon.dat", record + Record({"1", "2", "3", "4"}, {"1", "2", "3", "4", "5"}));
  brolaj::LoadAccountLists();
  // Account lists are taken without a check; of the class lists "5..3", the empty one and the
  // overrunning one keep their defaults.
  EXPECT_EQ(Lists(), (std::vector<std::string>{"401,411", "", "x y z", longList, "0..6", "0..6, 8", "0..6",
                                               "0,3,6,7", "9"}));
}

TEST_F(AccountListsTest, MissingOrShortFileChangesNothing) {
  brolaj::LoadAccountLists();
  EXPECT_EQ(Lists(), kDefaults);
  WriteFile(dir / "ContCon.dat", Record({"1", "2", "3", "4"}, {"1", "2", "3", "4", "5"}).substr(0, 1278));
  brolaj::LoadAccountLists();
  EXPECT_EQ(Lists(), kDefaults);
}

}  // namespace

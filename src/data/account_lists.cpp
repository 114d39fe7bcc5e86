/*
 * Holds the suite's account and class lists as globals with built-in values, and replaces them
 * from the data directory's file. The whole record is read before any list changes, so a failed
 * read leaves them all; after that each class list is judged alone, and a rejected one keeps its
 * value.
 */
#include "data/account_lists.h"

#include <array>
#include <optional>

#include "data/number_list.h"
#include "platform/dos/attribute_wait.h"
#include "platform/dos/file.h"
#include "platform/text/short_str.h"
#include "state/module_state.h"

namespace brolaj {

std::string AccountList1 = "167,442,581";
std::string AccountList2 = "167,581";
std::string AccountList3 = "600..628";
std::string AccountList4 = "700..789";
std::string ClassList1 = "0..6";
std::string ClassList2 = "7,8";
std::string ClassList3 = "0..6";
std::string ClassList4 = "0,3,6,7";
std::string ClassList5 = "0..6,8";

namespace {

// 4 * 256 = 1024; the third class list, for one, starts at 1024 + 2 * 51 = 1126.
constexpr size_t kClassListsOffset = 4 * (kAccountListMax + 1);

// Before the directories are fixed (tests) the current directory stands for the data directory.
std::string FileName() { return DataDir.empty() ? "ContCon.dat" : DataDir + "\\ContCon.dat"; }

}  // namespace

void LoadAccountLists() {
  const std::string name = FileName();
  dos::WaitForAttributes(name);
  dos::File file;
  if (file.Open(name, dos::OpenMode::kRead) != dos::kOk) return;
  std::array<uint8_t, kAccountListsRecordSize> record{};
  size_t got = 0;
  // A read that meets the end of the file succeeds with fewer bytes, so the count is checked as
  // well.
  const bool read = file.Read(record.data(), record.size(), got) == dos::kOk && got == record.size();
  file.Close();
  if (!read) return;

  // A length byte cannot exceed 255, the size of these fields, so the overrun tested for below
  // cannot arise here.
  std::string* const accountLists[] = {&AccountList1, &AccountList2, &AccountList3, &AccountList4};
  for (size_t i = 0; i < std::size(accountLists); ++i)
    *accountLists[i] = *text::DecodeFixedStr(record.data() + i * (kAccountListMax + 1), kAccountListMax);

  // A class list whose length byte overruns its field is as invalid as one that is no list.
  std::string* const classLists[] = {&ClassList1, &ClassList2, &ClassList3, &ClassList4, &ClassList5};
  for (size_t i = 0; i < std::size(classLists); ++i) {
    const std::optional<std::string> list =
        text::DecodeFixedStr(record.data() + kClassListsOffset + i * (kAccountClassListMax + 1), kAccountClassListMax);
    // Parsed only as a test: the text is kept as the file spells it.
    if (list && ParseNumberList(*list)) *classLists[i] = *list;
  }
}

}  // namespace brolaj

// Fuzz target: the firm's constant files as another program or a damaged disk may leave them,
// each read from the same bytes: "ConstIO.dat" as a constant collection, "ContCon.dat" for
// the account and class lists, "SpecCon.dat" for the switches, "AutoCont.dat" for the
// automatic accounts; and the bytes as a number list. Any input must give the values read or
// the defaults, never a crash: a class list stays a valid list, the width stays within its
// range, a constant file ends with records, and a short "AutoCont.dat" is completed, its
// records kept and its old form kept as the backup. (A collection file that holds no object
// at all ends the program by design; such inputs are skipped.)
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/stream_types.h"
#include "data/account_lists.h"
#include "data/auto_accounts.h"
#include "data/constant_files.h"
#include "data/number_list.h"
#include "data/special_switches.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace {

// Answers every box without a user: no retry, and yes to giving the data up.
class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string& text, uint16_t) override {
    return text.find("MAI INCERCAM") != std::string::npos ? brolaj::cmNo : brolaj::cmYes;
  }
};

// A directory of its own, removed at the end, in memory where there is such a file system:
// the files are rewritten for every input, and a disk would flush each of them.
std::string directory;

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

void EnterDirectory() {
  char inMemory[] = "/dev/shm/brolaj-constants-fuzz-XXXXXX";
  char onDisk[] = "/tmp/brolaj-constants-fuzz-XXXXXX";
  const char* dir = mkdtemp(inMemory);
  if (!dir) dir = mkdtemp(onDisk);
  if (!dir || chdir(dir) != 0) std::abort();
  directory = dir;
  std::atexit(RemoveDirectory);
}

void Write(const char* name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string Read(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static const bool ready = [] {
    EnterDirectory();
    brolaj::RegisterStreamTypes();
    brolaj::SetUserInterface(&ui);
    return true;
  }();
  (void)ready;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  brolaj::ParseNumberList(bytes);

  Write("ContCon.dat", data, size);
  brolaj::ClassList1 = brolaj::ClassList2 = brolaj::ClassList3 = brolaj::ClassList4 = brolaj::ClassList5 = "0..6";
  brolaj::LoadAccountLists();
  for (const std::string* list : {&brolaj::ClassList1, &brolaj::ClassList2, &brolaj::ClassList3, &brolaj::ClassList4,
                                  &brolaj::ClassList5})
    Check(list->size() <= brolaj::kAccountClassListMax && brolaj::ParseNumberList(*list));

  Write("SpecCon.dat", data, size);
  brolaj::LoadSpecialSwitches();
  Check(brolaj::SpecialWidth >= brolaj::kSpecialWidthMin && brolaj::SpecialWidth <= brolaj::kSpecialWidthMax);
  Check(brolaj::SpecialCount == (brolaj::SpecialSwitch10 ? 7 : 8));

  Write("AutoCont.dat", data, size);
  brolaj::AutoAccounts = brolaj::DefaultAutoAccounts();
  brolaj::LoadAutoAccounts();
  if (size / brolaj::kAutoAccountRecordSize <= 37) {
    std::string table;
    for (const auto& record : brolaj::AutoAccounts) table.append(record.begin(), record.end());
    Check(Read("AutoCont.dat") == table && Read("AutoCont.bak") == bytes);
    // The first 33 records are taken as they stand (a transfer record may be refused).
    const size_t kept = std::min<size_t>(size / brolaj::kAutoAccountRecordSize, 33) * brolaj::kAutoAccountRecordSize;
    Check(table.compare(0, kept, bytes, 0, kept) == 0);
  } else {
    Check(Read("AutoCont.dat") == bytes);
  }

  if (size >= 2 && data[0] == 0 && data[1] == 0) return 0;
  Write("ConstIO.dat", data, size);
  brolaj::InitConstants(0);
  Check(brolaj::ConstantCollections[0] && brolaj::ConstantCollections[0]->Count() > 0);
  brolaj::ConstantCollections[0].reset();
  return 0;
}

// Fuzz target: "Sintetic.dat" and "CeImport.dat" as another program or a damaged disk may
// leave them (NUL bytes, no line ends, very long lines), read as the class lists and as the
// import list. Any input must give the lists or the readers' report, never a crash, and an
// import list read must write back names of at most 50 characters.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_directory.h"

#include "balance/class_lists.h"
#include "balance/import_list.h"
#include "ui/user_interface.h"

namespace {

const std::string& Directory() {
  static const std::string name = [] {
    const char* dir = fuzz_support::FuzzDirectory();
    if (chdir(dir) != 0) std::abort();
    return std::string(dir);
  }();
  return name;
}

void Write(const char* name, const uint8_t* data, size_t size) {
  std::ofstream out(Directory() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brolaj::StderrUserInterface ui;
  static const bool ready = [] {
    brolaj::SetUserInterface(&ui);
    return true;
  }();
  (void)ready;
  Write("Sintetic.dat", data, size);
  brolaj::ClassAnalyticList = brolaj::kInitialClassLists;
  brolaj::LoadClassLists();
  for (const auto& list : brolaj::ClassAnalyticList)
    if (list.size() > brolaj::kClassListMax) std::abort();

  Write("CeImport.dat", data, size);
  brolaj::ImportListBlock list{};
  brolaj::ReadImportList("CeImport.dat", list);
  const std::string text = brolaj::EncodeImportList(list);
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    if (end - start > brolaj::kImportNameMax) std::abort();
  return 0;
}

/*
 * Keeps the lists in one module-wide array that loading overwrites line by line and saving writes
 * out whole. Loading checks access and content before it touches the array, so a file it rejects
 * changes nothing.
 */
#include "balance/class_lists.h"

#include <string_view>

#include "data/file_access.h"
#include "state/module_state.h"
#include "ui/user_interface.h"

namespace brolaj {

const std::array<std::string, kAccountClasses> kInitialClassLists = {
    "101.104.106.151.162.168",
    "211.212.267.280.281",
    "301",
    "428.431.437.438.442.447.448.451.458",
    "508.511.512.518.519.531.532.541",
    "601.645.671.672.681.686.687",
    "771.772.781.786.787",
};

// Copied from the constant above, which must stay defined first in this file for the copy to find
// it filled.
std::array<std::string, kAccountClasses> ClassAnalyticList = kInitialClassLists;

std::string ClassListsFileName() { return DataDir.empty() ? "Sintetic.dat" : DataDir + "\\Sintetic.dat"; }

namespace {

// A missing file does not stop a save, which creates it; a missing directory does.
bool Reachable(dos::DosError e) { return e == dos::kOk || e == dos::kFileNotFound; }

}  // namespace

ClassListsRead LoadClassLists() {
  ClassListsRead read;
  const std::string fileName = ClassListsFileName();
  if (dos::DosError e = WaitFileAccess(fileName); e != dos::kOk) {
    const bool missing = e == dos::kFileNotFound || e == dos::kPathNotFound;
    read.status = missing ? ClassListsRead::Status::kMissing : ClassListsRead::Status::kUnreadable;
    read.error = e;
    return read;
  }
  const auto bytes = ReadWholeFile(fileName);
  if (!bytes) {
    read.status = ClassListsRead::Status::kUnreadable;
    return read;
  }
  if (bytes->find('\0') != std::string::npos) {
    read.status = ClassListsRead::Status::kNotText;
    return read;
  }
  const std::string_view text = *bytes;
  size_t start = 0;
  // Lines past the seventh are ignored. A final line end adds no class, but a blank line in
  // between empties the list of its class.
  while (read.lines < kAccountClasses && start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Measured after the CR is dropped, so a line of exactly 255 characters is not reported as
    // cut.
    if (line.size() > kClassListMax) {
      read.cutClasses.push_back(read.lines + 1);
      line = line.substr(0, kClassListMax);
    }
    ClassAnalyticList[size_t(read.lines++)] = std::string(line);
    start = end + 1;
  }
  return read;
}

dos::DosError SaveClassLists() {
  const std::string fileName = ClassListsFileName();
  dos::DosError e = WaitFileAccess(fileName);
  if (Reachable(e)) {
    std::string text;
    for (const auto& list : ClassAnalyticList) text += list + "\r\n";
    e = WriteWholeFile(fileName, text);
  }
  if (e != dos::kOk) CurrentUserInterface().Beep();
  return e;
}

}  // namespace brolaj

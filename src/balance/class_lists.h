// The class lists: for each account class 1 to 7, the synthetic accounts whose analytic
// accounts the synthetic balance always shows, as account numbers separated by full stops
// ("101.104.106"). The report looks for an account's number anywhere in its class's list.
// Kept in "Sintetic.dat" in the data directory: 7 lines, line i the list of class i, each
// ended by CR LF.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"

namespace brolaj {

constexpr int kAccountClasses = 7;
constexpr size_t kClassListMax = 255;

// ClassAnalyticList[0] is the list of class 1. Module-wide; the initial lists until
// "Sintetic.dat" is read.
extern std::array<std::string, kAccountClasses> ClassAnalyticList;
extern const std::array<std::string, kAccountClasses> kInitialClassLists;

// DataDir + "\Sintetic.dat" (the current directory's when DataDir is not set).
std::string ClassListsFileName();

struct ClassListsRead {
  enum class Status {
    kRead,        // the lines the file has (at most 7) replaced the lists of their classes
    kMissing,     // no file: the lists keep their values
    kUnreadable,  // the file cannot be reached or read: the lists keep their values
    kNotText,     // the file holds NUL bytes: the lists keep their values
  };
  Status status = Status::kRead;
  dos::DosError error = dos::kOk;
  int lines = 0;                 // the classes that took a line of the file
  std::vector<int> cutClasses;   // classes (1 to 7) whose line was longer than 255 and was cut
};

// Fills ClassAnalyticList from "Sintetic.dat" after waiting for another station to let it
// go. Line i replaces the list of class i; classes without a line keep theirs.
ClassListsRead LoadClassLists();

// Writes the 7 lists to "Sintetic.dat" through a temporary file, after the same wait. On a
// failure the old file stays, a bell sounds and the result is the DOS error.
dos::DosError SaveClassLists();

}  // namespace brolaj

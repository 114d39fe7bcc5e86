// How reading a list settings file (characteristics or columns) went: a code the caller can
// act on and the message to show the user. Expected failures are values, never exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brolaj {

struct ListFileStatus {
  enum Code : uint8_t {
    kOk,
    kCannotOpen,  // missing, or it would not open
    kWrongSize,   // not a size its records can make
    kReadError,   // the file opened but a read failed
    kDamaged,     // a count or a text longer than its field
  };
  Code code = kOk;
  std::string message;  // CP437, for MessageBox; empty when kOk
  // For kDamaged: the record (from 0) and the field ("SettingsTitle", "Header3") at fault.
  size_t record = 0;
  std::string field;

  bool ok() const { return code == kOk; }
};

}  // namespace brolaj

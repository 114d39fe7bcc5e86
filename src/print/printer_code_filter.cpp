#include "print/printer_code_filter.h"

#include <cstring>

namespace brolaj {
namespace {

constexpr size_t kFewLeads = 8;

constexpr size_t kRemovalOrder[] = {0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Every occurrence of `code` out of `line`, also those that a removal brings together: the
// kept bytes are built up and the code is dropped whenever they end with it.
void RemoveAll(std::string& line, const std::string& code) {
  if (line.find(code) == std::string::npos) return;
  size_t kept = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    line[kept++] = line[i];
    if (kept >= code.size() && line.compare(kept - code.size(), code.size(), code) == 0) kept -= code.size();
  }
  line.resize(kept);
}

}  // namespace

PrinterCodeFilter::PrinterCodeFilter(const PrinterCodeTable& codes) {
  for (size_t entry : kRemovalOrder) {
    if (codes[entry].empty()) continue;
    codes_.push_back(codes[entry]);
    if (!leadByte_[uint8_t(codes[entry][0])]) leads_ += codes[entry][0];
    leadByte_[uint8_t(codes[entry][0])] = true;
  }
}

bool PrinterCodeFilter::MayHoldCode(std::string_view line) const {
  // A few first bytes (the usual case) are found fastest one at a time with memchr.
  if (leads_.size() <= kFewLeads) {
    for (char lead : leads_) {
      if (std::memchr(line.data(), lead, line.size())) return true;
    }
    return false;
  }
  for (char c : line) {
    if (leadByte_[uint8_t(c)]) return true;
  }
  return false;
}

void PrinterCodeFilter::Remove(std::string& line) const {
  if (!MayHoldCode(line)) return;
  for (const std::string& code : codes_) RemoveAll(line, code);
}

}  // namespace brolaj

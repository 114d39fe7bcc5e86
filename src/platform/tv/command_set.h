// A set of command numbers (0 to 65535): the commands currently enabled, or a group of them
// to enable or disable at once.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) bits_.set(c);
  }
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  bool Has(uint16_t command) const { return bits_.test(command); }
  void EnableCmd(uint16_t command) { bits_.set(command); }
  void DisableCmd(uint16_t command) { bits_.reset(command); }
  void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool IsEmpty() const { return bits_.none(); }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<65536> bits_;
};

}  // namespace tv

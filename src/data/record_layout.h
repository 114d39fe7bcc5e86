// The layout of a register's fixed-size records, as the suite describes it in two texts: the
// structure ("w/x249", "s30/w": fields separated by "/", each a type letter s, w, b or x with
// a length after s and x) and the key ("1", "2/1": the numbers of the key's fields, in key
// order). A record's key is its key fields side by side: an s field as its n characters padded
// with spaces, a w field high byte first (so words sort by value), a b field as its byte, an x
// field as nothing. Every record of a file has a key of the same length K.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brolaj {

struct RecordField {
  char type = 'x';     // 's', 'w', 'b' or 'x'
  int length = 0;      // the n of s and x fields
  int start = 0;       // offset in the record, from 0
  int size = 0;        // bytes in the record: n + 1, 2, 1 or n
};

class RecordLayout {
 public:
  // Parses the two descriptions. On failure `error` holds the line the suite prints before it
  // stops: "necunoscut " for a field of no known type, "code " and the position in the
  // number text for a length or field number that is not a number (or out of range).
  static std::optional<RecordLayout> Parse(std::string_view structSpec, std::string_view keySpec, std::string& error);

  const std::vector<RecordField>& Fields() const { return fields_; }
  const std::vector<int>& KeyFields() const { return keyFields_; }  // indexes into Fields()
  int KeyLength() const { return keyLength_; }
  int RecordBytes() const { return recordBytes_; }  // the described fields together

  // The key of `record`; bytes past the end of a short record count as zero.
  std::string BuildKey(std::string_view record) const;

 private:
  std::vector<RecordField> fields_;
  std::vector<int> keyFields_;
  int keyLength_ = 0;
  int recordBytes_ = 0;
};

}  // namespace brolaj

// The list characteristics: page layout, title and signatures of one configurable list, in
// the suite root's "CONFIG.LST\Con" + key + ".dat". The file is a sequence of 58-byte records.
//
// Record 0:
//   Condensed (2)      16-bit: 0 condensed print (" Da"), other not (" Nu")
//   LinesPerInch (2)   16-bit: 0 six lines per inch, other eight
//   Orientation (1)    0 portrait, other landscape
//   DecimalCount (1)   decimals of the list's amounts
//   Offset (1)         spaces in front of every printed line
//   SettingsTitle (51) length-prefixed, at most 50 characters
// Records 1 to n: bytes 0 to 6 repeat record 0's (nothing reads them), bytes 7 to 57 hold a
// piece of the signatures text (length-prefixed, at most 50 characters). The signatures are
// the pieces in record order, up to the end of the file or the first empty piece, cut to 255
// characters; every piece but the last has 50 characters when the suite writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/list_file_status.h"

namespace brolaj {

constexpr size_t kCharacteristicsRecordSize = 2 + 2 + 1 + 1 + 1 + 51;
static_assert(kCharacteristicsRecordSize == 58);
constexpr size_t kSettingsTitleMax = 50;
constexpr size_t kSignaturePieceMax = 50;
constexpr size_t kSignaturesMax = 255;

struct ListCharacteristics {
  uint16_t Condensed = 0;
  uint16_t LinesPerInch = 0;
  uint8_t Orientation = 0;
  uint8_t DecimalCount = 0;
  uint8_t Offset = 0;
  std::string SettingsTitle;                 // CP437, at most kSettingsTitleMax
  std::vector<std::string> SignaturePieces;  // each 1 to kSignaturePieceMax characters

  bool IsCondensed() const { return Condensed == 0; }
  bool EightLinesPerInch() const { return LinesPerInch != 0; }
  bool IsLandscape() const { return Orientation != 0; }
  // The pieces joined, cut to kSignaturesMax characters.
  std::string Signatures() const;

  bool operator==(const ListCharacteristics&) const = default;
};

// The pieces that store `signatures` (at most kSignaturesMax characters): 50 characters each,
// the last one shorter; none for an empty text.
std::vector<std::string> SplitSignatures(std::string_view signatures);

// `suiteRoot` + "CONFIG.LST\Con" + key + ".dat".
std::string CharacteristicsFileName(const std::string& suiteRoot, const std::string& listKey);

struct CharacteristicsRead {
  ListCharacteristics characteristics;  // meaningful when status is ok
  ListFileStatus status;
};

// Decodes a whole file's bytes; `fileName` names it in messages. A file shorter than one
// record is kWrongSize; a title or a piece longer than its field is kDamaged. Signature
// records after the text reaches 255 characters are not looked at.
CharacteristicsRead DecodeListCharacteristics(std::string_view bytes, const std::string& fileName);

// Waits for access to `fileName`, opens and decodes it (kCannotOpen, kReadError as they come).
CharacteristicsRead ReadListCharacteristics(const std::string& fileName);

// The bytes of a characteristics file: record 0 and one record per piece. The title and the
// pieces must fit their fields, and no piece may be empty.
std::string EncodeListCharacteristics(const ListCharacteristics& characteristics);

}  // namespace brolaj

/*
 * Reads and writes the settings file of a list, made of records of equal size. Record 0 holds the
 * print settings and the title; each later record holds one piece of the signatures text, and the
 * first empty piece ends it. Reading loads the bytes and hands them to the decoder, which reports
 * failures through a status and not by throwing. SplitSignatures and Signatures() convert between
 * the whole text and its pieces.
 */
#include "print/list_characteristics.h"

#include <algorithm>
#include <stdexcept>

#include "data/file_access.h"
#include "platform/dos/file.h"
#include "platform/text/coding.h"
#include "platform/text/short_str.h"

namespace brolaj {
namespace {

// The settings before it take 2 + 2 + 1 + 1 + 1 = 7 bytes.
constexpr size_t kTextOffset = 7;  // the title in record 0, a piece in the others
// Enough records for any signatures text: record 0 and 255 pieces of one character.
constexpr size_t kRecordsEverUsed = 1 + kSignaturesMax;

// Does not check the index; the caller keeps it below the number of whole records.
const uint8_t* Record(std::string_view bytes, size_t index) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + index * kCharacteristicsRecordSize;
}

CharacteristicsRead Failure(ListFileStatus::Code code, std::string message) {
  CharacteristicsRead read;
  read.status = {code, std::move(message)};
  return read;
}

CharacteristicsRead Damaged(std::string message, size_t record, std::string field) {
  CharacteristicsRead read = Failure(ListFileStatus::kDamaged, std::move(message));
  read.status.record = record;
  read.status.field = std::move(field);
  return read;
}

std::string BadFormat(const std::string& fileName) { return "Format incorect al fisierului \r" + fileName; }

}  // namespace

std::string ListCharacteristics::Signatures() const {
  std::string text;
  for (const auto& piece : SignaturePieces) text += piece;
  // The pieces are joined with nothing between them, and the last one may run past the maximum, so
  // the text is cut here.
  return text.substr(0, kSignaturesMax);
}

std::vector<std::string> SplitSignatures(std::string_view signatures) {
  std::vector<std::string> pieces;
  // With pieces of 50, a text of 120 characters gives 50, 50 and 20. An empty text gives no
  // pieces, and no piece is ever empty, as the encoder requires.
  for (size_t at = 0; at < signatures.size(); at += kSignaturePieceMax)
    pieces.emplace_back(signatures.substr(at, kSignaturePieceMax));
  return pieces;
}

std::string CharacteristicsFileName(const std::string& suiteRoot, const std::string& listKey) {
  // The root is joined as it is, so it must already end with its separator.
  return suiteRoot + "CONFIG.LST\\Con" + listKey + ".dat";
}

CharacteristicsRead DecodeListCharacteristics(std::string_view bytes, const std::string& fileName) {
  // Rounds down, so an incomplete record at the end of the file is ignored; less than one record
  // is an error.
  const size_t records = bytes.size() / kCharacteristicsRecordSize;
  if (records == 0) return Failure(ListFileStatus::kWrongSize, BadFormat(fileName));
  CharacteristicsRead read;
  ListCharacteristics& c = read.characteristics;
  const uint8_t* first = Record(bytes, 0);
  c.Condensed = text::DecodeU16(first);
  c.LinesPerInch = text::DecodeU16(first + 2);
  c.Orientation = first[4];
  c.DecimalCount = first[5];
  c.Offset = first[6];
  const auto title = text::DecodeFixedStr(first + kTextOffset, kSettingsTitleMax);
  if (!title)
    return Damaged(BadFormat(fileName) + "\r(titlul are mai mult de 50 de caractere)", 0, "SettingsTitle");
  c.SettingsTitle = *title;
  size_t length = 0;
  // Stops once the pieces hold the maximum length, so damage in records after that point is not
  // reported.
  for (size_t index = 1; index < records && length < kSignaturesMax; ++index) {
    const auto piece = text::DecodeFixedStr(Record(bytes, index) + kTextOffset, kSignaturePieceMax);
    if (!piece)
      return Damaged(BadFormat(fileName) + "\r(inregistrarea " + std::to_string(index) +
                         ": semnaturi de mai mult de 50 de caractere)",
                     index, "Signatures");
    // A record with an empty text ends the signatures, even when others follow it.
    if (piece->empty()) break;
    length += piece->size();
    c.SignaturePieces.push_back(*piece);
  }
  return read;
}

CharacteristicsRead ReadListCharacteristics(const std::string& fileName) {
  WaitFileAccess(fileName);
  dos::File file;
  if (file.Open(fileName, dos::OpenMode::kRead) != dos::kOk)
    return Failure(ListFileStatus::kCannotOpen, "*** CONSTANTE\rNu pot deschide descriptor lista:\r\x03" + fileName);
  // Room for every record that can matter; a longer file is read only this far.
  std::string bytes(kRecordsEverUsed * kCharacteristicsRecordSize, '\0');
  size_t got = 0;
  const dos::DosError e = file.Read(bytes.data(), bytes.size(), got);
  // Closed before the result is tested, so a read error does not leave the file open.
  file.Close();
  if (e != dos::kOk) return Failure(ListFileStatus::kReadError, "Eroare la citirea fisierului \r" + fileName);
  // A shorter file is normal; the zeros beyond what was read must go, or they would count as
  // records.
  bytes.resize(got);
  return DecodeListCharacteristics(bytes, fileName);
}

std::string EncodeListCharacteristics(const ListCharacteristics& c) {
  // Starts as zeros, with record 0 present even when there are no signatures.
  std::string bytes((1 + c.SignaturePieces.size()) * kCharacteristicsRecordSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  text::EncodeU16(out, c.Condensed);
  text::EncodeU16(out + 2, c.LinesPerInch);
  out[4] = c.Orientation;
  out[5] = c.DecimalCount;
  out[6] = c.Offset;
  text::EncodeFixedStr(out + kTextOffset, c.SettingsTitle, kSettingsTitleMax);
  for (size_t i = 0; i < c.SignaturePieces.size(); ++i) {
    // The decoder would stop at an empty piece and lose those after it, so it is refused.
    if (c.SignaturePieces[i].empty()) throw std::logic_error("an empty signature piece ends the signatures");
    uint8_t* record = out + (i + 1) * kCharacteristicsRecordSize;
    // Each signature record repeats the settings of record 0, which must therefore be filled in
    // first. The decoder takes them from record 0 alone.
    std::copy(out, out + kTextOffset, record);
    text::EncodeFixedStr(record + kTextOffset, c.SignaturePieces[i], kSignaturePieceMax);
  }
  return bytes;
}

}  // namespace brolaj

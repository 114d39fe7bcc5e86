/*
 * Copies a list's columns to a format file and back. Both directions treat the columns as raw
 * 439-byte records and put or expect one header record in front, whose key ties the format to its
 * list. Saving reads the column file before asking for a name; loading asks first, then checks the
 * key and the number of columns, and replaces the column file only as its last step.
 */
#include "print/column_format_file.h"

#include <cctype>

#include "data/file_access.h"
#include "platform/dos/file_attributes.h"
#include "platform/text/short_str.h"
#include "print/column_file.h"
#include "print/column_record.h"
#include "print/list_file_update.h"
#include "state/module_state.h"
#include "tools/file_chooser.h"
#include "tools/file_name_checks.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr const char* kFormatNameLabel = "~N~ume fisier";

std::string CannotOpen(const std::string& fileName) {
  return "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + fileName;
}
std::string BadFormat(const std::string& name) { return "Format incorect al fisierului \r" + name; }

// A name chosen in the file chooser, refused with a message unless its extension is ".FRM"
// in any case.
std::optional<std::string> ChooseFormatFile(const std::string& title) {
  std::optional<std::string> chosen = ChooseFile(kColumnFormatMask, title, kFormatNameLabel);
  if (!chosen) return std::nullopt;
  std::string extension = SplitFileName(*chosen).Extension;
  // The cast matters because toupper is undefined for negative values, which characters above 127
  // have where char is signed.
  for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (extension != ".FRM") {
    MessageBox("Extensie obligatorie: \".FRM\"...", mfError | mfOKButton);
    return std::nullopt;
  }
  return chosen;
}

size_t Columns(std::string_view bytes) { return bytes.size() / kColumnRecordSize; }

}  // namespace

// The header takes a full record, so the format file's size stays a multiple of 439. The key is
// cut to 75 characters to fit the field that a column uses for its first header line.
std::string ColumnFormatHeader(const std::string& listKey) {
  std::string header(kColumnRecordSize, '\0');
  text::EncodeFixedStr(reinterpret_cast<uint8_t*>(header.data()) + kHeaderAt, listKey.substr(0, kHeaderMax),
                       kHeaderMax);
  return header;
}

std::optional<std::string> ColumnFormatKey(std::string_view header) {
  return text::DecodeFixedStr(reinterpret_cast<const uint8_t*>(header.data()) + kHeaderAt, kHeaderMax);
}

void SaveColumnFormat(const std::string& listKey) {
  const std::optional<std::string> columnFile =
      ReadColumnsToChange(ColumnFileName(SuiteRoot, listKey), {"", BadFormat(listKey)});
  if (!columnFile) return;
  const std::optional<std::string> formatFile = ChooseFormatFile("Salvare descriptori Coloane");
  if (!formatFile) return;
  uint8_t attributes = 0;
  // Looked up before the write, since afterwards the file's presence would no longer tell whether
  // an old one had been there for the message to mention.
  const bool existed = dos::GetAttributes(*formatFile, attributes) == dos::kOk;
  if (const uint16_t e = WriteWholeFile(*formatFile, ColumnFormatHeader(listKey) + *columnFile); e != 0) {
    MessageBox("Nu pot crea fisier FRM...\r" + *formatFile + "\r(eroare DOS " + std::to_string(e) + ")" +
                   (existed ? ". Fisierul vechi a ramas neschimbat." : "."),
               mfError | mfOKButton);
  }
}

void LoadColumnFormat(const std::string& listKey) {
  const std::optional<std::string> formatFile = ChooseFormatFile("Restaurare FORMAT Coloane");
  if (!formatFile) return;
  const std::optional<std::string> format =
      ReadColumnsToChange(*formatFile, {CannotOpen(*formatFile), BadFormat(*formatFile)}, true);
  if (!format) return;
  const std::optional<std::string> key = ColumnFormatKey(*format);
  if (!key) {
    MessageBox(BadFormat(*formatFile) + "\r(cheia listei are mai mult de 75 de caractere)", mfError | mfOKButton);
    return;
  }
  if (*key != listKey) {
    MessageBox("Nu este descriptor pentru " + listKey + "\rProbabil apartine de :" + *key + "...",
               mfError | mfOKButton);
    return;
  }
  const std::string fileName = ColumnFileName(SuiteRoot, listKey);
  // Read only to count its columns; none of its contents survive a successful load.
  const std::optional<std::string> columnFile = ReadColumnsToChange(fileName, {});
  if (!columnFile) return;
  // Skips the header record: a format of 5 columns has 6 x 439 = 2634 bytes, and 2195 remain. The
  // view points into format, which must stay alive and unchanged until the write below.
  const std::string_view columns = std::string_view(*format).substr(kColumnRecordSize);
  if (Columns(columns) != Columns(*columnFile)) {
    MessageBox("Formatul din \r" + *formatFile + "\rare " + std::to_string(Columns(columns)) + " coloane, lista " +
                   listKey + " are " + std::to_string(Columns(*columnFile)) + ".\rNu a fost incarcat.",
               mfError | mfOKButton);
    return;
  }
  ReplaceListFile(fileName, columns);
}

}  // namespace brolaj

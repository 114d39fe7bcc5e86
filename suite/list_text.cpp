/*
 * Converts a list's settings from and to text with one con line, its sig lines and the col lines.
 * For each line the keyword picks what to read, a FieldReader supplies the values by name, and
 * Finish then decides whether the line stands. Settings leave the parser only when the whole text
 * has passed. The printer spells out the same field names, so a name changed on one side must
 * change on the other.
 */
#include "suite/list_text.h"

#include "print/column_file.h"
#include "suite/field_line.h"

namespace brolaj::suite {
namespace {

// The leading blank parts the field from the keyword or field before it: " Width=12".
std::string Number(const std::string& name, unsigned value) { return " " + name + "=" + std::to_string(value); }
std::string Text(const std::string& name, const std::string& value) { return " " + name + "=" + QuoteText(value); }

// Each maximum is the largest value of the type it is cast to, so no cast cuts a number. Absent
// fields become 0 or an empty text.
ListCharacteristics ReadCharacteristics(FieldReader& fields) {
  ListCharacteristics c;
  c.Condensed = uint16_t(fields.Number("Condensed", 65535));
  c.LinesPerInch = uint16_t(fields.Number("LinesPerInch", 65535));
  c.Orientation = uint8_t(fields.Number("Orientation", 255));
  c.DecimalCount = uint8_t(fields.Number("DecimalCount", 255));
  c.Offset = uint8_t(fields.Number("Offset", 255));
  c.SettingsTitle = fields.Text("Title", kSettingsTitleMax);
  return c;
}

ColumnRecord ReadColumn(FieldReader& fields) {
  ColumnRecord r;
  r.DataType = fields.Text("DataType", kDataTypeMax);
  r.ColumnWidth = uint8_t(fields.Number("Width", 255));
  r.TotalKind = uint8_t(fields.Number("TotalKind", 255));
  r.Active = uint16_t(fields.Number("Active", 65535));
  // Headers count from 0 in the record and from 1 in the text: Header[0] is Header1.
  for (size_t line = 0; line < kHeaderLines; ++line)
    r.Header[line] = fields.Text("Header" + std::to_string(line + 1), kHeaderMax);
  r.Filter = fields.Text("Filter", kFilterMax);
  return r;
}

}  // namespace

ParsedListSettings ParseListText(std::string_view text) {
  ParsedListSettings parsed;
  ListSettings settings;
  bool afterCharacteristics = false;  // a sig line may follow
  const auto fail = [&](int line, std::string error) {
    parsed.line = line;
    parsed.error = std::move(error);
    return parsed;
  };
  for (const auto& [number, line] : SettingsLines(text)) {
    std::string error;
    const auto fieldLine = ParseFieldLine(line, error);
    if (!fieldLine) return fail(number, error);
    FieldReader fields(*fieldLine);
    const std::string& keyword = fieldLine->keyword;
    if (keyword == "con") {
      if (settings.characteristics) return fail(number, "a second con line; a list has one");
      settings.characteristics = ReadCharacteristics(fields);
      afterCharacteristics = true;
    } else if (keyword == "sig") {
      // The flag is set only by a con line, so past this test `characteristics` is known to hold a
      // value.
      if (!afterCharacteristics) return fail(number, "a sig line must follow the con line or another sig line");
      std::string piece = fields.Text("Text", kSignaturePieceMax);
      // An empty piece can also mean a wrong field. With Text=5, Finish has a problem, so this
      // message is skipped and the more exact one comes from the check after the branches.
      if (piece.empty() && !fields.Finish()) return fail(number, "an empty sig Text would end the signatures");
      settings.characteristics->SignaturePieces.push_back(std::move(piece));
    } else if (keyword == "col") {
      afterCharacteristics = false;
      if (!settings.columns) settings.columns.emplace();
      if (settings.columns->size() == kMaxColumnRecords)
        return fail(number, "more than " + std::to_string(kMaxColumnRecords) + " col lines, which no list reads");
      settings.columns->push_back(ReadColumn(fields));
    } else {
      return fail(number, keyword.empty() ? "a line must start with con, sig or col"
                                          : "unknown record \"" + keyword + "\" (con, sig or col)");
    }
    // Must follow the reads, since Finish reports each field not yet asked for as unknown.
    if (auto problem = fields.Finish()) return fail(number, *problem);
  }
  if (!settings.characteristics && !settings.columns) return fail(0, "no con or col line");
  parsed.settings = std::move(settings);
  return parsed;
}

// The con line comes first and its sig lines right after it, as the parser demands. Zero and empty
// fields are printed too. A column list that is set but empty prints nothing, so it reads back as
// not set.
std::string PrintListText(const ListSettings& settings) {
  std::string out;
  if (const auto& c = settings.characteristics) {
    out += "con" + Number("Condensed", c->Condensed) + Number("LinesPerInch", c->LinesPerInch) +
           Number("Orientation", c->Orientation) + Number("DecimalCount", c->DecimalCount) +
           Number("Offset", c->Offset) + Text("Title", c->SettingsTitle) + "\n";
    for (const auto& piece : c->SignaturePieces) out += "sig" + Text("Text", piece) + "\n";
  }
  if (settings.columns)
    for (const auto& r : *settings.columns) {
      out += "col" + Text("DataType", r.DataType) + Number("Width", r.ColumnWidth) + Number("TotalKind", r.TotalKind) +
             Number("Active", r.Active);
      for (size_t line = 0; line < kHeaderLines; ++line) out += Text("Header" + std::to_string(line + 1), r.Header[line]);
      out += Text("Filter", r.Filter) + "\n";
    }
  return out;
}

}  // namespace brolaj::suite

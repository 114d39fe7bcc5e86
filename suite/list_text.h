// The readable form of a list's settings files, in which tests and people write and read a
// list's characteristics and columns (field_line.h gives the line syntax):
//
//   con Condensed=0 LinesPerInch=0 Orientation=1 DecimalCount=2 Offset=0 Title="BALANTA"
//   sig Text="Director,"                      one line a signature record, after the con line
//   col DataType="s" Width=12 TotalKind=2 Active=0 Header1="Cont" Header2="" Header3=""
//       Header4="" Header5="" Filter=""       (on one line) one line a column record
//
// Fields left out are 0 or empty. Numbers must fit their fields (Condensed, LinesPerInch and
// Active 16 bits, the others 8), texts their lengths in code page 437 (Title, sig Text and
// Filter 50, DataType 3, headers 75); a sig Text must not be empty (an empty piece ends the
// signatures).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/column_record.h"
#include "print/list_characteristics.h"

namespace brolaj::suite {

struct ListSettings {
  std::optional<ListCharacteristics> characteristics;  // none: no con line / no file
  std::optional<std::vector<ColumnRecord>> columns;    // none: no col line / no file
};

struct ParsedListSettings {
  std::optional<ListSettings> settings;  // none when a line is malformed
  int line = 0;                          // the first malformed line, from 1
  std::string error;
};

ParsedListSettings ParseListText(std::string_view text);
std::string PrintListText(const ListSettings& settings);

}  // namespace brolaj::suite

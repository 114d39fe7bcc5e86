/*
 * Turns a setup and a set of variables into a framed text file, one counted line at a time. The
 * constructor fixes what stays the same for the whole list: page length, margin, columns, header
 * lines and ready-made rules. After that a row goes through the filters, is rounded and added to
 * the totals, becomes text and reaches WriteLine, which hands it to the file and then checks the
 * page. A page break writes its footer and the next header through that same WriteLine, so a
 * single call may put many lines in the file. RulePending, LineCount and Counts tie the calls
 * together: rules, rows and total lines must be asked for in the order in which they are to
 * appear.
 */
#include "print/list_engine.h"

#include <algorithm>
#include <stdexcept>

#include "data/text_routines.h"
#include "data/working_period.h"
#include "platform/text/number_text.h"
#include "platform/text/real48.h"
#include "state/module_state.h"
#include "ui/message_box.h"

namespace brolaj {

// The constructor sets these at its very end, so a list that fails while being set up leaves the
// values of the list before it.
std::string ReportWindowHint;
int32_t ReportFixedRows = 0;
int32_t ReportFixedColumns = 0;

namespace {

constexpr char kVertical = '\xB3';
constexpr char kDottedFill = '\xFA';
constexpr uint16_t kErrorBox = mfError | mfOKButton;
constexpr int kMaxLineLength = 255;  // what printing reads of a line
constexpr int64_t kDefaultPortraitLines = 60;
constexpr int64_t kDefaultLandscapeLines = 40;

bool IsReal(char type) { return type == 'r' || type == 'e'; }

// Multiplies before dividing, so that only the final result is cut to whole lines: 60 gives 80,
// and 40 gives 320 / 6 = 53.
int64_t EightPerInchLines(int64_t lines) { return lines * 8 / 6; }

// A header text made exactly width + 1 long: cut, or extended with its own last character
// when that is ─ or ═, otherwise with spaces.
std::string HeaderPiece(const std::string& text, int width) {
  // One more than the width, because a piece also covers the border position on the column's left.
  const size_t length = size_t(width) + 1;
  std::string piece = text.substr(0, length);
  // The fill is chosen after the cut, from the last character that is kept. With width 3, "Nr"
  // becomes "Nr" and two spaces, while a single ═ becomes four of them.
  const char fill = !piece.empty() && (piece.back() == '\xC4' || piece.back() == '\xCD') ? piece.back() : ' ';
  piece.resize(length, fill);
  return piece;
}

// The case numbers are positions in the ListValue variant, so they must follow the order of its
// types; std::get throws when they disagree. Text and real values end in the logic_error.
int64_t IntegerValue(const ListValue& value) {
  switch (value.index()) {
    case 1: return *std::get<uint8_t*>(value);
    case 2: return *std::get<uint16_t*>(value);
    case 3: return *std::get<int16_t*>(value);
    case 4: return *std::get<int32_t*>(value);
  }
  throw std::logic_error("not a whole-number column");
}

// Tries the two wrapped kinds first; what remains must be a plain Amount pointer, otherwise
// std::get throws.
text::Amount RealValue(const ListValue& value) {
  if (auto* r = std::get_if<Real48*>(&value)) return (*r)->value;
  if (auto* exact = std::get_if<ExactAmount*>(&value)) return (*exact)->value;
  return *std::get<text::Amount*>(value);
}

// The units of an extended column whose list holds them exactly; none for any other value.
std::optional<Scaled> ExactUnits(const ListValue& value) {
  if (auto* exact = std::get_if<ExactAmount*>(&value)) return (*exact)->units;
  return std::nullopt;
}

// Pads only what was appended from `start` on, so a cell can be aligned inside a row that is
// already partly built. Text wider than the column is left whole.
void RightAlign(std::string& out, size_t start, int width) {
  const size_t length = out.size() - start;
  if (length < size_t(width)) out.insert(start, size_t(width) - length, ' ');
}

}  // namespace

// Elements 2 to 4 stay empty and so produce no line. The single space for a missing register
// number keeps the second line non-empty, because WriteLine drops empty lines.
PrintBlock MakePrintBlock(const std::string& firmName, const std::string& address, const std::string& tradeRegNo,
                          const std::string& fiscalCode) {
  PrintBlock block;
  block[0] = firmName + "    " + address;
  block[1] = tradeRegNo.empty() ? " " : tradeRegNo;
  if (!fiscalCode.empty()) block[1] += " Cod fiscal:" + fiscalCode;
  return block;
}

// Reads the setup from the files and hands everything to the other constructor, which does all the
// work and all the checks.
ListEngine::ListEngine(const std::string& listKey, std::vector<ListValue> values, std::optional<PrintBlock> printBlock,
                       const std::string& defaultTitle, const std::string& fileName, bool carryForward)
    : ListEngine(LoadListSetup(SuiteRoot, listKey), std::move(values), std::move(printBlock), defaultTitle, fileName,
                 carryForward) {}

ListEngine::ListEngine(ListSetup setup, std::vector<ListValue> values, std::optional<PrintBlock> printBlock,
                       const std::string& defaultTitle, const std::string& fileName, bool carryForward)
    : FileName(fileName),
      CarryForward(carryForward),
      printerCodes_(setup.PrinterCodes),
      frames_(setup.Frames),
      delimiters_(setup.ThousandsDelimiters),
      printBlock_(std::move(printBlock)) {
  // When the file cannot be created the columns are never set up, so a caller must look at Failed
  // before it uses any column accessor.
  if (output_.Create(fileName) != dos::kOk) {
    Fail("Nu pot crea fisierul listei:\r\x03" + fileName);
    return;
  }
  SetUpPage(setup, defaultTitle);
  // Failed covers a refused decimal count from SetUpPage; SetUpColumns reports through its result.
  if (Failed || !SetUpColumns(setup, values)) return;
  if (!printBlock_) leftMargin_.clear();
  // ListWidth is at most 254 here, so the reduced margin is at least 1. A 250-wide table with a
  // margin of 10 gets a margin of 5.
  if (int(leftMargin_.size()) + ListWidth > kMaxLineLength) {
    const int offset = kMaxLineLength - ListWidth;
    MessageBox("\x03" "Decalajul de " + std::to_string(leftMargin_.size()) + " coloane nu incape\r\x03" +
                   "langa tabel: se decaleaza cu " + std::to_string(offset),
               mfWarning | mfOKButton);
    leftMargin_.resize(size_t(offset));
  }
  // Has to follow SetUpColumns, since the needed length depends on the header line count and on
  // whether there is a filter line.
  CheckPageLength(setup);

  // The rules are built once, because they depend only on column layout and frames. The
  // suppressible ones are handed out by reference afterwards.
  rowSeparator_ = RuleLine(frames_.SingleLeftJunction, frames_.SingleCross, frames_.SingleRightJunction,
                           frames_.SingleHorizontal);
  tableTop_ = RuleLine(frames_.DoubleTopLeft, frames_.DoubleTopJunction, frames_.DoubleTopRight,
                       frames_.DoubleHorizontal);
  totalRule_ = RuleLine(frames_.DoubleLeftJunction, frames_.DoubleCross, frames_.DoubleRightJunction,
                        frames_.DoubleHorizontal);
  columnCloseRule_ = RuleLine(frames_.SingleLeftJunction, frames_.SingleBottomJunction,
                              frames_.SingleRightJunction, frames_.SingleHorizontal);
  columnOpenRule_ = RuleLine(frames_.SingleLeftJunction, frames_.SingleTopJunction, frames_.SingleRightJunction,
                             frames_.SingleHorizontal);
  tableBottom_ = WithSuiteWord(RuleLine(frames_.DoubleBottomLeft, frames_.DoubleBottomJunction,
                                        frames_.DoubleBottomRight, frames_.DoubleHorizontal));
  plainBottom_ = WithSuiteWord(RuleLine(frames_.DoubleBottomLeft, frames_.DoubleHorizontal,
                                        frames_.DoubleBottomRight, frames_.DoubleHorizontal));
  plainRule_ = RuleLine(frames_.SingleLeftJunction, frames_.SingleHorizontal, frames_.SingleRightJunction,
                        frames_.SingleHorizontal);
  topLine_ = brolaj::TopLineFromHeader(headerLines_[0], frames_);
  columnNumbers_ = brolaj::ColumnNumbers(tableColumns_, frames_);
  // The totals can be sized only now that the number of printed columns is known.
  totals_ = ListTotals(columns_.size());
  row_.reserve(size_t(ListWidth) * 2);

  int shownHeaderLines = 0;
  for (const auto& line : headerLines_) shownHeaderLines += line.empty() ? 0 : 1;
  ReportFixedRows = 1 + shownHeaderLines;
  ReportFixedColumns = columns_[0].width + 2;
  ReportWindowHint = ListTitle;
  // FilterText already carries its "Filtru " prefix here. The copy is the one used by the page
  // footers, the screen page marks and Done.
  FilterText2 = FilterText;
}

// A destructor cannot reach a derived class's Done, so a list with its own closing steps must call
// Done itself before it is destroyed. After such a call this one returns at once.
ListEngine::~ListEngine() { ListEngine::Done(); }

// Only the first failure is shown. Setting abandoned_ makes WriteLine, WriteRow and BeginList do
// nothing from then on, so later failures stay silent.
void ListEngine::Fail(const std::string& message) {
  if (!abandoned_) MessageBox(message, kErrorBox);
  abandoned_ = true;
  Failed = true;
}

void ListEngine::SetUpPage(const ListSetup& setup, const std::string& defaultTitle) {
  // Without a characteristics file the list is landscape, condensed, six lines per inch, with no
  // decimals, no margin and no signatures.
  if (!setup.Page) {
    StartCodes = PrinterCode(pcSixthInchSpacing) + PrinterCode(pcCondensedOn) + PrinterCode(pcLandscapeMark);
    LinesPerPage = PrinterPageLength(PrinterCode(pcLinesLandscape));
    DecimalCount = 0;
    ListTitle = defaultTitle;
    return;
  }
  const ListCharacteristics& page = *setup.Page;
  // More decimals than this are refused outright instead of being reduced, because the totals must
  // stay exact.
  if (page.DecimalCount > kMaxListDecimals) {
    Fail("*** CONSTANTE\rLista are " + std::to_string(page.DecimalCount) + " zecimale, cel mult " +
         std::to_string(kMaxListDecimals) + " se pot aduna exact:\r\x03" + setup.SettingsFile);
    return;
  }
  DecimalCount = page.DecimalCount;
  // The printer set-up gives the page length at six lines per inch; it is converted when the list
  // asks for eight.
  const int64_t base = PrinterPageLength(PrinterCode(page.IsLandscape() ? pcLinesLandscape : pcLinesPortrait));
  LinesPerPage = page.EightLinesPerInch() ? EightPerInchLines(base) : base;
  StartCodes = PrinterCode(page.IsLandscape() ? pcLandscapeMark : pcPortraitMark) +
               PrinterCode(page.EightLinesPerInch() ? pcEighthInchSpacing : pcSixthInchSpacing) +
               PrinterCode(page.IsCondensed() ? pcCondensedOn : pcCondensedOff) + PrinterCode(pcDraftQuality);
  leftMargin_.assign(page.Offset, ' ');
  ListTitle = page.SettingsTitle + "-" + defaultTitle;
  Signatures = page.Signatures();
}

bool ListEngine::SetUpColumns(const ListSetup& setup, const std::vector<ListValue>& values) {
  if (!setup.ColumnsRead) {
    abandoned_ = true;  // the loader has said why
    Failed = true;
    return false;
  }
  const std::string& file = setup.ColumnFile;
  // Extra values are accepted and ignored. Too few are refused, since values are matched to
  // records by position.
  if (setup.Columns.size() > values.size()) {
    Fail("*** COLOANE\rDescriptorul are " + std::to_string(setup.Columns.size()) + " coloane, lista da " +
         std::to_string(values.size()) + " valori:\r\x03" + file);
    return false;
  }
  std::vector<const ColumnRecord*> printed;
  // `record` counts all records and picks the value, while `n` counts printed columns only. With
  // the second of three records hidden, the third takes values[2] but becomes column 2.
  for (size_t record = 0; record < setup.Columns.size(); ++record) {
    const ColumnRecord& c = setup.Columns[record];
    // A hidden record adds no width, no header and no filter; its value is simply skipped.
    if (!c.IsPrinted()) continue;
    const size_t n = columns_.size() + 1;
    if (n > kMaxPrintedColumns) {
      Fail("*** COLOANE\rCel mult " + std::to_string(kMaxPrintedColumns) + " coloane tiparite intr-o lista:\r\x03" +
           file);
      return false;
    }
    const auto type = c.Type();
    if (!type) {
      Fail("*** COLOANE\rColoana " + std::to_string(n) + " are tipul necunoscut \"" + c.DataType + "\":\r\x03" +
           file);
      return false;
    }
    // The type is checked once here, so that the later std::get calls on this column's variable
    // cannot fail.
    if (ListValueType(values[record]) != *type) {
      Fail("*** COLOANE\rColoana " + std::to_string(n) + " are tipul \"" + c.DataType + "\",\rdar lista ii da " +
           "o valoare de alt tip:\r\x03" + file);
      return false;
    }
    if (c.TotalKind > tkNoTotalMarked) {
      Fail("*** COLOANE\rColoana " + std::to_string(n) + " are tipul de total necunoscut " +
           std::to_string(c.TotalKind) + ":\r\x03" + file);
      return false;
    }
    // The value is a pointer to the caller's variable, not a copy of its content. Each row reads
    // what the variable holds at that moment, so the variables must live as long as the list is
    // being written.
    columns_.push_back(Column{c.DataType[0], c.ColumnWidth, c.TotalKind, values[record]});
    tableColumns_.push_back(TableColumn{c.ColumnWidth, c.TotalKind});
    printed.push_back(&c);
    // Each column brings its width and the border on its right; the left edge of the table is
    // added after the loop. Widths 5 and 10 give 6 + 11 + 1 = 18.
    ListWidth += c.ColumnWidth + 1;
    AddFilter(n, c);
  }
  if (columns_.empty()) {
    Fail("*** COLOANE\rNici o coloana tiparita:\r\x03" + file);
    return false;
  }
  ListWidth += 1;
  if (ListWidth > kMaxListWidth) {
    Fail("\x03Lungimea total\x86 a coloanelor\r\x03" "dep\x86seste cu " + std::to_string(ListWidth - kMaxListWidth) +
         " coloane\r\x03lungimea admis\x86..\r\x03" + file);
    return false;
  }

  // Header lines: every line down to the lowest one that a column fills gets a piece of each
  // column, so the lines stay aligned with the table.
  for (const ColumnRecord* c : printed) {
    // Starts at the count reached so far, so a column can only raise it. The initial value of 1
    // keeps one header line even when all headers are empty.
    for (int w = HeaderLineCount; w < int(kHeaderLines); ++w) {
      if (!c->Header[size_t(w)].empty()) HeaderLineCount = w + 1;
    }
  }
  // Each column's text starts with the character on its left border; the line's first one
  // and its end are the table's border.
  for (int w = 0; w < HeaderLineCount; ++w) {
    std::string& line = headerLines_[size_t(w)];
    for (const ColumnRecord* c : printed) line += HeaderPiece(c->Header[size_t(w)], c->ColumnWidth);
    // The pieces add up to ListWidth - 1 characters, and the closing border completes the width.
    // The first column's left border replaces the first character of its header.
    line[0] = kVertical;
    line += kVertical;
  }
  if (!FilterText.empty()) {
    FilterText = "Filtru " + FilterText;
    MessageBox("\x03LISTA FILTRATA !\r\x03" + FilterText, mfWarning | mfOKButton);
  }
  return true;
}

// The condition keeps the printed column's number, counted from 1, which RowAccepted uses to find
// the variable. Several filters are chained in FilterText as "(Col.n: ...)" groups.
void ListEngine::AddFilter(size_t column, const ColumnRecord& c) {
  const std::string filter = Trim(c.Filter);
  if (filter.empty()) return;
  if (auto condition = ParseFilter(filter, c.HasTextFilter())) {
    condition->Column = int(column);
    filters_.push_back(std::move(*condition));
  }
  FilterText += "(Col." + std::to_string(column) + ": " + filter + ")";
}

// Conditions are tested on the variables as they stand now, before ComposeRow has rounded them.
bool ListEngine::RowAccepted() const {
  if (filters_.empty()) return true;
  return brolaj::RowAccepted(filters_, [this](int column) { return CurrentValue(columns_[size_t(column - 1)].value); });
}

// The most lines a page header can take, counting the start codes as one line. With two firm
// lines, one header line, no filter and no carrying, table is 6, first is 1 + 2 + 1 + 6 = 10 and
// next is 8, so the answer is 10. `reserve` is the rule and carried total at the foot, `carried`
// the pair at the top. The counts must be kept in step with BeginList and both page header
// methods.
int64_t ListEngine::PageHeaderLines() const {
  const int64_t reserve = CarryForward ? 2 : 0;
  const int64_t carried = CarryForward ? 2 : 0;
  if (!printBlock_) {
    return std::max<int64_t>(HeaderLineCount + 9, HeaderLineCount + 7 + carried) + reserve;
  }
  int64_t blockLines = 0;
  for (const auto& line : *printBlock_) blockLines += line.empty() ? 0 : 1;
  const int64_t table = 2 + HeaderLineCount + 3;  // page line, top line, header, rule, numbers, rule
  const int64_t first = 1 + blockLines + 1 + (FilterText.empty() ? 0 : 1) + table;
  const int64_t next = 2 + table + carried;
  return std::max(first, next) + reserve;
}

// Leaves room for two lines below the header; on a shorter page the header alone could make the
// next line break the page again.
void ListEngine::CheckPageLength(const ListSetup& setup) {
  const int64_t needed = PageHeaderLines() + 2;
  if (LinesPerPage >= needed) return;
  const bool landscape = !setup.Page || setup.Page->IsLandscape();
  int64_t lines = landscape ? kDefaultLandscapeLines : kDefaultPortraitLines;
  if (setup.Page && setup.Page->EightLinesPerInch()) lines = EightPerInchLines(lines);
  MessageBox("\x03O pagina de " + std::to_string(LinesPerPage) + " linii nu cuprinde capul de tabel\r\x03" +
                 "(trebuie cel putin " + std::to_string(needed) + "): se folosesc " + std::to_string(lines),
             mfWarning | mfOKButton);
  // The default may itself be too short for a tall header, so the larger of the two is taken.
  LinesPerPage = std::max(lines, needed);
}

// Asking is what counts, not writing: the first call after a reset gets the rule, and further
// calls get an empty text that WriteLine drops. A caller that asks and does not write the result
// has used the rule up. Rows, text rows and total lines reset the counter.
const std::string& ListEngine::Suppressible(const std::string& rule) {
  static const std::string kEmpty;
  return RulePending++ == 0 ? rule : kEmpty;
}

std::string ListEngine::RuleLine(char left, char junction, char right, char fill) const {
  // A list whose columns were refused has no rule to draw.
  if (tableColumns_.empty()) return {};
  return brolaj::RuleLine(tableColumns_, frames_, left, junction, right, fill);
}

std::string ListEngine::PadLeft(std::string_view text, char fill, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), fill);
  out.append(text);
  return out;
}

std::string ListEngine::PadRight(std::string_view text, char fill, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, fill);
  return out;
}

std::string ListEngine::NumberText(std::string_view text) const {
  return delimiters_ ? FormatNumberText(text) : std::string(text);
}

// An empty text is neither written nor counted, which lets suppressed rules and missing filter
// texts be passed without a test.
void ListEngine::WriteLine(std::string_view text) {
  if (text.empty() || abandoned_) return;
  output_.WriteLine(leftMargin_, text);
  LineWritten();
}

void ListEngine::WriteWholeLines(std::string_view lines, std::span<const size_t> ends, std::span<int64_t> textLines) {
  // Marked as not written first, so entries stay at -1 when the list fails part of the way.
  std::fill(textLines.begin(), textLines.end(), -1);
  size_t start = 0;
  for (size_t line = 0; line < ends.size() && !abandoned_;) {
    // The lines after which no page break is due yet; the one that fills the page goes alone.
    const int64_t room = LinesPerPage - (CarryForward ? 2 : 0) - LineCount;
    // With 60 lines per page, 10 used and 100 to write, 50 go at once and fill the page to 60.
    // Then room is 0, one line goes alone, the count becomes 61 and the page breaks.
    const size_t count = room > 0 ? std::min(ends.size() - line, size_t(room)) : 1;
    const size_t end = ends[line + count - 1];
    // Taken before the write, because a page break in LineWritten also advances linesWritten_ with
    // its footer and header lines. Places count from 0.
    const int64_t first = linesWritten_;
    output_.WriteWholeLine(lines.substr(start, end - start));
    // LineWritten counts the last of them and breaks the page after it when it is full.
    linesWritten_ += int64_t(count) - 1;
    LineCount += int64_t(count) - 1;
    LineWritten();
    if (!textLines.empty() && !abandoned_)
      for (size_t j = 0; j < count; ++j) textLines[line + j] = first + int64_t(j);
    start = end;
    line += count;
  }
}

// The error is checked before counting, so a line that failed is not included in LinesWritten.
void ListEngine::LineWritten() {
  if (output_.Error() != dos::kOk) {
    Fail("Eroare la scrierea fisierului listei:\r\x03" + FileName + "\rLista se opreste aici.");
    return;
  }
  ++linesWritten_;
  ++LineCount;
  AfterLine();
}

void ListEngine::AfterLine() {
  const int64_t reserve = CarryForward ? 2 : 0;
  // breakingPage_ stops the footer and header lines, which pass through here too, from starting a
  // break inside the break.
  if (LinesPerPage >= reserve + LineCount || breakingPage_) return;
  breakingPage_ = true;
  LineCount = 0;
  if (!printBlock_) {
    BeginList();
    // The screen form draws no carried totals but counts their two lines, keeping its page marks
    // where printed pages would end.
    if (CarryForward) LineCount += 2;
  } else {
    if (CarryForward) {
      WriteLine(RowSeparator());
      // Level 4 is the outermost total, so it still holds the sums when lower levels have been
      // closed and cleared.
      WriteLine(TotalText("de reportat:", 4));
    }
    WriteLine(tableBottom_);
    // The form feed is joined to the last line of the page, whichever that is, because a line of
    // its own would be one more line on the paper.
    const std::string& formFeed = PrinterCode(pcFormFeed);
    if (Signatures.empty()) {
      WriteLine("Continuare pe pagina urmatoare \xAF" + FilterText2 + formFeed);
    } else {
      WriteLine("Continuare pe pagina urmatoare \xAF" + FilterText2);
      WriteLine(Signatures + formFeed);
    }
    // The footer lines were counted as they were written; the new page must start from zero.
    LineCount = 0;
    BeginList();
    if (CarryForward) {
      WriteLine(TotalText("Report", 4));
      RulePending = 0;  // the carried totals stand as a total line: a rule follows them
      WriteLine(RowSeparator());
    }
  }
  breakingPage_ = false;
}

std::string ListEngine::Heading() const {
  return ListTitle + ": " + MonthName(CurrentMonth).substr(0, 3) + " " + ZeroPad(CurrentYear, 4);
}

std::string ListEngine::PageLineText() const { return "pag." + std::to_string(PageNo) + "/" + NowText(); }

void ListEngine::BeginList() {
  if (abandoned_) return;
  ++PageNo;
  if (PageNo == 1) {
    FirstPageHeader();
  } else {
    NextPageHeader();
  }
  // The header's rules belong to the page header: they are always drawn, and the rule below
  // it counts as the last rule written. The screen form's later pages have only their page
  // mark, which leaves a rule that is due still due.
  if (printBlock_) {
    // From here on the lines are written directly from the stored rules, not through Suppressible,
    // so that a rule already pending cannot remove part of the header.
    WriteLine(PadLeft(PageLineText(), ' ', size_t(ListWidth)));
    WriteLine(topLine_);
    for (int w = 1; w <= HeaderLineCount; ++w) WriteLine(HeaderLine(w));
    WriteLine(rowSeparator_);
    WriteLine(columnNumbers_);
    WriteLine(columnCloseRule_);
    RulePending = 1;
  } else if (PageNo == 1) {
    // Stands for the page line and top line that print mode writes here; the next addition stands
    // for the rule and the column numbers.
    LineCount += 2;
    for (int w = 1; w <= HeaderLineCount; ++w) WriteLine(HeaderLine(w));
    LineCount += 2;
    WriteLine(columnCloseRule_);
    RulePending = 1;
  } else {
    WriteLine(PadRight("*" + FilterText2 + "* " + PageLineText(), kDottedFill, size_t(ListWidth)));
    // The page mark has counted one line itself. The rest brings the sum to HeaderLineCount + 5,
    // the same as the printed table header.
    LineCount += HeaderLineCount + 4;
  }
}

void ListEngine::FirstPageHeader() {
  const std::string heading = Heading();
  if (!printBlock_) {
    ReportWindowHint = heading;
    LineCount += 4;
    return;
  }
  WriteLine(StartCodes);
  for (const auto& line : *printBlock_) WriteLine(line);
  // Centres by padding up to half of both lengths: a heading of 20 in a table of 100 is padded to
  // 60, which leaves 40 spaces on its left.
  WriteLine(PadLeft(heading, ' ', heading.size() / 2 + size_t(ListWidth) / 2));
  WriteLine(FilterText);
}

void ListEngine::NextPageHeader() {
  if (!printBlock_) {
    LineCount += 2;
    return;
  }
  const int64_t length = int64_t(Heading().size());
  // Halves the centred position once more, so the heading stands left of the middle: length 20 and
  // width 100 give (20 + 40 + 2) / 2 = 31, or 11 spaces. When the target is below the heading's
  // length, PadLeft adds nothing.
  const int64_t target = ((length + (ListWidth - length) / 2 + 2) % 256) / 2;  // as the suite centres it
  WriteLine(StartCodes);
  WriteLine(PadLeft(Heading(), ' ', size_t(target)));
}

// Calls the virtual ItemCount, so it belongs after construction, when a derived class's count can
// be reached.
void ListEngine::OpenProgress() {
  if (progress_ || abandoned_) return;
  const int32_t total = ItemCount();
  if (total != 0) progress_ = NewProgress("Asteapta...Creez " + ListTitle, total);
}

std::unique_ptr<ListProgress> ListEngine::NewProgress(const std::string& title, int32_t total) {
  return OpenDesktopProgress(title, total);
}

// Without a window there is nobody to stop the list, so the answer is to go on.
bool ListEngine::ProgressStep(int32_t amount) { return progress_ ? progress_->Step(amount) : true; }

void ListEngine::AppendCell(std::string& out, const Column& c, const ListValue& value, const Scaled* rounded) const {
  const size_t start = out.size();
  switch (c.type) {
    case 's': {
      const std::string& s = *std::get<std::string*>(value);
      out.append(s, 0, size_t(c.width));
      out.append(size_t(c.width) - std::min(s.size(), size_t(c.width)), ' ');
      return;
    }
    case 'b':
    case 'w':
    case 'i':
    case 'l': {
      const int64_t v = IntegerValue(value);
      // Leaves the cell empty, and the alignment at the end fills it with spaces. With Totals set,
      // a zero is printed.
      if (v == 0 && !Totals) break;
      if (c.type == 'b') {
        out += std::to_string(v);
      } else {
        AppendScaledText(out, v, 0, delimiters_);
      }
      break;
    }
    default: {  // 'r', 'e': the text round trip of the value at the list's decimals
      // An exact amount is read by its units alone (zero exactly when they are).
      const std::optional<Scaled> units = ExactUnits(value);
      if ((units ? *units == 0 : RealValue(value) == 0) && !Totals) {
        out.append(size_t(c.width), ' ');
        return;
      }
      std::optional<Scaled> scaled;
      // A figure already rounded by RoundAndAdd comes first, so that the cell shows the stored
      // value. Exact units come next, and only then is the variable rounded for display, leaving
      // it unchanged.
      if (rounded) scaled = *rounded;
      else if (units) scaled = units;
      else scaled = ScaleAmount(RealValue(value), DecimalCount, TieRule::kAwayFromZero);
      if (scaled) {
        char digits[kScaledTextMax];
        const size_t length = FormatScaled(digits, *scaled, DecimalCount, delimiters_);
        // A number wider than its column is not cut; the row becomes longer instead.
        if (length < size_t(c.width)) out.append(size_t(c.width) - length, ' ');
        out.append(digits, length);
        return;
      } else {
        out += NumberText(text::FormatFixed(RealValue(value), DecimalCount));  // beyond the exact range: shown whole
      }
    }
  }
  RightAlign(out, start, c.width);
}

std::string ListEngine::ColumnText(size_t column) const { return ColumnTextOf(column, columns_.at(column - 1).value); }

std::string ListEngine::ColumnTextOf(size_t column, const ListValue& value) const {
  const Column& c = columns_.at(column - 1);
  if (!Totals && c.type != 's' && !IsReal(c.type) && IntegerValue(value) == 0) return {};  // the cell pads it
  std::string out;
  AppendCell(out, c, value, nullptr);
  return out;
}

// `values` needs at least one entry for each printed column, in printed order and of the column's
// type.
void ListEngine::RowTextOf(std::string& out, const std::vector<ListValue>& values) const {
  out.clear();
  out += kVertical;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    AppendCell(out, c, values[i], nullptr);
    // Kinds from 3 up are closed on the right by a double line, here as in ComposeRow and
    // TotalText.
    out += c.kind >= 3 ? frames_.DoubleVertical : kVertical;
  }
}

bool ListEngine::RoundAndAdd(size_t index, int firstLevel, int lastLevel, Scaled& rounded) {
  Column& c = columns_[index];
  Scaled value = 0;
  switch (c.type) {
    case 's': return true;
    case 'e': {
      if (const auto units = ExactUnits(c.value)) {  // already the figure the text shows
        value = rounded = *units;
        break;
      }
      // Text round trip: the value written with the list's decimals and read back (ties away
      // from zero, as text::RoundToDecimals).
      auto* exact = std::get_if<ExactAmount*>(&c.value);
      // A reference to the list's own variable: the rounded figure is stored back there, so code
      // that reads the variable after the row sees the rounded value.
      text::Amount& v = exact ? (*exact)->value : *std::get<text::Amount*>(c.value);
      const auto scaled = ScaleAmount(v, DecimalCount, TieRule::kAwayFromZero);
      if (!scaled) return false;
      value = *scaled;
      v = ScaledToAmount(value, DecimalCount);
      // Below 2^62 the stored value writes back as the same digits; above, its own text counts.
      const Scaled exactLimit = Scaled(1) << 62;
      if (value < exactLimit && value > -exactLimit) {
        rounded = value;
      } else {
        rounded = *ScaleAmount(v, DecimalCount, TieRule::kAwayFromZero);
      }
      break;
    }
    case 'r': {
      // Six-byte reals: the decimals rounded with ties to the even neighbour, stored back as
      // the nearest six-byte real; the cell shows the stored value.
      Real48& v = *std::get<Real48*>(c.value);
      // Ties differ by type: 0.125 at two decimals becomes 0.12 here, but 0.13 in an 'e' column.
      const auto scaled = ScaleAmount(v.value, DecimalCount, TieRule::kToEven);
      if (!scaled) return false;
      value = *scaled;
      const auto bytes = text::EncodeReal48(ScaledToAmount(value, DecimalCount));
      if (!bytes) return false;
      v.value = text::DecodeReal48(bytes->data());
      const auto shown = ScaleAmount(v.value, DecimalCount, TieRule::kAwayFromZero);
      if (!shown) return false;
      // The total takes `value`, while the cell takes what the six-byte real can hold. The two may
      // differ in the last digits of a large amount.
      rounded = *shown;
      break;
    }
    default:
      value = IntegerValue(c.value);
  }
  // Numeric columns are added whatever their kind, so totals can be asked for even in columns that
  // print none. Level 0 means round only.
  return firstLevel == 0 || totals_.Add(index, value, firstLevel, lastLevel);
}

// Columns are added one by one as the row is built, so calling this twice for one row with a level
// above 0 counts the row twice.
const std::string& ListEngine::ComposeRow(int firstLevel, int lastLevel) {
  row_.clear();
  row_ += kVertical;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    Scaled rounded = 0;
    bool haveRounded = false;
    if (Totals && firstLevel > 0) {
      if (!RoundAndAdd(i, firstLevel, lastLevel, rounded)) {
        // The limit shrinks with the decimals, as they use up digits of the exact range: with 2
        // decimals it is 10^36.
        Fail("Coloana " + std::to_string(i + 1) + ": o valoare sau un total iese din domeniul exact\r" +
             "(sub 10^" + std::to_string(38 - DecimalCount) + ").\rLista se opreste aici.");
        row_.clear();
        return row_;
      }
      haveRounded = IsReal(c.type);
    }
    AppendCell(row_, c, c.value, haveRounded ? &rounded : nullptr);
    row_ += c.kind >= 3 ? frames_.DoubleVertical : kVertical;
  }
  return row_;
}

// Shares the row buffer with ComposeRow, so it replaces the text of the row made before.
const std::string& ListEngine::RowText() { return ComposeRow(0, 0); }

bool ListEngine::WriteRow() {
  if (abandoned_) return false;
  if (progress_ && !progress_->Step(1)) {
    // Answering yes only returns false. The list is not marked as failed, so the caller can still
    // write its closing lines.
    if (MessageBox("\x03" "Abandon ?", mfWarning | mfYesButton | mfNoButton) == cmYes) return false;
  }
  // A filtered row still moves the progress window, but changes no total, count or pending rule.
  if (!RowAccepted()) return true;
  RulePending = 0;
  ++Counts[0];
  // Totals are added before the line is written. If this row fills the page, the carried total
  // already includes it.
  ComposeRow(1, kTotalLevels);
  WriteLine(row_);
  if (Totals) ++RowNumber;
  return !abandoned_;
}

// Leaves Counts and RulePending alone, so rows that are only added do not by themselves make
// TotalLine produce a line unless it is forced.
void ListEngine::AddRow() {
  if (abandoned_) return;
  if (progress_) progress_->Step(1);  // a stop asked here is not taken up
  if (!RowAccepted() || !Totals) return;
  for (size_t i = 0; i < columns_.size(); ++i) {
    Scaled rounded = 0;
    if (!RoundAndAdd(i, 1, kTotalLevels, rounded)) {
      Fail("Coloana " + std::to_string(i + 1) + ": o valoare sau un total iese din domeniul exact\r" + "(sub 10^" +
           std::to_string(38 - DecimalCount) + ").\rLista se opreste aici.");
      return;
    }
  }
}

// A text column gives blanks of its full width. Whole-number columns are shown without decimals,
// whatever the list's setting.
std::string ListEngine::FormatTotal(size_t column, int level) const {
  const Column& c = columns_.at(column - 1);
  if (c.type == 's') return std::string(size_t(c.width), ' ');
  std::string out;
  AppendScaledText(out, totals_.Total(column - 1, level), IsReal(c.type) ? DecimalCount : 0, delimiters_);
  RightAlign(out, 0, c.width);
  return out;
}

text::Amount ListEngine::TotalValue(size_t column, int level) const {
  const Column& c = columns_.at(column - 1);
  return ScaledToAmount(totals_.Total(column - 1, level), IsReal(c.type) ? DecimalCount : 0);
}

std::string ListEngine::TotalText(std::string_view label, int level) const {
  if (level < 1 || level > kTotalLevels) throw std::logic_error("total levels are 1 to 4");
  std::string line(1, kVertical);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    switch (c.kind) {
      case 1:
      case 3: {
        const std::string total = FormatTotal(i + 1, level);
        line += PadLeft(total, ' ', size_t(c.width));
        break;
      }
      // The label goes into every column of kind 2, cut or padded to that column's width.
      case 2: line += PadRight(label, ' ', size_t(c.width)); break;
      default: line.append(size_t(c.width), ' ');
    }
    line += c.kind >= 3 ? frames_.DoubleVertical : kVertical;
  }
  return line;
}

// Returns the line without writing it, and must be called once per closed group because it clears
// state. After one row an unforced level 1 gives an empty text, after three rows a line. Only a
// line that is produced counts as an item for the level above.
std::string ListEngine::TotalLine(bool force, std::string_view label, int level) {
  if (level < 1 || level > kTotalLevels) throw std::logic_error("total levels are 1 to 4");
  std::string result;
  if (force || Counts[size_t(level - 1)] > 1) {
    result = TotalText(std::string(label) + " " + Title, level);
    ++Counts[size_t(level)];
    RulePending = 0;
  }
  Counts[size_t(level - 1)] = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    // Columns of other kinds are not cleared, so their totals run on across the groups.
    if (columns_[i].kind == 1 || columns_[i].kind == 3) totals_.Clear(i, level);
  }
  return result;
}

// Counts as a row for the level 1 total line and lets the next rule be drawn; the caller writes
// the returned text.
std::string ListEngine::TextRow(std::string_view text) {
  RulePending = 0;
  ++Counts[0];
  return brolaj::TextRow(text, ListWidth);
}

void ListEngine::Done() {
  if (done_) return;
  // Set before anything is written, so a second call does nothing.
  done_ = true;
  // These lines may still break the page, so the file is closed only after them.
  WriteLine(FilterText2);
  WriteLine(Signatures);
  progress_.reset();
  // A failed close is reported only when nothing was reported before; the file is closed in either
  // case.
  if (output_.IsOpen() && output_.Close() != dos::kOk && !abandoned_) {
    Fail("Eroare la scrierea fisierului listei:\r\x03" + FileName);
  }
}

}  // namespace brolaj

/*
 * Lets the user edit a set's table of firms and puts into words what writing it would move or find
 * missing. The constructor builds the rows and fills them from the caller's table; after each
 * event the controls are read back through Shown and the note on moved firms is brought up to
 * date. Accept stores the controls' data in the caller's table, then warns of what is missing
 * without holding the set back.
 */
#include "balance/set_dialog.h"

#include <memory>

#include "balance/consolidation_run.h"
#include "platform/dos/file_attributes.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "tools/path_input_line.h"
#include "tools/tape_view.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

// Desktop columns 2 to 78, rows 1 to 20.
const tv::TRect kBounds(2, 1, 78, 20);
constexpr int32_t kTitleRow = 3;
constexpr int32_t kLineLeft = 14, kLineWidth = 40;
// A label draws its text one column in: the firms' ten characters ("9 Date F10") need 11.
constexpr int32_t kTitleLabelWidth = 10, kFirmLabelWidth = 11;
constexpr int32_t kBoxLeft = 55, kBoxRight = 75;
// The two rows under the firms, above the buttons, that hold the note on moved firms.
constexpr int32_t kNoteRow = kTitleRow + kFirmTableEntries;
// With the table's 11 entries the title is on row 3, the firms on rows 4 to 13 and the note on
// rows 14 and 15.
constexpr int32_t kNoteRows = 2;

// "~0~ Date F 1" for firm 1 up to "~9~ Date F10" for firm 10.
std::string FirmLabel(int firm) {
  std::string number = std::to_string(firm);
  // Padded so that each label has the ten characters that kFirmLabelWidth counts on.
  if (number.size() < 2) number.insert(0, " ");
  return "~" + std::to_string(firm - 1) + "~ Date F" + number;
}

std::string JoinedRows(const std::vector<int>& rows) {
  std::string text;
  for (int row : rows) text += (text.empty() ? "" : ", ") + std::to_string(row);
  return text;
}

// The file name at the end of a DOS path.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What is missing for firm entry `firm` to be read; empty when nothing is.
std::string MissingFor(const FirmEntry& firm) {
  // Holds the directory's attributes first and the balance file's later, so the directory must be
  // judged before the second call.
  uint8_t attributes = 0;
  const dos::DosError directory = dos::GetAttributes(firm.Path(), attributes);
  // Just these two codes mean that the directory is absent; another error is shown with its
  // number.
  if (directory == dos::kFileNotFound || directory == dos::kPathNotFound) return "directorul nu exista";
  if (directory != dos::kOk) return "directorul nu poate fi citit (eroare DOS " + std::to_string(directory) + ")";
  if (!(attributes & dos::kDirectory)) return "nu este un director";
  const std::string balance = FirmBalanceFile(firm);
  const dos::DosError file = dos::GetAttributes(balance, attributes);
  // A directory that bears the balance file's name counts as a missing file, and so does any
  // error.
  if (file == dos::kOk && !(attributes & dos::kDirectory)) return {};
  return "nu are fisierul de balanta " + BaseName(balance);
}

}  // namespace

// `place` counts the rows in use, and a firm moves when its place is less than its row. With rows
// 1, 2, 4 and 6 filled, row 4 gets place 3 and row 6 place 4: "firmele de pe randurile 4, 6 trec
// pe randurile 3, 4".
std::string FirmMovesNote(const FirmTable& table) {
  std::vector<int> from, to;
  int place = 0;
  for (int k = 1; k <= kMaxFirms; ++k) {
    if (table[k].Empty()) continue;
    // Must count each firm in use, moved or not, or the places after it would be wrong.
    if (++place == k) continue;
    from.push_back(k);
    to.push_back(place);
  }
  if (from.empty()) return {};
  if (from.size() == 1)
    return "firma de pe randul " + std::to_string(from[0]) + " trece pe randul " + std::to_string(to[0]);
  return "firmele de pe randurile " + JoinedRows(from) + " trec pe randurile " + JoinedRows(to);
}

std::vector<std::string> MissingFirmData(const FirmTable& table) {
  std::vector<std::string> lines;
  // Starts at 1 because entry 0 is the set's title, which has no directory to check.
  for (int k = 1; k <= kMaxFirms; ++k) {
    if (table[k].Empty()) continue;
    if (const std::string missing = MissingFor(table[k]); !missing.empty())
      lines.push_back("randul " + std::to_string(k) + " (" + table[k].Path() + "): " + missing);
  }
  return lines;
}

SetDialog::SetDialog(const std::string& setName, FirmTable& table)
    : RecordDialog(kBounds, setName + ": Date despre BROLAJ"), table_(table) {
  for (int k = 0; k < kFirmTableEntries; ++k) {
    const int32_t row = kTitleRow + k;
    auto* line = Insert(std::make_unique<PathInputLine>(
        tv::TRect(kLineLeft, row, kLineLeft + kLineWidth, row + 1), int32_t(kFirmPathMax)));
    if (k == 0) line->options &= uint16_t(~ofPathLine);  // the set's title is no path
    const int32_t labelLeft = kLineLeft - (k == 0 ? kTitleLabelWidth : kFirmLabelWidth);
    // Inserted after its line, whose pointer it needs.
    Insert(std::make_unique<tv::TLabel>(tv::TRect(labelLeft, row, kLineLeft, row + 1),
                                        k == 0 ? std::string("~N~ume") : FirmLabel(k), line));
    Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(kBoxLeft, row, kBoxRight, row + 1),
                                             std::vector<std::string>{k == 0 ? "?" : "Intrusi?"}));
  }
  // Worded from `table_` and not from Shown, because the controls are still empty here.
  movesNote_ = Insert(std::make_unique<tv::TStaticText>(
      tv::TRect(kLineLeft - kFirmLabelWidth, kNoteRow, kBoxRight, kNoteRow + kNoteRows), FirmMovesNote(table_)));
  InsertOkCancel();
  // Comes once all the rows exist, since the record is spread over their controls.
  SetData(table_.Bytes());
  SelectNext(false);
}

FirmTable SetDialog::Shown() {
  std::array<uint8_t, kFirmTableSize> bytes{};
  GetData(bytes);
  FirmTable shown;
  shown.SetBytes(bytes);
  return shown;
}

void SetDialog::UpdateMovesNote() {
  const std::string note = FirmMovesNote(Shown());
  // Compared first, so that an event that changes no row leaves the view alone.
  if (note != movesNote_->GetText()) movesNote_->SetText(note);
}

void SetDialog::HandleEvent(tv::TEvent& event) {
  // Goes first, so that a typed character is already in its line when the note is worded.
  RecordDialog::HandleEvent(event);
  UpdateMovesNote();
}

void SetDialog::Accept() {
  // Stored before the check, so the warning, which has only an OK button, cannot undo it.
  table_ = Shown();
  const std::vector<std::string> missing = MissingFirmData(table_);
  if (missing.empty()) return;
  std::string text = "Setul se scrie, dar:";
  for (const std::string& line : missing) text += "\r" + line;
  MessageBox(text, mfWarning | mfOKButton);
}

}  // namespace brolaj

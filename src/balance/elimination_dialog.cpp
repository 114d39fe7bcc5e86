/*
 * Edits a set's elimination settings, the partner number of each firm and the pairs of accounts,
 * in one dialog. EntriesOf turns the settings into the texts of the fields, the dialog edits those
 * texts, and SettingsOf turns them back by composing the settings file's lines and running the
 * file's own decoder, so typed and stored settings obey the same rules. The entries live in
 * DescribeEliminations and pass by reference through every round of the dialog, so a refused entry
 * is shown again as typed.
 */
#include "balance/elimination_dialog.h"

#include <memory>

#include "balance/choose_set_file.h"
#include "balance/consolidation_set.h"
#include "data/text_routines.h"
#include "platform/tv/desktop.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "ui/message_box.h"

namespace brolaj {

namespace {

// Desktop columns 1 to 79, rows 1 to 20: the firms on the left, the pairs on the right.
const tv::TRect kBounds(1, 1, 79, 20);
constexpr int32_t kFirstRow = 3;
constexpr int32_t kFirmLabelLeft = 2, kPartnerLeft = 36, kPartnerWidth = 8;
constexpr int32_t kPairLabelLeft = 48, kHolderLeft = 53, kAccountWidth = 7, kCounterpartLeft = 62;
// The label area runs from column 2 to 36, 34 cells wide, so a label cut at 33 stays clear of the
// partner field.
constexpr size_t kFirmLabelMax = 33;

}  // namespace

// `partners` gets one entry per firm, in the order of `firms`, with an empty text for a firm
// without a number; SettingsOf relies on the matching index.
EliminationEntries EntriesOf(const EliminationSettings& settings, const std::vector<std::string>& firms) {
  EliminationEntries entries;
  for (const std::string& firm : firms) {
    const auto number = settings.PartnerOf(firm);
    entries.partners.push_back(number ? std::to_string(*number) : "");
  }
  // Pairs beyond the dialog's places would be dropped here, and lost on saving;
  // DescribeEliminations turns such files away beforehand.
  for (size_t i = 0; i < settings.pairs.size() && i < entries.pairs.size(); ++i) {
    entries.pairs[i] = {std::to_string(settings.pairs[i].holder), std::to_string(settings.pairs[i].counterpart)};
  }
  return entries;
}

EliminationSettingsRead SettingsOf(const EliminationEntries& entries, const std::vector<std::string>& firms) {
  // The entries as the file's lines, each with what the user calls it, read as the file is.
  std::string text;
  std::vector<std::string> names;
  for (size_t k = 0; k < entries.partners.size() && k < firms.size(); ++k) {
    const std::string number = Trim(entries.partners[k]);
    if (number.empty()) continue;
    text += "partner " + number + " " + firms[k] + "\n";
    names.push_back("Firma " + firms[k]);
  }
  for (size_t i = 0; i < entries.pairs.size(); ++i) {
    const std::string holder = Trim(entries.pairs[i][0]), counterpart = Trim(entries.pairs[i][1]);
    if (holder.empty() && counterpart.empty()) continue;
    // A half-filled pair is refused here, where the row is still known. A wholly blank one is
    // skipped, and later pairs keep their row number in messages.
    if (holder.empty() || counterpart.empty()) {
      EliminationSettingsRead refused;
      refused.status = EliminationSettingsRead::Status::kRefused;
      refused.message = "Perechea " + std::to_string(i + 1) + ": lipseste un cont";
      return refused;
    }
    text += "pair " + holder + " " + counterpart + "\n";
    names.push_back("Perechea " + std::to_string(i + 1));
  }
  EliminationSettingsRead read = DecodeEliminationSettings(text, firms);
  // The decoder's text before the first colon is replaced by the name of the entry, giving for
  // example "Perechea 3" and then the reason. This counts on a colon in each message that has a
  // line number; a message without a matching line stays as it is.
  if (!read.Ok() && read.line >= 1 && size_t(read.line) <= names.size()) {
    read.message = names[size_t(read.line - 1)] + read.message.substr(read.message.find(':'));
  }
  return read;
}

// `entries` is kept by reference and written by Accept, so it must outlive the dialog.
EliminationDialog::EliminationDialog(const std::string& setName, const std::vector<std::string>& firms,
                                     EliminationEntries& entries)
    : RecordDialog(kBounds, setName + ": Eliminari in grup"), entries_(entries) {
  Insert(std::make_unique<tv::TStaticText>(tv::TRect(kFirmLabelLeft + 1, 2, kPartnerLeft + kPartnerWidth, 3),
                                           "Firma                  Nr.partener"));
  Insert(std::make_unique<tv::TStaticText>(tv::TRect(kPairLabelLeft, 2, kBounds.b.x - kBounds.a.x - 2, 3),
                                           "Pereche Detinator Partener"));
  for (size_t k = 0; k < firms.size(); ++k) {
    const int32_t row = kFirstRow + int32_t(k);
    auto* line = Insert(std::make_unique<tv::TInputLine>(
        tv::TRect(kPartnerLeft, row, kPartnerLeft + kPartnerWidth, row + 1), 5));
    // The shortcut is the last digit of the index counted from 0: the first firm gets 0, the tenth
    // 9, and the eleventh 0 again.
    std::string label = "~" + std::to_string(k % 10) + "~ " + firms[k];
    if (label.size() > kFirmLabelMax) label.resize(kFirmLabelMax);
    Insert(std::make_unique<tv::TLabel>(tv::TRect(kFirmLabelLeft, row, kPartnerLeft, row + 1), label, line));
    line->SetText(k < entries.partners.size() ? entries.partners[k] : "");
    partnerLines_.push_back(line);
  }
  for (int i = 0; i < kDialogPairs; ++i) {
    const int32_t row = kFirstRow + i;
    for (int side = 0; side < 2; ++side) {
      const int32_t left = side == 0 ? kHolderLeft : kCounterpartLeft;
      auto* line = Insert(std::make_unique<tv::TInputLine>(tv::TRect(left, row, left + kAccountWidth, row + 1), 4));
      line->SetText(entries.pairs[size_t(i)][size_t(side)]);
      pairLines_[size_t(i)][size_t(side)] = line;
    }
    // Numbers below 10 get a leading blank so that they line up with 10. The label is tied to the
    // pair's first field, the holder.
    Insert(std::make_unique<tv::TLabel>(tv::TRect(kPairLabelLeft, row, kHolderLeft, row + 1),
                                        (i < 9 ? " " : "") + std::to_string(i + 1), pairLines_[size_t(i)][0]));
  }
  InsertOkCancel();
  SelectNext(false);
}

void EliminationDialog::Accept() {
  // Cleared first, since the loop appends; otherwise the new texts would follow the old ones and
  // SettingsOf would read the old ones. The texts are stored as typed, and SettingsOf trims them.
  entries_.partners.clear();
  for (const tv::TInputLine* line : partnerLines_) entries_.partners.push_back(line->Text());
  for (size_t i = 0; i < pairLines_.size(); ++i) {
    for (size_t side = 0; side < 2; ++side) entries_.pairs[i][side] = pairLines_[i][side]->Text();
  }
}

void DescribeEliminations() {
  if (!ChooseSetFile() || !AcceptSetExtension(kDescribeExtensionRefusal)) return;
  // The firms are read into a local table, so CurrentFirmTable is not touched by this command.
  FirmTable table;
  const SetFileRead set = ReadSetFile(CurrentSet.fileName, SetReadForm::kBalance, table);
  if (!set.Ok()) {
    MessageBox("Fisierul de brolare " + CurrentSet.fileName + "\r" +
                   (set.status == SetFileStatus::kMissing ? std::string("nu exista") : set.Problem()) + ".",
               mfError | mfOKButton);
    return;
  }
  std::vector<std::string> firms;
  // The firm table counts from 1, while the vector and the dialog's rows count from 0.
  for (int k = 1; k <= table.FirmCount(); ++k) firms.push_back(table[k].Path());
  const std::string fileName = EliminationSettingsFile(CurrentSet);
  const EliminationSettingsRead read = ReadEliminationSettings(fileName, firms);
  // A missing file just means empty entries. Any other failure stops here, so a file that could
  // not be understood is not overwritten.
  if (!read.Ok() && read.status != EliminationSettingsRead::Status::kMissing) {
    MessageBox(read.message + "\rFisierul nu a fost modificat.", mfError | mfOKButton);
    return;
  }
  if (read.settings.pairs.size() > size_t(kDialogPairs)) {
    MessageBox("Fisierul " + fileName + " are mai mult de " + std::to_string(kDialogPairs) +
                   " perechi de conturi:\rse modifica doar de mana.",
               mfError | mfOKButton);
    return;
  }
  EliminationEntries entries = EntriesOf(read.settings, firms);
  // Each round builds a new dialog from the same entries. Only refused entries repeat the loop;
  // cancelling leaves without writing, and a write error is reported and ends the command as well.
  while (true) {
    auto dialog = tv::TProgram::application->ValidView(
        std::make_unique<EliminationDialog>(CurrentSet.name, firms, entries));
    if (!dialog || tv::TProgram::deskTop->ExecView(dialog.get()) != cmOK) return;
    const EliminationSettingsRead accepted = SettingsOf(entries, firms);
    if (!accepted.Ok()) {
      MessageBox(accepted.message, mfError | mfOKButton);
      continue;
    }
    if (const dos::DosError e = WriteEliminationSettings(fileName, accepted.settings); e != dos::kOk) {
      MessageBox("Nu pot scrie fisierul de eliminari " + fileName + " (eroare DOS " + std::to_string(e) + ").",
                 mfError | mfOKButton);
    }
    return;
  }
}

}  // namespace brolaj

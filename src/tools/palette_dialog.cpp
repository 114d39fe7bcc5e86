/*
 * Edits a working copy of the application palette in a dialog and hands it back when the dialog is
 * closed without Cancel. EditPalette fills the copy through SetData; choosing an area then sets
 * index_ through a broadcast, and the selectors' broadcasts change one half of that entry's
 * attribute byte. The colour registers, the palette file's name and its reserved byte are globals
 * instead, changed at once and not put back by Cancel. Loading a file also sets the application
 * palette at once.
 */
#include "tools/palette_dialog.h"

#include <algorithm>

#include "platform/dos/dos_error.h"
#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "tools/file_chooser.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;

bool Monochrome() {
  return tv::TProgram::application && tv::TProgram::application->paletteKind == tv::AppPaletteKind::apMonochrome;
}

// The extension of a DOS or Linux name, upper-cased, with its point; empty when none.
std::string UpperExtension(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  const size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a directory: "PAL.V1\FILE" has its dot at 3 and its
  // separator at 6, so it has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = name.substr(dot);
  // toupper accepts only unsigned char values and EOF, so the byte is converted first; a CP437
  // letter above 127 could be negative as a char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return ext;
}

std::array<uint8_t, kPaletteEntries> ApplicationPalette() {
  std::array<uint8_t, kPaletteEntries> pal{};
  if (tv::TProgram::application) {
    const auto entries = tv::TProgram::application->GetPalette()->Entries();
    // The shorter of the two sizes bounds the copy; entries that the application's palette lacks
    // stay 0.
    std::copy_n(entries.begin(), std::min(entries.size(), pal.size()), pal.begin());
  }
  return pal;
}

void SetApplicationPalette(const std::array<uint8_t, kPaletteEntries>& pal) {
  if (tv::TProgram::application) tv::TProgram::application->SetAppPalette(tv::TPalette(pal));
}

}  // namespace

// The numbers count palette entries from 1, so entry 33 is pal_[32]. Entries not listed, such as
// 14 or 62, cannot be chosen in the dialog and keep the value they came with. The first group must
// exist and hold an item, as SetData reads its first one unchecked.
std::vector<tv::TColorGroup> SuiteColorGroups() {
  return {
      {"Fundal", {{"Culoare", 1}}},
      {"Meniu",
       {{"Text activ", 2}, {"Text inactiv", 3}, {"Litera comanda", 4}, {"Text activ selectat", 5},
        {"Text inact selectat", 6}, {"Litera comanda sel", 7}}},
      {"Dialog",
       {{"Chenar", 33},           {"Semne chenar", 34},      {"Bara baleiere", 35},       {"Semne baleiere", 36},
        {"Text informatii", 37},  {"Eticheta normala", 38},  {"Eticheta selectata", 39},  {"Litera comanda", 40},
        {"Buton normal", 41},     {"Buton implicit", 42},    {"Buton selectat", 43},      {"Buton inactiv", 44},
        {"Litera comanda", 45},   {"Umbra buton", 46},       {"R\x8Cnd selectie norm.", 47},
        {"R\x8Cnd selectat", 48}, {"Litera selectie", 49},   {"Linie date", 50},          {"Linie date sel", 51},
        {"Sageti linie date", 52}, {"Sageata istoric", 53},  {"Chenar istoric", 54},      {"Baleiere istoric", 55},
        {"Semne baleiere ist.", 56}, {"Linie in lista", 57}, {"Linie activa lista", 58},  {"Linie select lista", 59},
        {"Bara separare lista", 60}, {"Zona de informatii", 61}}},
      {"Display",
       {{"Chenar pasiv", 8}, {"Chenar activ", 9}, {"Semnele chenarului", 10}, {"Bara baleiere", 11},
        {"Bara baleiere rez.", 12}, {"Text", 13}}},
      {"Help",
       {{"Chenar pasiv", 64}, {"Chenar activ", 65}, {"Semnele chenarului", 66}, {"Bara baleiere", 67},
        {"Bara baleiere rez.", 68}, {"Text", 69}, {"Text cheie", 70}, {"Text selectat", 71}}},
      {"Bara inform.", {{"Chenar ", 17}, {"Fond", 21}, {"Bara de control", 22}}},
  };
}

PaletteDialog::PaletteDialog(pc::VideoPalette* video)
    : tv::TDialog(tv::TRect(0, 0, 61, 20), "Colors"), video_(video), groups_(SuiteColorGroups()) {
  using tv::TRect;
  options |= tv::ofCentered;
  helpCtx = kPaletteHelp;
  // The dialog owns its views once they are inserted; name_, groupList_ and background_ only point
  // at them. The text line comes first because ShowName writes to it.
  name_ = Insert(std::make_unique<tv::TStaticText>(TRect(2, 1, 59, 2), ""));
  ShowName();

  auto* groupBar = Insert(std::make_unique<tv::TScrollBar>(TRect(18, 3, 19, 14)));
  groupList_ = Insert(std::make_unique<tv::TColorGroupList>(TRect(3, 3, 18, 14), groupBar, groups_));
  Insert(std::make_unique<tv::TLabel>(TRect(2, 2, 8, 3), "~G~rup", groupList_));
  auto* itemBar = Insert(std::make_unique<tv::TScrollBar>(TRect(41, 3, 42, 14)));
  auto* items = Insert(std::make_unique<tv::TColorItemList>(TRect(21, 3, 41, 14), itemBar, groupList_->Groups()[0]));
  Insert(std::make_unique<tv::TLabel>(TRect(20, 2, 25, 3), "~Z~ona", items));

  auto* foreground =
      Insert(std::make_unique<tv::TColorSelector>(TRect(45, 3, 57, 7), tv::TColorSelector::Kind::csForeground));
  auto* foregroundLabel = Insert(std::make_unique<tv::TLabel>(TRect(45, 2, 57, 3), "~C~erneala", foreground));
  background_ =
      Insert(std::make_unique<tv::TColorSelector>(TRect(45, 9, 57, 13), tv::TColorSelector::Kind::csBackground));
  auto* backgroundLabel = Insert(std::make_unique<tv::TLabel>(TRect(45, 8, 57, 9), "~H~\x8Crtie", background_));
  Insert(std::make_unique<tv::TColorDisplay>(TRect(44, 14, 58, 16), "Text "));
  auto* mono = Insert(std::make_unique<tv::TMonoSelector>(TRect(44, 3, 59, 8)));
  auto* monoLabel = Insert(std::make_unique<tv::TLabel>(TRect(43, 2, 49, 3), "~C~olor", mono));
  // Both sets of selectors are made and only one is shown, since they share the same corner of the
  // dialog. background_ has to exist on a monochrome screen too: StepRegister asks it for its
  // colour.
  if (Monochrome()) {
    for (tv::TView* v : {static_cast<tv::TView*>(foreground), static_cast<tv::TView*>(foregroundLabel),
                         static_cast<tv::TView*>(background_), static_cast<tv::TView*>(backgroundLabel)})
      v->Hide();
  } else {
    mono->Hide();
    monoLabel->Hide();
  }

  Insert(std::make_unique<tv::TButton>(TRect(2, 15, 10, 17), "~D~ec", cmDecRegister, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(2, 17, 10, 19), "~I~nc", cmIncRegister, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(12, 15, 34, 17), "~A~lege pal", cmLoadPalette, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(12, 17, 34, 19), "~S~alveaza ca", cmSavePalette, tv::bfNormal));
  Insert(std::make_unique<tv::TButton>(TRect(36, 17, 46, 19), "O~K~", cmOK, tv::bfDefault));
  Insert(std::make_unique<tv::TButton>(TRect(48, 17, 58, 19), "Cancel", cmCancel, tv::bfNormal));
  SelectNext(false);
}

void PaletteDialog::GetData(std::span<uint8_t> rec) {
  std::copy_n(pal_.begin(), std::min(rec.size(), pal_.size()), rec.begin());
}

void PaletteDialog::SetData(std::span<const uint8_t> rec) {
  // Copied before ShowIndex, which sends the entry's attribute from pal_ to the selectors.
  std::copy_n(rec.begin(), std::min(rec.size(), pal_.size()), pal_.begin());
  ShowIndex(groups_[0].items[0].index);
  groupList_->FocusItem(0);
  groupList_->Select();
}

void PaletteDialog::ShowName() { name_->SetText("Paleta curenta: " + PaletteName); }

void PaletteDialog::ShowIndex(uint8_t index) {
  // HandleEvent indexes pal_ with index_ unchecked; this test keeps it between 1 and
  // kPaletteEntries, since index_ starts at 1 and is set nowhere else.
  if (index < 1 || index > kPaletteEntries) return;
  index_ = index;
  tv::Message(this, tv::evBroadcast, tv::cmColorSet, nullptr, pal_[index - 1]);
}

void PaletteDialog::HandleEvent(tv::TEvent& event) {
  // The inherited handler goes first, so the controls see the event before the dialog; one they
  // have used up is no longer a command or broadcast here.
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evBroadcast) {
    const uint8_t value = uint8_t(event.message.infoInt);
    uint8_t& attribute = pal_[size_t(index_ - 1)];
    switch (event.message.command) {
      case tv::cmNewColorIndex: ShowIndex(value); break;
      // Each selector owns one half of the byte: with attribute 0x1F, foreground 0x0E gives 0x1E,
      // and then background 4 gives 0x4E.
      case tv::cmColorForegroundChanged: attribute = uint8_t((attribute & 0xF0) | (value & 0x0F)); break;
      case tv::cmColorBackgroundChanged: attribute = uint8_t((attribute & 0x0F) | (value << 4)); break;
      default: break;
    }
    return;
  }
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmDecRegister: StepRegister(-1); break;
    case cmIncRegister: StepRegister(+1); break;
    case cmLoadPalette: LoadPalette(); break;
    case cmSavePalette: SavePalette(); break;
    // Unknown commands leave here before ClearEvent, so they stay available to others.
    default: return;
  }
  ClearEvent(event);
}

void PaletteDialog::StepRegister(int delta) {
  const uint8_t c = background_->Color();
  uint8_t& v = PaletteRegisters[c];
  // The register stops at 0 and 255; stepping on would wrap it round, from 255 to 0.
  if ((delta < 0 && v == 0) || (delta > 0 && v == 255)) return;
  v = uint8_t(v + delta);
  // With no video the new value is only kept in PaletteRegisters, from where SavePalette writes
  // it.
  if (video_) video_->SetPaletteRegister(c, v);
}

void PaletteDialog::LoadPalette() {
  const auto chosen = ChooseFile("*.Sav", "Alegere paleta culori", "~N~ume paleta");
  if (!chosen) return;
  if (UpperExtension(*chosen) != ".SAV") {
    MessageBox("Acest fisier nu este paleta de culori...", kErrorBox);
    return;
  }
  // Read into a local first, so that a file that fails leaves the palette, the registers and the
  // name as they were.
  PaletteFile contents;
  switch (ReadPaletteFile(*chosen, contents)) {
    case PaletteFileStatus::kOk: break;
    case PaletteFileStatus::kCannotOpen: MessageBox("Nu exista acest fisier de paleta...", kErrorBox); return;
    case PaletteFileStatus::kWrongSize:
    case PaletteFileStatus::kReadFailed: MessageBox("Format fisier de paleta invalid...", kErrorBox); return;
  }
  PaletteName = *chosen;
  ShowName();
  pal_ = contents.palette;
  PaletteReserved = contents.reserved;
  PaletteRegisters = contents.registers;
  for (size_t i = 0; video_ && i < PaletteRegisters.size(); ++i) video_->SetPaletteRegister(int(i), PaletteRegisters[i]);
  SetApplicationPalette(pal_);
  // index_ is unchanged but its attribute may be new, so the selectors are told again.
  ShowIndex(index_);
}

void PaletteDialog::SavePalette() {
  const auto chosen = ChooseFile(PaletteName, "Salvare paleta culori", "~N~ume paleta");
  if (!chosen) return;
  if (UpperExtension(*chosen) != ".SAV") {
    MessageBox("Extensie obligatorie: \".SAV\"...", kErrorBox);
    return;
  }
  // A palette file written over keeps its unused byte; a new one has 0 there.
  PaletteFile contents;
  if (ReadPaletteFile(*chosen, contents) != PaletteFileStatus::kOk) contents.reserved = 0;
  contents.palette = ApplicationPalette();
  contents.registers = PaletteRegisters;
  // The file is replaced whole, so a failed write leaves no half file: it was not created.
  if (WritePaletteFile(*chosen, contents) != dos::kOk) {
    MessageBox("Nu pot crea fisier de paleta...", kErrorBox);
    return;
  }
  // The name and the reserved byte change only after a successful write, so the dialog keeps
  // showing the last file that was really used.
  PaletteName = *chosen;
  PaletteReserved = contents.reserved;
  ShowName();
}

void EditPalette(pc::VideoPalette* video) {
  if (!tv::TProgram::deskTop) return;
  // A monochrome screen has no colour registers to program.
  auto dialog = std::make_unique<PaletteDialog>(Monochrome() ? nullptr : video);
  const auto pal = ApplicationPalette();
  dialog->SetData(pal);
  // pal_ goes away with the dialog, so on Cancel the edits made in it are dropped.
  if (tv::TProgram::deskTop->ExecView(dialog.get()) != cmCancel) SetApplicationPalette(dialog->Pal());
}

}  // namespace brolaj

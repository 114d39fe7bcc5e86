// The colour palette editor: the suite's colour groups and screen areas with a foreground
// and a background selector (or the monochrome one), the name of the palette file in use,
// the buttons that step the colour register of the marked background colour at once, and
// the loading and saving of ".SAV" palette files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/video_palette.h"
#include "platform/tv/color_select.h"
#include "platform/tv/dialog.h"
#include "tools/palette_file.h"

namespace tv {
class TStaticText;
}

namespace brolaj {

constexpr uint16_t cmSavePalette = 76;
constexpr uint16_t cmDecRegister = 77;
constexpr uint16_t cmIncRegister = 78;
constexpr uint16_t cmLoadPalette = 79;
constexpr uint16_t kPaletteHelp = 1067;

// The suite's colour groups, each item with the application-palette entry it edits.
std::vector<tv::TColorGroup> SuiteColorGroups();

class PaletteDialog : public tv::TDialog {
 public:
  // `video` (not owned, may be null) programs the colour registers.
  explicit PaletteDialog(pc::VideoPalette* video);

  // The dialog's data is the palette being edited: 71 attribute bytes.
  size_t DataSize() override { return kPaletteEntries; }
  void GetData(std::span<uint8_t> rec) override;
  // Takes the palette, shows the first area of the first group, focuses the group list.
  void SetData(std::span<const uint8_t> rec) override;
  void HandleEvent(tv::TEvent& event) override;

  const std::array<uint8_t, kPaletteEntries>& Pal() const { return pal_; }

 private:
  void StepRegister(int delta);
  void LoadPalette();
  void SavePalette();
  void ShowName();
  void ShowIndex(uint8_t index);

  pc::VideoPalette* video_;
  std::array<uint8_t, kPaletteEntries> pal_{};
  std::vector<tv::TColorGroup> groups_;
  uint8_t index_ = 1;  // the palette entry being edited
  tv::TStaticText* name_ = nullptr;
  tv::TColorGroupList* groupList_ = nullptr;
  tv::TColorSelector* background_ = nullptr;
};

// Command 151: the editor on the application palette; unless cancelled, its palette becomes
// the application's and the whole screen is drawn again.
void EditPalette(pc::VideoPalette* video);

}  // namespace brolaj

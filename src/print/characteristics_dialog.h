// ListCharacteristicsDialog: the characteristics of a configurable list ("~C~onfigurare" of
// the list "Bala"), edited from its file "CONFIG.LST\Con" + key + ".dat": condensed print,
// lines per inch, orientation, decimals, left margin, title and signatures. Four buttons reach
// the column operations while it stays open; "O~K~" rewrites the file whole (record 0, then a
// record per 50 characters of signatures, nothing after them).
//
// Dialog data record, 315 bytes: Condensed (2), LinesPerInch (2), Orientation (2),
// DecimalCount (1), Offset (1), SettingsTitle (51), Signatures (256).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tv/dialog.h"
#include "print/list_characteristics.h"

namespace brolaj {

// The buttons to the column operations.
constexpr uint16_t cmEditColumns = 200;
constexpr uint16_t cmClearFilters = 201;
constexpr uint16_t cmLoadColumnFormat = 202;
constexpr uint16_t cmSaveColumnFormat = 203;

constexpr uint16_t hcListCharacteristics = 1191;
constexpr size_t kCharacteristicsDataSize = 2 + 2 + 2 + 1 + 1 + (1 + kSettingsTitleMax) + (1 + kSignaturesMax);
static_assert(kCharacteristicsDataSize == 315);
// The list engine's exact totals stop at 18 decimals.
constexpr uint8_t kMaxDecimalCount = 18;

class ListCharacteristicsDialog : public tv::TDialog {
 public:
  // Shows `loaded`; "O~K~" writes the dialog's values to `fileName`.
  ListCharacteristicsDialog(std::string listKey, std::string fileName, const ListCharacteristics& loaded);

  // Esc and the close command cancel; any other command waits until every control is
  // valid. The column buttons run their operation with the key; "O~K~" closes once the file
  // is written (a failed write is said, the dialog stays and Cancel leaves it).
  void HandleEvent(tv::TEvent& event) override;

  // The dialog's values as the characteristics they stand for.
  ListCharacteristics Characteristics();

 private:
  // Runs the column operation of a button's command; false for other commands.
  bool RunColumnOperation(uint16_t command);

  std::string listKey_;
  std::string fileName_;
};

// The command: the dialog of `listKey`'s characteristics under SuiteRoot, run modally on the
// desktop. A file that cannot be opened, read or decoded is said and nothing else happens; a
// file shorter than one record is said and the dialog starts from zeros.
void EditListCharacteristics(const std::string& listKey);

}  // namespace brolaj

/*
 * Walks a table of questions, putting each accepted answer straight into the global FirmIdentity,
 * and repeats the whole round until the summary is confirmed. Only then is the file written, by
 * SaveFirmIdentity, so an unconfirmed round changes the data in memory but not on disk.
 */
#include "tools/firm_data_editor.h"

#include <string>

#include "platform/tv/program.h"
#include "tools/firm_data.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

constexpr uint16_t kFirmDataHelp = 1187;

struct FieldQuestion {
  std::string FirmIdentityFields::*field;
  const char* label;
  uint8_t limit;  // of the input box
  size_t max;     // of the field
};

// In the order they are asked.
const FieldQuestion kQuestions[] = {
    {&FirmIdentityFields::FirmName, "Numele firmei", 25, kFirmNameMax},
    {&FirmIdentityFields::Town, "Oras", 20, kTownMax},
    {&FirmIdentityFields::TownAbbrev, "Prescurtare Oras", 5, kTownAbbrevMax},
    {&FirmIdentityFields::County, "Judet", 20, kCountyMax},
    {&FirmIdentityFields::Address, "Adresa", 50, kAddressMax},
    {&FirmIdentityFields::TradeRegNo, "Nr.Registrul Comertului", 20, kTradeRegNoMax},
    {&FirmIdentityFields::FiscalCode, "Cod fiscal", 20, kFiscalCodeMax},
};

// The \x03 before CORECT stays in a literal of its own, because a hex escape would take the C
// after it as one more digit.
std::string Confirmation(const FirmIdentityFields& firm) {
  return "FIRMA  :" + firm.FirmName + "\rAdresa :" + firm.Address + "\rOras   :" + firm.Town + "(" +
         firm.TownAbbrev + ")\rJudet  :" + firm.County + "\rReg.Com:" + firm.TradeRegNo + "\rNr.fisc:" +
         firm.FiscalCode + "\r\x03" + std::string(21, '\xC4') + "\r\x03" + "CORECT ?";
}

}  // namespace

void EditFirmData() {
  if (!tv::TProgram::deskTop) return;
  for (;;) {
    for (const FieldQuestion& q : kQuestions) {
      // The box works on a copy, so that only an answer of OK reaches the field.
      std::string value = FirmIdentity.*q.field;
      if (InputBox("INSTALARE", q.label, value, q.limit, kFirmDataHelp) == cmOK)
        FirmIdentity.*q.field = value.substr(0, q.max);
    }
    const uint16_t answer = MessageBox(Confirmation(FirmIdentity), mfWarning | mfYesButton | mfNoButton);
    if (answer == cmYes && !FirmIdentity.FirmName.empty()) break;
  }
  // The fields were changed in place, so a failed write loses nothing typed during this run.
  if (const dos::DosError e = SaveFirmIdentity(); e != dos::kOk) {
    MessageBox(std::string("Nu pot scrie ") + kFirmFile + " (eroare DOS " + std::to_string(e) +
                   ").\rDatele firmei raman cele introduse pana la iesire.",
               mfError | mfOKButton);
  }
}

}  // namespace brolaj

// The firm's period files in the data directory and the start-up questions that settle the
// working period. Layouts (integers little-endian):
//   "Luna&an.Dat"    CurrentMonth (1), CurrentYear (2)
//   "FIRST.Dat"      FirstMonth (1), FirstYear (2)
//   "Blocaj.Dat"     LockedMonth (1)
//   "Modificat.dat"  DataModified (1): 0 not modified, anything else modified
// A file shorter than its layout sets only the fields it holds whole; the others keep the
// values they had. The module writes the first three and only reads "Modificat.dat".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brolaj {

extern uint8_t FirstMonth;
extern uint16_t FirstYear;
extern uint8_t LockedMonth;

// The years a period may have: from 1993 to the year after today's.
constexpr uint16_t kFirstPeriodYear = 1993;
uint16_t LatestPeriodYear();

// The year typed in the year question: the text without its spaces, a whole decimal number
// from 1993 to LatestPeriodYear(); none otherwise.
std::optional<uint16_t> YearAnswer(const std::string& text);

// Reads "Luna&an.Dat". When it is missing, its month is 0 or its year is out of range, asks
// the year and the month and writes the period; a missing file is also the sign that the
// firm's data may be archived, which a "DF0.arj" beside it confirms with a notice.
void LoadCurrentPeriod();

// "An curent": asks until a year is given and keeps it in CurrentYear. False when no
// question can be shown (no desktop).
bool AskYear();

// "Alegere luna": CurrentMonth becomes the month confirmed, and stays when none is. False
// when the dialog cannot be shown.
bool ChooseMonth();

// Writes CurrentMonth and CurrentYear to "Luna&an.Dat" and LockedMonth to "Blocaj.Dat";
// two beeps for each file that cannot be written.
void WritePeriod();

// Read "FIRST.Dat" and "Blocaj.Dat"; a missing file is created from the current period
// (FIRST.Dat) or from the first month (Blocaj.Dat).
void LoadFirstPeriod();
void LoadLockedMonth();

// Reads "Modificat.dat"; a missing one counts as modified.
void LoadDataModified();

}  // namespace brolaj

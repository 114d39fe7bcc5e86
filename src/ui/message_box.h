// Message-box flags and the call that every Part uses to tell or ask the user something.
// The low two bits choose the title, bits 8 to 12 add one button each.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

constexpr uint16_t mfWarning = 0x0000;
constexpr uint16_t mfError = 0x0001;
constexpr uint16_t mfInformation = 0x0002;
constexpr uint16_t mfConfirmation = 0x0003;
constexpr uint16_t mfYesButton = 0x0100;
constexpr uint16_t mfNoButton = 0x0200;
constexpr uint16_t mfOKButton = 0x0400;
constexpr uint16_t mfCancelButton = 0x0800;
constexpr uint16_t mfYesLastButton = 0x1000;

constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;

// The title of a box with these flags: "Atentie", "Eroare", "Informatie" or "Confirma".
const char* MessageTitle(uint16_t flags);

// Shows `text` (CP437) through the current user interface; returns the command chosen,
// cmCancel for Esc or the close icon.
uint16_t MessageBox(const std::string& text, uint16_t flags);

}  // namespace brolaj

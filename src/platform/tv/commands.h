// The standard command numbers of the toolkit, the broadcasts its views send each other and
// the help contexts it defines itself. The module's own commands start above these.
#pragma once

#include <cstdint>

namespace tv {

constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;
constexpr uint16_t cmTile = 25;
constexpr uint16_t cmCascade = 26;

// Broadcasts between views.
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmCommandSetChanged = 52;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmListItemSelected = 56;
constexpr uint16_t cmRecordHistory = 60;
// Broadcast by a TSortedListBox whenever it focuses an entry; infoPtr is the entry (ItemInfo).
constexpr uint16_t cmFileFocused = 806;
// Sent to a button's owner so that the default button takes the press.
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

// Help contexts.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

}  // namespace tv

// The application palette: the 71 attribute bytes at the end of every view's palette chain,
// in a colour, a black-and-white and a monochrome form. Entries (1-based): 1 desktop;
// 2-7 menus and status line (normal, disabled, shortcut, selected normal, selected
// disabled, selected shortcut); 8-15, 16-23 and 24-31 the blue, cyan and grey windows
// (passive frame, active frame, frame icons, scroll bar page, scroll bar controls, scroller
// normal text, scroller selected text, reserved); 32-63 dialogs, see below; 64-71 help.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tv/palette.h"

namespace tv {

enum class AppPaletteKind { apColor, apBlackWhite, apMonochrome };

constexpr size_t kAppPaletteSize = 71;

// First application entry of each window palette, and of the dialog palette.
constexpr uint8_t kBlueWindowEntries = 8;
constexpr uint8_t kCyanWindowEntries = 16;
constexpr uint8_t kGrayWindowEntries = 24;
constexpr uint8_t kDialogEntries = 32;

// A dialog's palette has 32 entries, mapped to application entries 32-63 in this order:
//  1 frame passive       9 label shortcut      17 cluster selected     25 history scroll bar controls
//  2 frame active       10 button normal       18 cluster shortcut     26 list viewer normal
//  3 frame icons        11 button default      19 input line normal    27 list viewer focused
//  4 scroll bar page    12 button selected     20 input line selected  28 list viewer selected
//  5 scroll bar ctrls   13 button disabled     21 input line arrows    29 list viewer divider
//  6 static text        14 button shortcut     22 history arrow        30 information pane
//  7 label normal       15 button shadow       23 history sides        31 cluster disabled
//  8 label selected     16 cluster normal      24 history scroll page  32 reserved

const TPalette& DefaultAppPalette(AppPaletteKind kind);

}  // namespace tv

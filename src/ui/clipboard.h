// The suite's clipboard: one text of at most 255 CP437 characters, empty at start, shared by
// the numeric input lines, the calculator and the tape. Ctrl+Ins or cmCopyNumber copies into
// it, Shift+Ins or cmPasteNumber pastes from it; cmShowClipboard shows it in a box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brolaj {

// Commands of the status line's "C│" and "P│" items and of the hidden Alt+Space key.
constexpr uint16_t cmPasteNumber = 83;
constexpr uint16_t cmCopyNumber = 85;
constexpr uint16_t cmShowClipboard = 106;

constexpr size_t kClipboardMax = 255;

const std::string& ClipboardText();
// Keeps the first 255 characters of `text`.
void SetClipboardText(std::string_view text);

// The information box (flags 0x0402) of two centred lines: "Clipboard:" and the text.
void ShowClipboard();

}  // namespace brolaj

/*
 * Holds one string for the whole process and cuts whatever is stored in it.
 */
#include "ui/clipboard.h"

#include "platform/text/short_str.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

std::string& Text() {
  static std::string text;
  return text;
}

}  // namespace

const std::string& ClipboardText() { return Text(); }

void SetClipboardText(std::string_view text) { Text() = text::CutTo(text, kClipboardMax); }

void ShowClipboard() {
  // The literal is split after \x03 because the hex escape would otherwise take in the "C" that
  // follows.
  MessageBox("\x03" "Clipboard:\r\x03" + ClipboardText(), mfInformation | mfOKButton);
}

}  // namespace brolaj

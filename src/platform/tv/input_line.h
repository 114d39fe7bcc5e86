// TInputLine: a one-line text editor of at most `maxLen` CP437 characters (255 at most). Its
// data record is the text as a length byte and maxLen bytes. Selecting the line selects its
// whole text, so typing replaces it; Home, End, the arrows, Backspace, Del and Ins (overwrite
// mode) edit it; a click places the cursor, a drag selects, a double click selects all; a
// text wider than the view scrolls, with arrows at the ends showing that more is hidden.
// Typed characters are limited to a range, and subclasses may refuse more through AcceptsChar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int32_t maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: passive text, focused text, selected text, scroll arrows.
  const TPalette* GetPalette() const override;

  // Record: length byte, then the text, zero-filled to maxLen bytes.
  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  // A length byte beyond maxLen is read as maxLen.
  void SetData(std::span<const uint8_t> rec) override;

  const std::string& Text() const { return data_; }
  // Replaces the text (cut to maxLen) and selects it all.
  void SetText(std::string_view text);
  // Selects the whole text (cursor at its end), or nothing.
  void SelectAll(bool enable);
  // Puts the cursor at `pos` (kept within the text) and drops the selection.
  void SetCurPos(int32_t pos);
  // Typed characters outside [first, last] are refused (the default is every printable one).
  void SetCharRange(uint8_t first, uint8_t last);

  int32_t MaxLen() const { return maxLen_; }
  int32_t CurPos() const { return curPos_; }
  int32_t FirstPos() const { return firstPos_; }
  int32_t SelStart() const { return selStart_; }
  int32_t SelEnd() const { return selEnd_; }

 protected:
  // Whether `ch`, typed, may enter the text.
  virtual bool AcceptsChar(uint8_t ch) const;

 private:
  int32_t Length() const { return int32_t(data_.size()); }
  bool CanScroll(int32_t delta) const;
  int32_t MousePos(const TEvent& event) const;
  void DeleteSelection();
  // Scrolls so that the cursor is visible.
  void AdjustFirstPos();
  void TrackMouse(TEvent& event);

  std::string data_;
  int32_t maxLen_;
  int32_t curPos_ = 0;
  int32_t firstPos_ = 0;
  int32_t selStart_ = 0;
  int32_t selEnd_ = 0;
  uint8_t firstChar_ = ' ';
  uint8_t lastChar_ = 0xFF;
};

}  // namespace tv

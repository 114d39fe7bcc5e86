// TCluster: a group of items with ~hot keys~ in one or more columns (an item per row; the
// items go on into the next column when they do not fit the height), and a 16-bit value as
// its data record. The arrows move between items, Space or a click presses the selected
// item, Alt+letter (or the plain letter while focused or left by the focused view) selects
// and presses an item. TRadioButtons keep the number of the chosen item; TCheckBoxes one
// bit per item (bit i for item i).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Entries: normal text, selected text, normal hot key, selected hot key, disabled text.
  const TPalette* GetPalette() const override;

  // Record: the value, 16-bit little-endian.
  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

  // Whether item `item` shows as marked.
  virtual bool Mark(int32_t item) const = 0;
  // The item was pressed (Space, click, hot key).
  virtual void Press(int32_t item) = 0;
  // The selection moved to `item` (arrows, hot key, click).
  virtual void MovedTo(int32_t item);

  uint16_t Value() const { return value_; }
  void SetValue(uint16_t value);
  int32_t Sel() const { return sel_; }
  int32_t Count() const { return int32_t(items_.size()); }

 protected:
  // Draws every item as `icon` (5 columns) with the marker character of its state at
  // position 2 (markers[0] unmarked, markers[1] marked), then its text.
  void DrawBox(std::string_view icon, const uint8_t markers[2]);
  // First column and row of `item`.
  int32_t Column(int32_t item) const;
  int32_t Row(int32_t item) const;

  uint16_t value_ = 0;
  int32_t sel_ = 0;

 private:
  // The item at local point `p`, or -1.
  int32_t FindSel(TPoint p) const;
  void MoveSel(int32_t item);

  std::vector<std::string> items_;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int32_t item) const override;
  void Press(int32_t item) override;
  void MovedTo(int32_t item) override;
  // Also puts the selection on the chosen item.
  void SetData(std::span<const uint8_t> rec) override;
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int32_t item) const override;
  void Press(int32_t item) override;
};

}  // namespace tv

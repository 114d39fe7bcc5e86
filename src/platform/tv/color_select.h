// The views of a colour dialog: the list of colour groups and the list of a group's items
// (each item names one application-palette entry), the selectors of a foreground and a
// background colour out of 16, the monochrome selector of four attributes, and the sample
// that shows the attribute being edited. They talk to their dialog by broadcasts:
//   cmNewColorItem (infoPtr: the TColorGroup)  group list -> item list
//   cmNewColorIndex (infoInt: palette entry)   item list  -> dialog
//   cmColorSet (infoInt: attribute)            dialog     -> selectors and sample
//   cmColorForegroundChanged / cmColorBackgroundChanged (infoInt: colour)  selectors -> dialog
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/cluster.h"
#include "platform/tv/list_viewer.h"
#include "platform/tv/view.h"

namespace tv {

constexpr uint16_t cmColorForegroundChanged = 71;
constexpr uint16_t cmColorBackgroundChanged = 72;
constexpr uint16_t cmColorSet = 73;
constexpr uint16_t cmNewColorItem = 74;
constexpr uint16_t cmNewColorIndex = 75;

struct TColorItem {
  std::string name;
  uint8_t index;  // the application-palette entry, 1-based
};

struct TColorGroup {
  std::string name;
  std::vector<TColorItem> items;
};

class TColorGroupList : public TListViewer {
 public:
  TColorGroupList(const TRect& bounds, TScrollBar* scrollBar, std::vector<TColorGroup> groups);
  std::string GetText(int32_t item, int32_t maxLen) override;
  // Tells the item list which group is focused now.
  void FocusItem(int32_t item) override;
  const std::vector<TColorGroup>& Groups() const { return groups_; }

 private:
  std::vector<TColorGroup> groups_;
};

class TColorItemList : public TListViewer {
 public:
  TColorItemList(const TRect& bounds, TScrollBar* scrollBar, const TColorGroup& first);
  std::string GetText(int32_t item, int32_t maxLen) override;
  // Names the focused item's palette entry to the dialog.
  void FocusItem(int32_t item) override;
  // cmNewColorItem: shows the items of the group given.
  void HandleEvent(TEvent& event) override;

 private:
  const TColorGroup* group_;
};

// 16 colours in four rows of four, three columns each; the marked one has a ◘ in its middle.
class TColorSelector : public TView {
 public:
  enum class Kind { csForeground, csBackground };
  TColorSelector(const TRect& bounds, Kind kind);
  void Draw() override;
  // Arrows and clicks move the mark and broadcast the change; cmColorSet takes the colour
  // of the attribute given.
  void HandleEvent(TEvent& event) override;
  uint8_t Color() const { return color_; }

 private:
  void Choose(uint8_t color);
  Kind kind_;
  uint8_t color_ = 0;
};

// Normal, Highlight, Underline, Inverse: the monochrome attributes 0x07, 0x0F, 0x01, 0x70.
class TMonoSelector : public TRadioButtons {
 public:
  explicit TMonoSelector(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  void Press(int32_t item) override;
  void MovedTo(int32_t item) override;

 private:
  void Announce(int32_t item);
};

// "Text " repeated over the view in the attribute being edited.
class TColorDisplay : public TView {
 public:
  TColorDisplay(const TRect& bounds, std::string text);
  void Draw() override;
  // cmColorSet takes the attribute; the selectors' changes update its halves.
  void HandleEvent(TEvent& event) override;
  uint8_t Attribute() const { return attribute_; }

 private:
  std::string text_;
  uint8_t attribute_ = 0;
};

}  // namespace tv

// TLabel: the caption of a control. Its ~letter~ is a hot key: Alt+letter anywhere in the
// owner, or the plain letter when the focused view does not take it, focuses the linked
// control, and so does a click on the label. The label is highlighted while its control has
// the focus.
#pragma once

#include <string>

#include "platform/tv/static_text.h"

namespace tv {

class TLabel : public TStaticText {
 public:
  // `link` (not owned) is the control the label names; it lives in the same owner.
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Entries: normal text, text while the control is focused, normal and focused hot key.
  const TPalette* GetPalette() const override;

 private:
  void FocusLink();

  TView* link_;
  bool light_ = false;
};

}  // namespace tv

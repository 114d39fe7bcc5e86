// TGroup: a view made of subviews. It keeps them in order from back to front (the order of
// insertion, until windows are brought forward), draws them in that order, sends mouse
// events to the topmost one under the mouse, key and command events along the selected
// chain (with pre- and post-processing views around the focused one) and broadcasts to all;
// it runs modal views and joins its subviews' data records in order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

class TGroup : public TView {
 public:
  enum class SelectMode { normalSelect, enterSelect, leaveSelect };
  enum class Phase { phFocused, phPreProcess, phPostProcess };

  explicit TGroup(const TRect& bounds);
  // Disposes of the subviews it owns.
  ~TGroup() override;

  // Inserts `p` in front of the other subviews (centred first when its options say so)
  // and takes ownership; returns it.
  template <typename V>
  V* Insert(std::unique_ptr<V> p) {
    V* raw = p.get();
    InsertView(p.release(), true);
    return raw;
  }
  // Takes `p` out of the group; returns it when the group owned it.
  std::unique_ptr<TView> Remove(TView* p);
  // Takes `p` out and disposes of it.
  void Delete(TView* p);
  // Takes `p` out now and disposes of it at the next event read, so that a view may close
  // itself from inside its own HandleEvent.
  void Destroy(TView* p);
  // Disposes of everything Destroy set aside.
  static void CollectDestroyed();

  // Subviews from back to front.
  const std::vector<TView*>& SubViews() const { return subviews_; }
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  size_t IndexOf(const TView* p) const;
  // The front-most subview for which `pred` holds, or null.
  TView* FirstThat(const std::function<bool(TView*)>& pred) const;
  // Calls `fn` for every subview from back to front (views removed on the way are skipped).
  void ForEach(const std::function<void(TView*)>& fn);

  // Selects the next selectable subview: with forwards false the one inserted after the
  // current one (what Tab does), with true the one before it; wraps around.
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);
  void SetCurrent(TView* p, SelectMode mode);
  // Makes the front-most visible selectable subview the current one.
  void ResetCurrent();
  TView* Current() const { return current; }

  void Draw() override;
  // Draws the subviews (used by Draw, and by groups that draw something under them).
  void DrawSubViews();
  void HandleEvent(TEvent& event) override;
  // Called with an event that nothing cleared; the default ignores it.
  virtual void EventError(TEvent& event);
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t aState, bool enable) override;
  uint16_t GetHelpCtx() override;
  bool Valid(uint16_t command) override;

  // Runs `p` modally inside this group (inserting it for the time of the run when it is not
  // a subview yet) and returns the command that ended it.
  uint16_t ExecView(TView* p);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  // The subviews' records joined in order.
  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

  TView* current = nullptr;
  Phase phase = Phase::phFocused;
  uint16_t endState = 0;

 private:
  friend class TView;
  void InsertView(TView* p, bool owned);
  void Detach(TView* p);
  void DoHandleEvent(TView* p, TEvent& event);
  TView* FindNext(bool forwards) const;
  void FocusView(TView* p, bool enable);
  void SelectView(TView* p, bool enable);

  std::vector<TView*> subviews_;
};

}  // namespace tv

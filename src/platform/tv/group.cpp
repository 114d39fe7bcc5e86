#include "platform/tv/group.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tv/screen.h"

namespace tv {
namespace {

// Views closed from inside their own event handling, disposed of at the next event read.
std::vector<std::unique_ptr<TView>>& Destroyed() {
  static std::vector<std::unique_ptr<TView>> views;
  return views;
}

bool CanSelect(const TView* p) {
  return (p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable);
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  while (!subviews_.empty()) {
    TView* p = subviews_.back();
    subviews_.pop_back();
    p->owner = nullptr;
    if (p->ownedByOwner_) {
      p->ownedByOwner_ = false;
      delete p;
    }
  }
}

void TGroup::InsertView(TView* p, bool owned) {
  if (!p) throw std::logic_error("inserting no view");
  if (p->owner) throw std::logic_error("inserting a view that is already in a group");
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  p->owner = this;
  p->ownedByOwner_ = owned;
  subviews_.push_back(p);
  if (p->state & sfVisible) {
    if (state & sfExposed) p->SetState(sfExposed, true);
    if (p->options & ofSelectable) ResetCurrent();
  }
  DrawView();
}

void TGroup::Detach(TView* p) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  const bool wasCurrent = current == p;
  if (wasCurrent) SetCurrent(nullptr, SelectMode::normalSelect);
  if (p->state & sfExposed) p->SetState(sfExposed, false);
  p->owner = nullptr;
  p->ownedByOwner_ = false;
  if (wasCurrent) ResetCurrent();
  DrawView();
}

std::unique_ptr<TView> TGroup::Remove(TView* p) {
  if (!p || p->owner != this) return nullptr;
  const bool owned = p->ownedByOwner_;
  Detach(p);
  return owned ? std::unique_ptr<TView>(p) : nullptr;
}

void TGroup::Delete(TView* p) { Remove(p); }

void TGroup::Destroy(TView* p) {
  if (auto owned = Remove(p)) Destroyed().push_back(std::move(owned));
}

void TGroup::CollectDestroyed() { Destroyed().clear(); }

size_t TGroup::IndexOf(const TView* p) const {
  return size_t(std::find(subviews_.begin(), subviews_.end(), p) - subviews_.begin());
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (pred(*it)) return *it;
  }
  return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& fn) {
  const std::vector<TView*> snapshot = subviews_;
  for (TView* p : snapshot) {
    // A handler may have taken views out; only those still here are visited.
    if (std::find(subviews_.begin(), subviews_.end(), p) != subviews_.end()) fn(p);
  }
}

TView* TGroup::FindNext(bool forwards) const {
  const int32_t n = int32_t(subviews_.size());
  if (n == 0) return nullptr;
  int32_t i = current ? int32_t(IndexOf(current)) : (forwards ? n : -1);
  for (int32_t step = 0; step < n; ++step) {
    i = forwards ? (i - 1 + n) % n : (i + 1) % n;
    TView* p = subviews_[size_t(i)];
    if (p == current) break;
    if (CanSelect(p)) return p;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  return p ? p->Focus() : true;
}

void TGroup::FocusView(TView* p, bool enable) {
  if (p && (state & sfFocused)) p->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* p, bool enable) {
  if (p) p->SetState(sfSelected, enable);
}

void TGroup::SetCurrent(TView* p, SelectMode mode) {
  if (current == p) return;
  TView* old = current;
  FocusView(old, false);
  if (mode != SelectMode::enterSelect) SelectView(old, false);
  current = p;
  if (mode != SelectMode::leaveSelect) SelectView(p, true);
  FocusView(p, true);
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstThat([](TView* p) { return CanSelect(p); }), SelectMode::normalSelect);
}

void TGroup::Draw() { DrawSubViews(); }

void TGroup::DrawSubViews() {
  TScreen* screen = TScreen::Current();
  if (!screen || !screen->Painting()) {
    DrawView();
    return;
  }
  for (TView* p : subviews_) screen->PaintChild(p);
}

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
  if (!p) return;
  if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
  if (event.what & p->eventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what & focusedEvents) {
    phase = Phase::phPreProcess;
    ForEach([&](TView* p) {
      if (p->options & ofPreProcess) DoHandleEvent(p, event);
    });
    phase = Phase::phFocused;
    DoHandleEvent(current, event);
    phase = Phase::phPostProcess;
    ForEach([&](TView* p) {
      if (p->options & ofPostProcess) DoHandleEvent(p, event);
    });
    phase = Phase::phFocused;
  } else if (event.what & positionalEvents) {
    phase = Phase::phFocused;
    DoHandleEvent(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
  } else if (event.what != evNothing) {
    phase = Phase::phFocused;
    ForEach([&](TView* p) { DoHandleEvent(p, event); });
  }
}

void TGroup::EventError(TEvent&) {}

void TGroup::ChangeBounds(const TRect& bounds) {
  const TPoint delta{bounds.Width() - size.x, bounds.Height() - size.y};
  SetBounds(bounds);
  if (delta != TPoint{}) {
    ForEach([&](TView* p) {
      TRect r;
      p->CalcBounds(r, delta);
      p->ChangeBounds(r);
    });
  }
  DrawView();
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    ForEach([&](TView* p) { p->SetState(aState & (sfActive | sfDragging), enable); });
  }
  if ((aState & sfFocused) && current) current->SetState(sfFocused, enable);
  if (aState & sfExposed) {
    ForEach([&](TView* p) {
      if (p->state & sfVisible) p->SetState(sfExposed, enable);
    });
  }
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = current ? current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    return !current || !(current->options & ofValidate) || current->Valid(command);
  }
  return !FirstThat([command](TView* p) { return !p->Valid(command); });
}

uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  struct Saved {
    TGroup* group;
    TView* view;
    TView* topView;
    TView* current;
    TCommandSet commands;
    bool inserted;
    bool currentSelected;
    ~Saved() {
      if (inserted && view->owner == group) group->Detach(view);
      if (current && current->owner == group) {
        group->SetCurrent(current, SelectMode::leaveSelect);
        // Views inserted and removed during the run (a menu's box) may have moved the
        // selection; the view that was current before gets it back.
        if (currentSelected && !(current->state & sfSelected)) group->SelectView(current, true);
      }
      view->SetState(sfModal, false);
      TView::theTopView_ = topView;
      TView::SetCommands(commands);
    }
  } saved{this, p, theTopView_, current, GetCommands(), false, current && (current->state & sfSelected)};
  p->SetState(sfModal, true);
  if (!p->owner) {
    InsertView(p, false);
    saved.inserted = true;
  }
  theTopView_ = p;
  if (p->owner == this) SetCurrent(p, SelectMode::enterSelect);
  return p->Execute();
}

uint16_t TGroup::Execute() {
  do {
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (state & sfModal) {
    endState = command;
  } else {
    TView::EndModal(command);
  }
}

size_t TGroup::DataSize() {
  size_t total = 0;
  for (TView* p : subviews_) total += p->DataSize();
  return total;
}

void TGroup::GetData(std::span<uint8_t> rec) {
  CheckDataSize(rec.size());
  size_t at = 0;
  for (TView* p : subviews_) {
    const size_t n = p->DataSize();
    p->GetData(rec.subspan(at, n));
    at += n;
  }
}

void TGroup::SetData(std::span<const uint8_t> rec) {
  CheckDataSize(rec.size());
  size_t at = 0;
  for (TView* p : subviews_) {
    const size_t n = p->DataSize();
    p->SetData(rec.subspan(at, n));
    at += n;
  }
}

}  // namespace tv

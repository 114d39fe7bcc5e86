// TView: a rectangle of the screen owned by a group, that draws itself, handles events,
// finds its colours through the palette chain and exchanges a byte record with dialogs.
// Views draw only inside Draw: the screen paints the whole tree back to front when something
// asked for a redraw, clipping every view to its owners and the screen, and pushes only the
// cells that changed to the back end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/term/cell.h"
#include "platform/tv/command_set.h"
#include "platform/tv/commands.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/geometry.h"
#include "platform/tv/keys.h"
#include "platform/tv/palette.h"

namespace tv {

class TGroup;

// State flags.
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

// Options.
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;   // selecting it brings it in front (windows)
constexpr uint16_t ofFirstClick = 0x0004;  // the click that selects it also acts
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;   // sees focused events before the focused view
constexpr uint16_t ofPostProcess = 0x0020;  // sees them after it
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr uint16_t ofValidate = 0x0400;  // asked Valid(cmReleasedFocus) before losing the focus

// Grow modes: which edges follow the owner's bottom-right corner when it is resized.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;  // keep the proportions (windows on the desktop)

// Drag modes.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

class TView {
 public:
  explicit TView(const TRect& bounds);
  // A view still in a group takes itself out of it.
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // --- geometry (bounds in the owner's coordinates) ---
  TRect GetBounds() const { return TRect(origin, origin + size); }
  TRect GetExtent() const { return TRect(TPoint{}, size); }
  // The part of the view that its owners and the screen leave visible, in its own coordinates.
  TRect GetClipRect() const;
  // Sets the bounds and redraws; groups also move and resize their subviews by grow mode.
  virtual void ChangeBounds(const TRect& bounds);
  // The bounds the view takes when its owner's size changes by `delta`.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Sets origin and size only (no redraw, subviews untouched).
  void SetBounds(const TRect& bounds);
  // Moves and sizes the view within its size limits.
  void Locate(TRect bounds);
  void MoveTo(int32_t x, int32_t y);
  void GrowTo(int32_t x, int32_t y);
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  // Whether the global point `mouse` lies in the view.
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;

  // --- drawing ---
  // Draws the view's whole extent; the default fills it with blanks of colour 1.
  virtual void Draw();
  // Asks for the view to be drawn again (at the next screen update).
  void DrawView();
  bool Exposed() const;
  void Show();
  void Hide();
  virtual const TPalette* GetPalette() const;
  // The attribute of colour `index` of this view, walked up the palette chain.
  uint8_t MapColor(uint8_t index) const;
  // Two colours at once: `color` holds a colour index in each byte; so does the result.
  uint16_t GetColor(uint16_t color) const;
  // Writing, inside Draw only, in the view's coordinates, clipped to what is visible.
  // WriteBuf takes `w` x `h` cells row by row; WriteLine repeats one row `h` times.
  void WriteBuf(int32_t x, int32_t y, int32_t w, int32_t h, std::span<const term::Cell> cells);
  void WriteBuf(int32_t x, int32_t y, int32_t w, int32_t h, const TDrawBuffer& buf);
  void WriteLine(int32_t x, int32_t y, int32_t w, int32_t h, const TDrawBuffer& buf);
  void WriteStr(int32_t x, int32_t y, std::string_view str, uint8_t color);
  void WriteChar(int32_t x, int32_t y, uint8_t c, uint8_t color, int32_t count);

  // --- cursor ---
  void SetCursor(int32_t x, int32_t y);
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // --- events ---
  // The default selects a selectable view that is clicked (the click is consumed unless the
  // view has ofFirstClick).
  virtual void HandleEvent(TEvent& event);
  // Reads the next event through the owners up to the application.
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  void ClearEvent(TEvent& event);
  // Reads events until one in `mask` comes (true) or the mouse button is released (false).
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Moves (dmDragMove) or resizes (dmDragGrow) the view, with the mouse when `event` is a
  // mouse press, else with the keyboard: arrows move, Shift+arrows resize, Enter keeps,
  // Esc puts the old bounds back. The bounds stay within `limits` as `mode`'s limit bits say.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
  // Runs the view modally (groups); the result is the command that ended it.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);

  // --- state ---
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (state & aState) == aState; }
  // Makes the view the current one of its owner (bringing it in front with ofTopSelect).
  void Select();
  // Selects the view and its owners; false when the view losing the focus refuses.
  bool Focus();
  void MakeFirst();
  // Moves the view in the owner's order to just in front of `target` (null: to the back).
  void PutInFrontOf(TView* target);
  // The help context of the focused chain (hcDragging while dragged).
  virtual uint16_t GetHelpCtx();
  // Whether the view lets `command` end it; cmValid asks whether it was built soundly.
  virtual bool Valid(uint16_t command);
  // The view that is running modally (the innermost one).
  TView* TopView();

  // --- commands (one set for the whole program) ---
  // Every command except the window commands (cmZoom, cmClose, cmResize, cmNext, cmPrev),
  // which the selected window enables as its flags allow.
  static TCommandSet InitialCommands();
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);
  // Set when the set changed; the application broadcasts cmCommandSetChanged at idle time.
  static bool commandSetChanged;

  // On a monochrome screen controls mark the focused and default ones with characters:
  // » « around the focused button or the chosen cluster item, → ← around the default
  // button, » before the label of the focused control.
  static bool showMarkers;
  static constexpr uint8_t kSpecialChars[6] = {0xAF, 0xAE, 0x1A, 0x1B, ' ', ' '};

  // --- data record ---
  // A view's record is DataSize() bytes. Overrides of GetData and SetData check the size
  // first with CheckDataSize: a record of another size is a programming error.
  virtual size_t DataSize();
  virtual void GetData(std::span<uint8_t> rec);
  virtual void SetData(std::span<const uint8_t> rec);

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  // Throws std::logic_error when `given` is not DataSize().
  void CheckDataSize(size_t given);
  // The view's bounds in screen coordinates.
  TRect GlobalBounds() const;
  // The view being run by ExecView, if any.
  static TView* theTopView_;

 private:
  friend class TGroup;
  bool ownedByOwner_ = false;
};

// Sends an event of kind `what` with `command` to `receiver`; returns the view that
// cleared it (a handler sets infoPtr to itself to answer), or null.
TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr, int32_t infoInt = 0);

}  // namespace tv

/*
 * Lets the base program handle each event first, then answers the tile and cascade commands;
 * without a desktop these arrange nothing but are still cleared.
 */
#include "platform/tv/application.h"

#include "platform/tv/desktop.h"

namespace tv {

TRect TApplication::GetTileRect() { return deskTop ? deskTop->GetExtent() : TRect(); }

void TApplication::Tile() {
  if (deskTop) deskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (deskTop) deskTop->Cascade(GetTileRect());
}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  // Tested after the base call, which may have consumed the event.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    default: break;
  }
}

}  // namespace tv

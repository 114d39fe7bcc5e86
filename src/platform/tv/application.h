// TApplication: the program with the desktop commands: cmTile and cmCascade arrange the
// desktop's tileable windows over its whole extent.
#pragma once

#include "platform/tv/program.h"

namespace tv {

class TApplication : public TProgram {
 public:
  using TProgram::TProgram;

  void HandleEvent(TEvent& event) override;
  void Tile();
  void Cascade();
  // The bounds Tile and Cascade use: the desktop's extent.
  virtual TRect GetTileRect();
};

}  // namespace tv

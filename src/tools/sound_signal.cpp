/*
 * Reads and writes one melody record field by field. Load and Store must keep the same order and
 * widths, because a field is known only by its position in the stream.
 */
#include "tools/sound_signal.h"

#include "platform/streams/stream.h"

namespace brolaj {

std::unique_ptr<SoundSignal> SoundSignal::Load(streams::TStream& stream) {
  auto signal = std::make_unique<SoundSignal>();
  signal->Ton = stream.ReadU8();
  signal->Tempo = stream.ReadU8();
  signal->Inactive = stream.ReadU16();
  signal->Song1 = stream.ReadStr();
  signal->Song2 = stream.ReadStr();
  signal->Song3 = stream.ReadStr();
  return signal;
}

void SoundSignal::Store(streams::TStream& stream) const {
  stream.WriteU8(Ton);
  stream.WriteU8(Tempo);
  stream.WriteU16(Inactive);
  stream.WriteStr(Song1);
  stream.WriteStr(Song2);
  stream.WriteStr(Song3);
}

}  // namespace brolaj

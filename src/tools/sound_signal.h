// SoundSignal (stream type 40016): one melody of the suite's "Noises.dat". On the stream:
// Ton (1), Tempo (1), Inactive (2) as one 4-byte block, then Song1, Song2 and Song3 as
// length-prefixed strings (a missing one is the length 0).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kSoundSignalId = 40016;

class SoundSignal : public streams::TStreamable {
 public:
  static std::unique_ptr<SoundSignal> Load(streams::TStream& stream);
  void Store(streams::TStream& stream) const override;

  uint8_t Ton = 1;      // octave multiplier of the letter notes
  uint8_t Tempo = 0;    // length of one note in milliseconds
  uint16_t Inactive = 0;  // 0 active (eligible for message boxes), 1 inactive
  std::optional<std::string> Song1, Song2, Song3;
};

}  // namespace brolaj

// A speaker that records its tones instead of sounding them, installed while it lives.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/pc/speaker.h"

namespace testing_support {

class RecordingSpeaker : public pc::Speaker {
 public:
  RecordingSpeaker() : previous_(pc::SetSpeaker(this)) {}
  ~RecordingSpeaker() override { pc::SetSpeaker(previous_); }
  RecordingSpeaker(const RecordingSpeaker&) = delete;
  RecordingSpeaker& operator=(const RecordingSpeaker&) = delete;

  void Tone(uint32_t hz, uint32_t ms) override { tones.emplace_back(hz, ms); }
  void Stop() override { ++stops; }

  std::vector<std::pair<uint32_t, uint32_t>> tones;  // (Hz, ms); 0 Hz a silence
  int stops = 0;

 private:
  pc::Speaker* previous_;
};

}  // namespace testing_support

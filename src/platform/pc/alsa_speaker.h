// The speaker on the sound card: ALSA's default playback device, opened at the first tone
// and kept open. A machine where it does not open is remembered as silent, so no later call
// tries again or waits: its tones and silences return at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/pc/speaker.h"

typedef struct _snd_pcm snd_pcm_t;

namespace pc {

class AlsaSpeaker : public Speaker {
 public:
  // `device`: the ALSA playback device's name.
  explicit AlsaSpeaker(std::string device = "default") : device_(std::move(device)) {}
  ~AlsaSpeaker() override;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

  void Tone(uint32_t hz, uint32_t ms) override;
  // Waits until the tones written so far have been played.
  void Stop() override;

 private:
  // The device, opened on the first call; nullptr on a silent machine.
  snd_pcm_t* Device();

  std::string device_;
  snd_pcm_t* pcm_ = nullptr;
  bool tried_ = false;
};

}  // namespace pc

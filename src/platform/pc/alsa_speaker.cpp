#include "platform/pc/alsa_speaker.h"

#include <alsa/asoundlib.h>

#include <cstdarg>

#include "platform/pc/square_wave.h"

namespace pc {
namespace {

// ALSA reports its errors on standard error, which would scribble over the full-screen
// display; a missing device is an expected state here, not news.
void QuietErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaSpeaker::~AlsaSpeaker() {
  if (pcm_) snd_pcm_close(pcm_);
}

snd_pcm_t* AlsaSpeaker::Device() {
  if (tried_) return pcm_;
  tried_ = true;
  snd_lib_error_set_handler(QuietErrors);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so a busy or absent device never holds the program up.
  if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  const unsigned int latencyUs = 50000;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSpeakerSampleRate, 1,
                         latencyUs) < 0 ||
      snd_pcm_nonblock(pcm, 0) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  pcm_ = pcm;
  return pcm_;
}

void AlsaSpeaker::Tone(uint32_t hz, uint32_t ms) {
  snd_pcm_t* pcm = Device();
  if (!pcm || ms == 0) return;
  const std::vector<int16_t> samples = RenderSquareWave(hz, ms);
  size_t done = 0;
  while (done < samples.size()) {
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
    if (written < 0) {
      // An underrun between notes is normal; anything the device cannot recover from
      // silences the speaker for the rest of the run.
      if (snd_pcm_recover(pcm, int(written), 1) < 0) {
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
        return;
      }
      continue;
    }
    done += size_t(written);
  }
}

void AlsaSpeaker::Stop() {
  if (!pcm_) return;
  snd_pcm_drain(pcm_);
  snd_pcm_prepare(pcm_);
}

}  // namespace pc

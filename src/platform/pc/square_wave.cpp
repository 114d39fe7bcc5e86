#include "platform/pc/square_wave.h"

namespace pc {

std::vector<int16_t> RenderSquareWave(uint32_t hz, uint32_t ms, uint32_t sampleRate) {
  std::vector<int16_t> samples(size_t(uint64_t(ms) * sampleRate / 1000), 0);
  if (hz == 0 || uint64_t(hz) * 2 > sampleRate) return samples;
  // The phase of sample i is i * hz / sampleRate periods: its fraction decides the half.
  for (size_t i = 0; i < samples.size(); ++i) {
    const uint64_t phase = (uint64_t(i) * hz * 2 / sampleRate) % 2;
    samples[i] = phase == 0 ? kSquareWaveLevel : int16_t(-kSquareWaveLevel);
  }
  return samples;
}

}  // namespace pc

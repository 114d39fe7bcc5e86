// Renders a speaker tone as sound samples: a square wave of full swing, or silence for 0 Hz
// and for frequencies the sample rate cannot carry (above half of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

constexpr uint32_t kSpeakerSampleRate = 22050;
constexpr int16_t kSquareWaveLevel = 8000;

// `ms` milliseconds of `hz` as signed 16-bit mono samples at `sampleRate`: +level for the
// first half of every period, -level for the second.
std::vector<int16_t> RenderSquareWave(uint32_t hz, uint32_t ms, uint32_t sampleRate = kSpeakerSampleRate);

}  // namespace pc

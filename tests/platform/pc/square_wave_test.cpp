#include "platform/pc/square_wave.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Rising edges: the number of full periods that started within the samples.
int RisingEdges(const std::vector<int16_t>& samples) {
  int edges = samples.empty() || samples[0] <= 0 ? 0 : 1;
  for (size_t i = 1; i < samples.size(); ++i) edges += samples[i - 1] <= 0 && samples[i] > 0;
  return edges;
}

TEST(SquareWave, FrequencyAndLengthOfTheTone) {
  struct Case {
    uint32_t hz, ms;
    size_t samples;  // ms * 22050 / 1000
    int periods;     // hz * ms / 1000, rounded up for a started period
  };
  const Case cases[] = {
      {880, 50, 1102, 44},   // Ton 2 and "h"
      {131, 100, 2205, 14},  // "A" in the base octave: 13.1 periods
      {500, 70, 1543, 35},   // the self-closing box's tones
      {100, 70, 1543, 7},
      {65375, 10, 220, 0},   // Ton 125 times "k": above what the rate carries, silent
  };
  for (const Case& c : cases) {
    const auto samples = RenderSquareWave(c.hz, c.ms);
    EXPECT_EQ(samples.size(), c.samples) << c.hz;
    EXPECT_EQ(RisingEdges(samples), c.periods) << c.hz;
  }
}

TEST(SquareWave, HalfPeriodsAreEqualAndFullSwing) {
  // 2205 Hz at 22050 samples a second: five samples up, five down.
  const auto samples = RenderSquareWave(2205, 1);
  ASSERT_EQ(samples.size(), 22u);
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i], (i / 5) % 2 == 0 ? kSquareWaveLevel : -kSquareWaveLevel) << i;
  }
}

TEST(SquareWave, SilenceHasItsLength) {
  const auto samples = RenderSquareWave(0, 25);
  EXPECT_EQ(samples.size(), 551u);
  for (int16_t s : samples) EXPECT_EQ(s, 0);
  EXPECT_TRUE(RenderSquareWave(440, 0).empty());
}

}  // namespace
}  // namespace pc

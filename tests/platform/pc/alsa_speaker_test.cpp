#include "platform/pc/alsa_speaker.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pc {
namespace {

// A device that does not open leaves a silent speaker: its tones, even long ones, return at
// once, also after the first failure.
TEST(AlsaSpeaker, AMissingDeviceIsSilentAndNeverWaits) {
  AlsaSpeaker speaker("brolaj_no_such_device");
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) {
    speaker.Tone(440, 5000);
    speaker.Tone(0, 5000);
    speaker.Stop();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace pc

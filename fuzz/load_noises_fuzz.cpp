// Fuzz target: a "Noises.dat" from another program, loaded as the module loads it at start,
// every entry played (on a speaker that only counts), counted for the message boxes, saved
// and loaded again. Any input must give a list or the loader's questions, never a crash. (A
// file that holds no object at all ends the program by design; such inputs are skipped.)
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_directory.h"

#include "app/stream_types.h"
#include "platform/pc/speaker.h"
#include "tools/sound_signals.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace {

// Answers every box without a user: no retry, and yes to giving the data up.
class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string& text, uint16_t) override {
    return text.find("MAI INCERCAM") != std::string::npos ? brolaj::cmNo : brolaj::cmYes;
  }
};

class CountingSpeaker : public pc::Speaker {
 public:
  void Tone(uint32_t hz, uint32_t ms) override { sounded += uint64_t(hz) * ms; }
  void Stop() override {}
  uint64_t sounded = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static CountingSpeaker speaker;
  static const bool ready = [] {
    if (chdir(fuzz_support::FuzzDirectory()) != 0) std::abort();
    brolaj::RegisterStreamTypes();
    brolaj::SetUserInterface(&ui);
    pc::SetSpeaker(&speaker);
    return true;
  }();
  (void)ready;
  if (size >= 2 && data[0] == 0 && data[1] == 0) return 0;
  {
    std::ofstream out(brolaj::kNoisesFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  brolaj::LoadSoundSignals();
  const int count = brolaj::SoundSignalList->Count();
  for (int n = 0; n <= count + 1; ++n) brolaj::PlaySignal(n);
  const auto eligible = brolaj::SignalMessageSounds().Eligibility();
  if (eligible.size() != size_t(count)) std::abort();
  brolaj::SaveAndReloadSoundSignals();
  if (brolaj::SoundSignalList->Count() != count) std::abort();
  return 0;
}

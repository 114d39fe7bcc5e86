// The PC speaker: tones of a frequency and a length, played synchronously. The program uses
// one speaker at a time (SystemSpeaker until another is installed); tests install their own.
// Tones sound on the machine that runs the program, not at a remote user's terminal.
#pragma once

#include <cstdint>

namespace pc {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds `hz` for `ms` milliseconds; 0 Hz is a silence of that length.
  virtual void Tone(uint32_t hz, uint32_t ms) = 0;
  // Silences the speaker once what was sounded has been heard.
  virtual void Stop() = 0;
};

// The machine's own speaker (the sound card through ALSA), or silence where there is none.
Speaker& SystemSpeaker();
// The speaker in use.
Speaker& CurrentSpeaker();
// Installs `speaker` (not owned) and returns the one it replaces; nullptr restores the
// machine's own.
Speaker* SetSpeaker(Speaker* speaker);

}  // namespace pc

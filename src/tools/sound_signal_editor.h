// The sound-signal editor: one signal of the list at a time, with its Ton, Tempo, three
// songs and the active mark, paging to the next (a new signal past the end) and the previous
// one, a test that plays the signal, deletion, and every key played as a note while typing.
// Leaving it saves the list to "Noises.dat" and loads it again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/dialog.h"

namespace tv {
class TInputLine;
class TRadioButtons;
class TStaticText;
}  // namespace tv

namespace brolaj {

class NumInputLine;

constexpr uint16_t cmNextSignal = 1028;
constexpr uint16_t cmPreviousSignal = 1029;
constexpr uint16_t cmTestSignal = 1030;
constexpr uint16_t cmDeleteSignal = 1031;
constexpr uint16_t kSoundSignalsHelp = 1069;
constexpr int32_t kSongLength = 50;

class SoundSignalEditor : public tv::TDialog {
 public:
  // Opens on the last signal of SoundSignalList (a new one when the list is empty).
  SoundSignalEditor();

  // A key first plays its character with the Ton and Tempo shown; the paging, test and
  // delete buttons and O~K~ first check the fields and store them into the signal shown.
  void HandleEvent(tv::TEvent& event) override;

  int32_t RecordNumber() const { return record_; }

 private:
  // Shows signal number record_, appending a new one when it lies past the end.
  void LoadRecord();
  // Puts the fields into the signal shown, unless they still show what was loaded.
  void StoreRecord();
  void PlayKey(uint8_t character);
  void RunCommand(uint16_t command);

  NumInputLine* ton_ = nullptr;
  NumInputLine* tempo_ = nullptr;
  NumInputLine* songs_[3] = {};
  tv::TRadioButtons* active_ = nullptr;
  tv::TStaticText* number_ = nullptr;
  int32_t record_ = 1;
};

// Command 140: runs the editor, then saves and reloads the list, whatever its result.
void EditSoundSignals();

}  // namespace brolaj

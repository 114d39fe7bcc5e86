// The suite's sound signals: the list of melodies kept in "Noises.dat", the five built-in
// ones that an empty list starts with, and their playing on the speaker, note by note. The
// message boxes play one active signal, chosen at random, through SignalMessageSounds.
//
// Notes are one character each: letters sound their frequency times the signal's Ton, the
// digits 1 to 4 a fixed frequency, a space is a rest of half the tempo, and any other
// character is skipped. A Ton above 125 (whose frequencies no longer fit 16 bits) plays its
// letters as silences of their length; the signal itself keeps the value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/streams/collection.h"
#include "tools/sound_signal.h"
#include "ui/message_dialog.h"

namespace brolaj {

constexpr const char* kNoisesFile = "Noises.dat";
constexpr int kBuiltInSignalCount = 5;
constexpr uint8_t kMaxTon = 125;

// The signals of "Noises.dat"; the entries that are no SoundSignal (a file from elsewhere)
// are kept as they are, never played and never active.
extern std::unique_ptr<streams::TCollection> SoundSignalList;
// Entries of the list with Inactive = 0, counted after every load.
extern int ActiveSignalCount;
// The Ton and Tempo of the signal being played.
extern uint8_t CurrentTon;
extern uint8_t CurrentTempo;

// Built-in signal number `n` (0 to 4): inactive, with Song2 and Song3 empty.
std::unique_ptr<SoundSignal> BuiltInSignal(int n);

// Loads "Noises.dat" of the current directory with the settings loader (which asks after a
// stream error), puts the built-in signals into an empty list and counts the active ones.
// A file that holds another kind of collection is reported and replaced by the built-ins.
void LoadSoundSignals();
// Saves the list to "Noises.dat" with the settings saver (keeping "Noises.bak"); the list
// is empty afterwards, as the saver disposes of it.
void SaveSoundSignals();
// Saves and loads again: what the editor does when it closes.
void SaveAndReloadSoundSignals();
// Entry `index` (0-based) of the list as a signal; nullptr when it is none.
SoundSignal* SignalAt(int index);
// The number of entries with Inactive = 0.
int CountActiveSignals();

// The frequency of `note`, times `ton` for letters; 0 for a rest and for a letter when
// `ton` is above kMaxTon; -1 for a character that is no note.
int32_t NoteFrequency(uint8_t ton, char note);
// Sounds `note` for `tempo` ms (a space: a rest of CurrentTempo div 2 ms); other
// characters do nothing. The caller silences the speaker.
void PlayNote(uint8_t ton, uint8_t tempo, char note);
// Plays signal `n` (1-based) of the list and silences the speaker; nothing when n is beyond
// its end or the entry is no signal. A song that begins with ten spaces is not played.
void PlaySignal(int n);

// The message boxes' sounds: the list's active signals and the speaker.
class SignalMessageSounds : public MessageSounds {
 public:
  std::vector<bool> Eligibility() const override;
  void PlaySignal(uint8_t index) override;
  void Tone(uint16_t hz, uint16_t ms) override;
};

}  // namespace brolaj

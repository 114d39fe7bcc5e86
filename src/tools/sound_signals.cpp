/*
 * Keeps the shared signal list and turns its songs into speaker tones. LoadSoundSignals fills
 * SoundSignalList, falls back on the built-in melodies and recounts the active entries. Code that
 * reads an entry goes through SignalAt, which checks both the bounds and the type. PlaySignal sets
 * CurrentTon and CurrentTempo before the first note, because the rest for a space reads
 * CurrentTempo, then hands the songs to PlayNote character by character and stops the speaker at
 * the end.
 */
#include "tools/sound_signals.h"

#include <array>
#include <typeinfo>

#include "data/collection_file.h"
#include "platform/pc/speaker.h"
#include "ui/message_box.h"

namespace brolaj {

std::unique_ptr<streams::TCollection> SoundSignalList;
int ActiveSignalCount = 0;
uint8_t CurrentTon = 0;
uint8_t CurrentTempo = 0;

namespace {

struct BuiltIn {
  uint8_t ton, tempo;
  const char* song;
};

constexpr std::array<BuiltIn, kBuiltInSignalCount> kBuiltIns = {{
    {4, 50, "G H GG SSSS GGGG JJJJ sssssss sssssss ssssssssssssssssss"},
    {3, 50, "DD  HH  JJ  KK  HKJJJJ  HH  DDDDDDDDD        DD  HH  JJ  KK  dd  ghghgg  ff  JJJJJJJ"},
    {3, 100, "  G G G X a a a G x x x aaaaaa    F F F S s s s J f f f ssssss"},
    {2, 60, "ss dd dvdd ssss ssssddddsdfdfdddd ssssssssss"},
    {3, 50, "HHs     ddf     hhb     ssf      hbhbhbhbhbhbbbbbbb   hhb  h  f  s "},
}};

// The letters' base frequencies, in Hz.
int32_t LetterFrequency(char note) {
  // Case matters: a small letter sounds about an octave above its capital, as with 'A' at 131 and
  // 'a' at 262. 'K' and 'a' are the same note.
  switch (note) {
    case 'A': return 131;
    case 'Z': return 139;
    case 'S': return 147;
    case 'X': return 156;
    case 'D': return 165;
    case 'F': return 175;
    case 'V': return 185;
    case 'G': return 196;
    case 'B': return 208;
    case 'H': return 220;
    case 'N': return 234;
    case 'J': return 247;
    case 'K':
    case 'a': return 262;
    case 'z': return 278;
    case 's': return 294;
    case 'x': return 313;
    case 'd': return 330;
    case 'f': return 349;
    case 'v': return 371;
    case 'g': return 392;
    case 'b': return 416;
    case 'h': return 440;
    case 'n': return 467;
    case 'j': return 494;
    case 'k': return 523;
    default: return -1;
  }
}

int32_t DigitFrequency(char note) {
  switch (note) {
    case '1': return 131;
    case '2': return 165;
    case '3': return 175;
    case '4': return 220;
    default: return -1;
  }
}

bool Playable(const std::optional<std::string>& song) {
  // A song of fewer than ten spaces compares as different and is played, as rests.
  return song && !song->empty() && song->compare(0, 10, std::string(10, ' ')) != 0;
}

}  // namespace

std::unique_ptr<SoundSignal> BuiltInSignal(int n) {
  auto signal = std::make_unique<SoundSignal>();
  // at() throws std::out_of_range for an n outside 0 to 4.
  signal->Ton = kBuiltIns.at(size_t(n)).ton;
  signal->Tempo = kBuiltIns.at(size_t(n)).tempo;
  signal->Inactive = 1;
  signal->Song1 = kBuiltIns.at(size_t(n)).song;
  signal->Song2 = "";
  signal->Song3 = "";
  return signal;
}

void LoadSoundSignals() {
  SoundSignalList = InitCollectionFile(kNoisesFile);
  // A sorted or string collection orders and stores its entries as its own kind: signals
  // cannot go into it. Such a file is no signal list; it survives as "Noises.bak" once the
  // list is saved.
  const streams::TCollection& loaded = *SoundSignalList;
  // Compares the exact type; a dynamic_cast would also accept collections derived from
  // TCollection.
  if (typeid(loaded) != typeid(streams::TCollection)) {
    MessageBox(std::string(kNoisesFile) + " nu contine semnale sonore...", mfError | mfOKButton);
    SoundSignalList = std::make_unique<streams::TCollection>(256, 256);
  }
  // Also reached after the replacement above, so a rejected file ends with the built-ins. They are
  // all inactive, which makes the count below 0.
  if (SoundSignalList->Count() == 0) {
    for (int i = 0; i < kBuiltInSignalCount; ++i) SoundSignalList->Insert(BuiltInSignal(i));
  }
  ActiveSignalCount = CountActiveSignals();
}

void SaveSoundSignals() {
  if (SoundSignalList) SaveCollectionFile(SoundSignalList, kNoisesFile);
}

void SaveAndReloadSoundSignals() {
  SaveSoundSignals();
  LoadSoundSignals();
}

SoundSignal* SignalAt(int index) {
  if (!SoundSignalList || index < 0 || index >= SoundSignalList->Count()) return nullptr;
  // The cast gives nullptr for an entry of another type, so callers must test the result. The list
  // keeps ownership of the signal.
  return dynamic_cast<SoundSignal*>(SoundSignalList->At(index));
}

int CountActiveSignals() {
  int count = 0;
  for (int i = 0; SoundSignalList && i < SoundSignalList->Count(); ++i) {
    const SoundSignal* signal = SignalAt(i);
    count += signal && signal->Inactive == 0;
  }
  return count;
}

int32_t NoteFrequency(uint8_t ton, char note) {
  // Tested first, since a space is in neither table and would come out as -1, which PlayNote skips
  // without a rest.
  if (note == ' ') return 0;
  if (const int32_t digit = DigitFrequency(note); digit > 0) return digit;
  // The highest letter sets the limit: 523 * 125 = 65375 still fits 16 bits, 523 * 126 = 65898
  // does not.
  const int32_t letter = LetterFrequency(note);
  if (letter < 0) return -1;
  // Above kMaxTon some letters would no longer fit 16 bits: all of them rest instead.
  return ton > kMaxTon ? 0 : letter * ton;
}

void PlayNote(uint8_t ton, uint8_t tempo, char note) {
  const int32_t hz = NoteFrequency(ton, note);
  if (hz < 0) return;
  pc::Speaker& speaker = pc::CurrentSpeaker();
  if (note == ' ') {
    speaker.Tone(0, CurrentTempo / 2);
  } else {
    // A frequency of 0, from a letter with ton 0 or above kMaxTon, still takes the full tempo, so
    // the melody keeps its length.
    speaker.Tone(uint32_t(hz), tempo);
  }
}

void PlaySignal(int n) {
  const SoundSignal* signal = SignalAt(n - 1);
  if (!signal) return;
  CurrentTon = signal->Ton;
  CurrentTempo = signal->Tempo;
  for (const auto* song : {&signal->Song1, &signal->Song2, &signal->Song3}) {
    if (!Playable(*song)) continue;
    for (char note : **song) PlayNote(CurrentTon, CurrentTempo, note);
  }
  pc::CurrentSpeaker().Stop();
}

std::vector<bool> SignalMessageSounds::Eligibility() const {
  std::vector<bool> eligible;
  for (int i = 0; SoundSignalList && i < SoundSignalList->Count(); ++i) {
    const SoundSignal* signal = SignalAt(i);
    // Foreign entries get a false instead of being left out, so that positions here match those in
    // the list.
    eligible.push_back(signal && signal->Inactive == 0);
  }
  return eligible;
}

// Without the qualifier the call would find this member and recurse. The index is passed on
// unchanged, so 1 means the first entry and 0 plays nothing.
void SignalMessageSounds::PlaySignal(uint8_t index) { brolaj::PlaySignal(index); }

void SignalMessageSounds::Tone(uint16_t hz, uint16_t ms) {
  pc::Speaker& speaker = pc::CurrentSpeaker();
  speaker.Tone(hz, ms);
  speaker.Stop();
}

}  // namespace brolaj

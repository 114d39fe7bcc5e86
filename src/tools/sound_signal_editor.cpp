/*
 * Edits the shared SoundSignalList in place, one entry at a time. LoadRecord copies entry record_
 * into the fields, StoreRecord builds a new signal from them and swaps it in when something
 * differs, and RunCommand pages, deletes or plays. HandleEvent keeps the order: check the fields,
 * store them, then run the command, so a test plays what is on the screen and paging loses no
 * edit. A command outside that group, such as cmCancel, stores nothing, but signals stored earlier
 * stay in the list and are saved by EditSoundSignals.
 */
#include "tools/sound_signal_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/pc/speaker.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/history.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "tools/sound_signals.h"
#include "ui/message_box.h"
#include "ui/num_input_line.h"

namespace brolaj {
namespace {

constexpr int32_t kFieldColumn = 10;
constexpr int32_t kNumberWidth = 12;
constexpr uint16_t kNumberHistory = 1;

// The value a byte field shows, when it is a plain number of 0 to 255 (empty is 0).
std::optional<uint8_t> QuietByte(std::string_view text) {
  unsigned value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + unsigned(c - '0');
    // Tested after each digit, so the value never passes 2559 and cannot overflow: "256" is given
    // up at its third digit.
    if (value > 255) return std::nullopt;
  }
  return uint8_t(value);
}

// A missing song and an empty one look alike here. StoreRecord compares the fields with this same
// shortened form to see whether the user changed them.
std::string ShownSong(const std::optional<std::string>& song) {
  return song ? song->substr(0, size_t(kSongLength)) : std::string();
}

uint8_t ByteOf(NumInputLine* line) {
  uint8_t value = 0;
  line->GetData(std::span<uint8_t>(&value, 1));
  return value;
}

void SetByte(NumInputLine* line, uint8_t value) { line->SetData(std::span<const uint8_t>(&value, 1)); }

}  // namespace

SoundSignalEditor::SoundSignalEditor() : tv::TDialog(tv::TRect(5, 5, 66, 22), "Semnale sonore") {
  options |= tv::ofCentered;
  helpCtx = kSoundSignalsHelp;
  number_ = Insert(std::make_unique<tv::TStaticText>(tv::TRect(4, 1, 60, 2), ""));

  const char* labels[] = {"T~o~n", "T~e~mpo", "Song~1~", "Song~2~", "Song~3~"};
  for (int i = 0; i < 5; ++i) {
    const int32_t row = 3 + 2 * i;
    NumInputLine* line = nullptr;
    if (i < 2) {
      line = Insert(std::make_unique<NumInputLine>(
          tv::TRect(kFieldColumn, row, kFieldColumn + kNumberWidth, row + 1), 3, kByteFormat));
      Insert(std::make_unique<tv::THistory>(
          tv::TRect(kFieldColumn + kNumberWidth, row, kFieldColumn + kNumberWidth + 3, row + 1), line,
          kNumberHistory));
      (i == 0 ? ton_ : tempo_) = line;
    } else {
      line = Insert(std::make_unique<NumInputLine>(tv::TRect(kFieldColumn, row, 59, row + 1), kSongLength, kTextFormat));
      songs_[i - 2] = line;
    }
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, row, kFieldColumn - 1, row + 1), labels[i], line));
  }
  active_ = Insert(std::make_unique<tv::TRadioButtons>(tv::TRect(41, 3, 54, 5), std::vector<std::string>{"Activ", "Inactiv"}));

  // Five buttons of 10 columns, 2 apart, centred as the message boxes centre theirs.
  const struct {
    const char* title;
    uint16_t command;
  } buttons[] = {{"~U~rmat", cmNextSignal}, {"~P~rec", cmPreviousSignal}, {"~T~est", cmTestSignal},
                 {"~S~terg", cmDeleteSignal}, {"O~K~", cmOK}};
  // The dialog is 61 columns wide, so x starts at (61 - 58) / 2 = 1 and the buttons stand at
  // columns 1, 13, 25, 37 and 49.
  int32_t x = (size.x - (5 * 12 - 2)) / 2;
  for (const auto& b : buttons) {
    Insert(std::make_unique<tv::TButton>(tv::TRect(x, size.y - 3, x + 10, size.y - 1), b.title, b.command,
                                         b.command == cmOK ? tv::bfDefault : tv::bfNormal));
    x += 12;
  }
  SelectNext(false);

  const int count = SoundSignalList ? SoundSignalList->Count() : 0;
  // For an empty list, 1 lies one past the end, which makes LoadRecord append a new signal.
  record_ = count == 0 ? 1 : count;
  LoadRecord();
}

void SoundSignalEditor::LoadRecord() {
  if (!SoundSignalList) SoundSignalList = std::make_unique<streams::TCollection>(256, 256);
  // The new signal enters the list at once, before anything is typed, and stays there even if its
  // fields are left empty.
  if (record_ > SoundSignalList->Count()) {
    auto fresh = std::make_unique<SoundSignal>();
    fresh->Ton = 0;
    fresh->Song1 = fresh->Song2 = fresh->Song3 = "";
    SoundSignalList->Insert(std::move(fresh));
    record_ = SoundSignalList->Count();
  }
  // An entry that is no signal shows as an empty one.
  SoundSignal empty;
  // A new SoundSignal has Ton 1. It is set to 0 because StoreRecord counts an entry as blank only
  // when Ton is 0 too; otherwise merely paging over a foreign entry would replace it.
  empty.Ton = 0;
  const SoundSignal* signal = SignalAt(record_ - 1);
  if (!signal) signal = &empty;
  SetByte(ton_, signal->Ton);
  SetByte(tempo_, signal->Tempo);
  songs_[0]->SetText(ShownSong(signal->Song1));
  songs_[1]->SetText(ShownSong(signal->Song2));
  songs_[2]->SetText(ShownSong(signal->Song3));
  active_->SetValue(signal->Inactive == 0 ? 0 : 1);
  number_->SetText(" Nr crt : " + std::to_string(record_) + " ");
}

void SoundSignalEditor::StoreRecord() {
  // The fields go into a separate object, so the old entry is still whole for the comparisons
  // below.
  auto edited = std::make_unique<SoundSignal>();
  edited->Ton = ByteOf(ton_);
  edited->Tempo = ByteOf(tempo_);
  edited->Inactive = active_->Value() == 0 ? 0 : 1;
  edited->Song1 = songs_[0]->Text();
  edited->Song2 = songs_[1]->Text();
  edited->Song3 = songs_[2]->Text();
  const SoundSignal* old = SignalAt(record_ - 1);
  if (!old) {
    // An entry that is no signal is replaced only once something was typed over it.
    const bool blank = edited->Ton == 0 && edited->Tempo == 0 && edited->Inactive == 0 && edited->Song1->empty() &&
                       edited->Song2->empty() && edited->Song3->empty();
    if (!blank) SoundSignalList->Slot(record_ - 1) = std::move(edited);
    return;
  }
  // A song longer than its field keeps its end while the part shown is not edited.
  bool changed = edited->Ton != old->Ton || edited->Tempo != old->Tempo || edited->Inactive != (old->Inactive == 0 ? 0 : 1);
  const std::optional<std::string>* oldSongs[] = {&old->Song1, &old->Song2, &old->Song3};
  std::optional<std::string>* newSongs[] = {&edited->Song1, &edited->Song2, &edited->Song3};
  for (int i = 0; i < 3; ++i) {
    // The comparison is with the text as shown: a song of 60 characters whose first 50 are
    // untouched gets its full text back, and a missing song stays missing instead of becoming
    // empty.
    if (*newSongs[i] == ShownSong(*oldSongs[i])) {
      *newSongs[i] = *oldSongs[i];
    } else {
      changed = true;
    }
  }
  // Unchanged fields leave the entry as it was read, Inactive values other than 0 and 1 too.
  if (changed) SoundSignalList->Slot(record_ - 1) = std::move(edited);
}

void SoundSignalEditor::PlayKey(uint8_t character) {
  const auto ton = QuietByte(ton_->Text());
  const auto tempo = QuietByte(tempo_->Text());
  // A number that is half typed or out of range only leaves the key silent; the message about it
  // is left to the check in HandleEvent.
  if (!ton || !tempo) return;
  PlayNote(*ton, *tempo, char(character));
  // PlayNote leaves the speaker to its caller, so the note is ended here.
  pc::CurrentSpeaker().Stop();
}

void SoundSignalEditor::RunCommand(uint16_t command) {
  switch (command) {
    case cmNextSignal:
      // May step one past the end, where LoadRecord appends a new signal.
      ++record_;
      LoadRecord();
      break;
    case cmPreviousSignal:
      if (record_ == 1) {
        MessageBox("Prima inregistrare !", mfError | mfOKButton);
        break;
      }
      --record_;
      LoadRecord();
      break;
    case cmDeleteSignal:
      SoundSignalList->AtRemove(record_ - 1);
      // Deleting entry 4 of 4 leaves a count of 3 and shows entry 3. Deleting the only entry gives
      // max(1, 0) = 1, which is past the end, so LoadRecord puts a new signal in its place.
      record_ = std::max(1, std::min(record_, SoundSignalList->Count()));
      LoadRecord();
      break;
    // Plays the entry in the list, not the fields, which is why HandleEvent stores them first.
    // Both sides count from 1.
    case cmTestSignal: PlaySignal(record_); break;
    default: break;
  }
}

void SoundSignalEditor::HandleEvent(tv::TEvent& event) {
  // Played before the dialog handles the key, so a digit typed into Ton or Tempo sounds with the
  // values from before it.
  if (event.what == tv::evKeyDown) PlayKey(event.keyDown.CharCode());
  if (event.what == tv::evCommand) {
    const uint16_t command = event.message.command;
    const bool storing = command == cmNextSignal || command == cmPreviousSignal || command == cmTestSignal ||
                         command == cmDeleteSignal || command == cmOK;
    if (storing) {
      // The refused command is used up here, so it neither runs nor closes the dialog, and the
      // entry in the list stays as it was.
      if (!Valid(command)) {
        ClearEvent(event);
        return;
      }
      StoreRecord();
      // cmOK is not cleared: once the fields are stored it goes on to TDialog below.
      if (command != cmOK) {
        RunCommand(command);
        ClearEvent(event);
        return;
      }
    }
  }
  tv::TDialog::HandleEvent(event);
}

void EditSoundSignals() {
  if (tv::TProgram::deskTop) {
    // The editor is destroyed at the end of this block, before the list it works on is saved and
    // replaced.
    auto editor = std::make_unique<SoundSignalEditor>();
    tv::TProgram::deskTop->ExecView(editor.get());
  }
  SaveAndReloadSoundSignals();
}

}  // namespace brolaj

// The sound signals: the note table with Ton, rests and skipped characters, the playing of
// a signal's songs (the ten-space rule, the end of the list, entries that are no signal),
// "Noises.dat" with its built-in signals, a byte-exact round trip and hostile contents,
// and the message boxes' choice of an active signal.
#include "tools/sound_signals.h"

#include <gtest/gtest.h>

#include <string>

#include "app/stream_types.h"
#include "data/stream_types.h"
#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "support/recording_speaker.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "tools/firm_record.h"
#include "ui/message_box.h"

namespace {

using brolaj::SoundSignal;
using Tones = std::vector<std::pair<uint32_t, uint32_t>>;

std::unique_ptr<SoundSignal> Signal(uint8_t ton, uint8_t tempo, uint16_t inactive, std::string song1,
                                    std::optional<std::string> song2 = std::nullopt,
                                    std::optional<std::string> song3 = std::nullopt) {
  auto s = std::make_unique<SoundSignal>();
  s->Ton = ton;
  s->Tempo = tempo;
  s->Inactive = inactive;
  s->Song1 = std::move(song1);
  s->Song2 = std::move(song2);
  s->Song3 = std::move(song3);
  return s;
}

class SoundSignalsTest : public ::testing::Test {
 protected:
  SoundSignalsTest() : cd(dir.path()) {
    brolaj::RegisterStreamTypes();
    brolaj::SoundSignalList = std::make_unique<streams::TCollection>(256, 256);
    brolaj::CurrentTempo = 0;
  }
  ~SoundSignalsTest() override { brolaj::SoundSignalList.reset(); }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
  testing_support::ScriptedUserInterface ui;
  testing_support::RecordingSpeaker speaker;
};

TEST_F(SoundSignalsTest, NoteFrequencies) {
  const struct {
    uint8_t ton;
    char note;
    int32_t hz;
  } cases[] = {
      {1, 'A', 131}, {1, 'J', 247}, {1, 'K', 262}, {1, 'a', 262}, {1, 'k', 523},
      {2, 'h', 880},    // one octave up
      {3, 'G', 588},
      {5, '1', 131},    // digits are fixed
      {5, '2', 165}, {5, '3', 175}, {5, '4', 220},
      {125, 'k', 65375},  // the largest that fits 16 bits
      {126, 'A', 0},      // 16506 would fit, but no Ton above 125 sounds
      {200, 'k', 0},
      {0, 'h', 0},        // Ton 0 of a new signal: silence
      {7, ' ', 0},        // a rest
      {1, 'q', -1}, {1, '5', -1}, {1, '\r', -1},
  };
  for (const auto& c : cases) EXPECT_EQ(brolaj::NoteFrequency(c.ton, c.note), c.hz) << c.note << int(c.ton);
}

TEST_F(SoundSignalsTest, PlayNoteSoundsForTempoRestsHalfTheCurrentTempo) {
  brolaj::CurrentTempo = 51;
  brolaj::PlayNote(2, 40, 'h');
  brolaj::PlayNote(2, 40, ' ');  // CurrentTempo div 2, not the tempo given
  brolaj::PlayNote(2, 40, 'q');  // skipped: no sound, no pause
  brolaj::PlayNote(126, 40, 'G');
  EXPECT_EQ(speaker.tones, (Tones{{880, 40}, {0, 25}, {0, 40}}));
  EXPECT_EQ(speaker.stops, 0) << "the caller silences the speaker";
}

TEST_F(SoundSignalsTest, PlaySignalPlaysItsSongsInOrderThenSilences) {
  auto& list = *brolaj::SoundSignalList;
  list.Insert(Signal(2, 30, 1, "A h", "          k", "1x"));  // song 2 begins with ten spaces
  list.Insert(Signal(1, 10, 0, "", std::nullopt, "         k"));  // nine spaces play
  list.Insert(std::make_unique<brolaj::FirmRecord>());            // no signal
  brolaj::PlaySignal(1);
  EXPECT_EQ(speaker.tones, (Tones{{262, 30}, {0, 15}, {880, 30}, {131, 30}, {626, 30}}));
  EXPECT_EQ(speaker.stops, 1);
  EXPECT_EQ(brolaj::CurrentTon, 2);
  EXPECT_EQ(brolaj::CurrentTempo, 30);

  speaker.tones.clear();
  brolaj::PlaySignal(2);
  EXPECT_EQ(speaker.tones.size(), 10u);
  EXPECT_EQ(speaker.tones.back(), (std::pair<uint32_t, uint32_t>{523, 10}));

  speaker.tones.clear();
  speaker.stops = 0;
  for (int n : {0, 3, 4, 255}) brolaj::PlaySignal(n);
  EXPECT_TRUE(speaker.tones.empty());
  EXPECT_EQ(speaker.stops, 0);
}

TEST_F(SoundSignalsTest, AMissingFileGivesTheFiveBuiltInSignalsAllInactive) {
  brolaj::LoadSoundSignals();
  ASSERT_EQ(brolaj::SoundSignalList->Count(), 5);
  EXPECT_EQ(brolaj::ActiveSignalCount, 0);
  const struct {
    uint8_t ton, tempo;
    const char* start;
  } expected[] = {{4, 50, "G H GG"}, {3, 50, "DD  HH"}, {3, 100, "  G G G X"}, {2, 60, "ss dd dvdd"}, {3, 50, "HHs  "}};
  for (int i = 0; i < 5; ++i) {
    const SoundSignal* s = brolaj::SignalAt(i);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Ton, expected[i].ton);
    EXPECT_EQ(s->Tempo, expected[i].tempo);
    EXPECT_EQ(s->Inactive, 1);
    EXPECT_EQ(s->Song1->rfind(expected[i].start, 0), 0u) << i;
    EXPECT_EQ(s->Song2, "");
    EXPECT_EQ(s->Song3, "");
  }
  EXPECT_TRUE(ui.messages().empty());
}

// "Noises.dat" as the suite writes it: the collection's: type id, Count, Limit, Delta; then each
// signal: type id 40016 (0x9C50), Ton, Tempo, Inactive (2), three strings.
std::string NoisesFile() {
  std::string bytes;
  auto word = [&](uint16_t w) { bytes += char(w & 0xFF), bytes += char(w >> 8); };
  auto str = [&](const std::string& s) { bytes += char(s.size()), bytes += s; };
  word(brolaj::kSuiteCollectionId);
  word(2), word(10), word(5);
  word(40016), bytes += char(200), bytes += char(70), word(0), str(std::string(60, 'k')), str(""), str("h");
  word(40016), bytes += char(3), bytes += char(50), word(7), str("DD"), str(""), str("");
  return bytes;
}

TEST_F(SoundSignalsTest, NoisesFileRoundTripsByteForByte) {
  testing_support::WriteFile(dir / "Noises.dat", NoisesFile());
  brolaj::LoadSoundSignals();
  ASSERT_EQ(brolaj::SoundSignalList->Count(), 2);
  EXPECT_EQ(brolaj::ActiveSignalCount, 1);
  EXPECT_EQ(brolaj::SignalAt(0)->Ton, 200) << "kept above 125";
  EXPECT_EQ(brolaj::SignalAt(1)->Inactive, 7) << "neither 0 nor 1: inactive, kept";
  brolaj::SaveSoundSignals();
  EXPECT_EQ(testing_support::ReadFile(dir / "Noises.dat"), NoisesFile());
  EXPECT_EQ(testing_support::ReadFile(dir / "Noises.bak"), NoisesFile());
}

TEST_F(SoundSignalsTest, HostileFilesGiveTheLoadersAnswerNeverACrash) {
  // An entry of another record type of the registry is kept and never played.
  auto& list = *brolaj::SoundSignalList;
  list.Insert(Signal(1, 10, 0, "h"));
  list.Insert(std::make_unique<brolaj::FirmRecord>());
  brolaj::SaveSoundSignals();
  brolaj::LoadSoundSignals();
  ASSERT_EQ(brolaj::SoundSignalList->Count(), 2);
  EXPECT_EQ(brolaj::SignalAt(1), nullptr);
  EXPECT_EQ(brolaj::ActiveSignalCount, 1);

  const std::string good = NoisesFile();
  const std::string damaged[] = {
      good.substr(0, good.size() - 3),                      // cut inside the last string
      good.substr(0, 8) + std::string(4, '\xFF'),           // an unknown type id
      std::string("\x50\x9C\x01\x02\x00\x00\x00\x00\x00", 9),  // a lone signal, no collection
  };
  for (const std::string& bytes : damaged) {
    testing_support::WriteFile(dir / "Noises.dat", bytes);
    // No retry, give the data up: the built-in signals take its place.
    ui.Answer(tv::cmNo).Answer(tv::cmYes);
    brolaj::LoadSoundSignals();
    EXPECT_EQ(brolaj::SoundSignalList->Count(), 5);
    EXPECT_EQ(ui.answersLeft(), 0u);
  }

  // A string collection (type 69: header and its duplicates flag), sorted by text: signals
  // cannot go into it.
  testing_support::WriteFile(dir / "Noises.dat", std::string("\x45\x00\x00\x00\x00\x00\x00\x00\x00", 9));
  ui.Answer(tv::cmOK);
  brolaj::LoadSoundSignals();
  ASSERT_EQ(ui.messages().size(), 7u);
  EXPECT_EQ(ui.messages().back().text, "Noises.dat nu contine semnale sonore...");
  EXPECT_EQ(brolaj::SoundSignalList->Count(), 5);
  brolaj::SaveSoundSignals();
  EXPECT_EQ(testing_support::ReadFile(dir / "Noises.bak"), std::string("\x45\x00\x00\x00\x00\x00\x00\x00\x00", 9));
}

class MessageBoxSignalTest : public SoundSignalsTest {
 protected:
  MessageBoxSignalTest() : screen(80, 25), app(screen), previous(brolaj::SetMessageSounds(&sounds)) {
    app.Init();
  }
  ~MessageBoxSignalTest() override { brolaj::SetMessageSounds(previous); }

  term::HeadlessBackEnd screen;
  tv::TApplication app;
  brolaj::SignalMessageSounds sounds;
  brolaj::MessageSounds* previous;
};

TEST_F(MessageBoxSignalTest, ABoxPlaysAnActiveSignalAndNoneWhenAllAreInactive) {
  auto& list = *brolaj::SoundSignalList;
  list.Insert(Signal(1, 20, 1, "A"));
  list.Insert(Signal(1, 20, 0, "h"));  // the only active one
  list.Insert(Signal(1, 20, 1, "k"));
  screen.Key(tv::kbEsc);
  brolaj::DialogMessageBox("Text", 0x0401);
  EXPECT_EQ(speaker.tones, (Tones{{440, 20}}));

  speaker.tones.clear();
  brolaj::SignalAt(1)->Inactive = 1;
  screen.Key(tv::kbEsc);
  brolaj::DialogMessageBox("Text", 0x0401);
  EXPECT_TRUE(speaker.tones.empty());
}

}  // namespace

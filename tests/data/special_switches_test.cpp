// "SpecCon.dat": three records of thirteen words, each taken when the file holds it whole;
// the second gives the switches (three of them inverted), the width within 26..50 and the
// message boxes' self-closing, which a one-button box then shows.
#include "data/special_switches.h"

#include <gtest/gtest.h>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"
#include "ui/message_dialog.h"
#include "ui/seconds_counter.h"

namespace {

using testing_support::WriteFile;
using Words = std::array<uint16_t, 13>;

// Each word goes out low byte first, so 0x0102 becomes the bytes 02 01, and a record is 13 x 2 =
// 26 bytes. Words left out of the braces are zero: Record({}) is 26 zero bytes.
std::string Record(const Words& words) {
  std::string record;
  for (uint16_t w : words) record += char(w & 0xFF), record += char(w >> 8);
  return record;
}

// The twelve switches, SpecialSwitch1 first.
std::vector<bool> Switches() {
  using namespace brolaj;
  return {SpecialSwitch1, SpecialSwitch2, SpecialSwitch3, SpecialSwitch4,  SpecialSwitch5,  SpecialSwitch6,
          SpecialSwitch7, SpecialSwitch8, SpecialSwitch9, SpecialSwitch10, SpecialSwitch11, SpecialSwitch12};
}

// Loading changes globals that outlive a test, so they are reset both before and after each one.
// The tests run inside the temporary directory, where the bare name "SpecCon.dat" means the file
// just written.
class SpecialSwitchesTest : public ::testing::Test {
 protected:
  SpecialSwitchesTest() : cd(dir.path()) { Reset(); }
  ~SpecialSwitchesTest() override { Reset(); }
  static void Reset() {
    using namespace brolaj;
    SpecialValues = {};
    // Switches 7 to 9 start off too, though a second record of zeros turns them on; finding them
    // on proves that the record was taken.
    for (bool* s : {&SpecialSwitch1, &SpecialSwitch2, &SpecialSwitch3, &SpecialSwitch4, &SpecialSwitch5,
                    &SpecialSwitch6, &SpecialSwitch7, &SpecialSwitch8, &SpecialSwitch9, &SpecialSwitch10,
                    &SpecialSwitch11, &SpecialSwitch12})
      *s = false;
    SpecialWidth = 26;
    SpecialCount = 8;
    AutoCloseMessages = false;
  }

  testing_support::TempDir dir;
  testing_support::ScopedCurrentDir cd;
};

const Words kValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFFFF};

TEST_F(SpecialSwitchesTest, SecondRecordGivesTheSwitches) {
  // Every word set: the inverted switches 7 to 9 stay off, and SpecialCount is 7.
  WriteFile(dir / "SpecCon.dat", Record(kValues) + Record({1, 2, 30, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) + Record({5}));
  brolaj::LoadSpecialSwitches();
  EXPECT_EQ(brolaj::SpecialValues, kValues);
  EXPECT_EQ(Switches(), (std::vector<bool>{true, true, true, true, true, true, false, false, false, true, true, true}));
  EXPECT_EQ(brolaj::SpecialWidth, 30);
  EXPECT_EQ(brolaj::SpecialCount, 7);
  EXPECT_TRUE(brolaj::AutoCloseMessages);

  // Every word 0: only the inverted switches are on, and SpecialCount is 8.
  WriteFile(dir / "SpecCon.dat", Record({}) + Record({}) + Record({}));
  // There is no reset in between: this load must also turn off what the first one turned on.
  brolaj::LoadSpecialSwitches();
  EXPECT_EQ(Switches(), (std::vector<bool>{false, false, false, false, false, false, true, true, true, false, false,
                                           false}));
  EXPECT_EQ(brolaj::SpecialCount, 8);
  EXPECT_FALSE(brolaj::AutoCloseMessages);
}

TEST_F(SpecialSwitchesTest, WidthIsKeptWithin26And50) {
  // The stored word counts as unsigned: 65535 gives the upper limit 50, where a signed reading,
  // -1, would give 26.
  for (const auto& [stored, width] : {std::pair{10, 26}, {0, 26}, {26, 26}, {50, 50}, {80, 50}, {65535, 50}}) {
    WriteFile(dir / "SpecCon.dat", Record({}) + Record({0, 0, uint16_t(stored)}));
    brolaj::LoadSpecialSwitches();
    EXPECT_EQ(brolaj::SpecialWidth, width) << stored;
  }
}

TEST_F(SpecialSwitchesTest, RecordsTheFileDoesNotHoldWholeChangeNothing) {
  const std::string three = Record(kValues) + Record({0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1}) + Record({1});
  // 25 bytes, one short of a record: even its twelve whole words are not taken.
  WriteFile(dir / "SpecCon.dat", three.substr(0, 25));
  brolaj::LoadSpecialSwitches();
  EXPECT_EQ(brolaj::SpecialValues, Words{});
  // 51 bytes: the first record is whole, the second lacks its last byte. Its width word, 40, is in
  // the file, yet the width stays 26.
  WriteFile(dir / "SpecCon.dat", three.substr(0, 26 + 25));
  brolaj::LoadSpecialSwitches();
  EXPECT_EQ(brolaj::SpecialValues, kValues);
  EXPECT_EQ(brolaj::SpecialWidth, 26);
  EXPECT_FALSE(brolaj::AutoCloseMessages);
  // 77 of 78 bytes: the third record's first word, which turns on SpecialSwitch12, is there, but
  // the switch stays off until the record is whole.
  WriteFile(dir / "SpecCon.dat", three.substr(0, 3 * 26 - 1));
  brolaj::LoadSpecialSwitches();
  EXPECT_EQ(brolaj::SpecialWidth, 40);
  EXPECT_TRUE(brolaj::AutoCloseMessages);
  EXPECT_FALSE(brolaj::SpecialSwitch12);
  WriteFile(dir / "SpecCon.dat", three);
  brolaj::LoadSpecialSwitches();
  EXPECT_TRUE(brolaj::SpecialSwitch12);
}

TEST_F(SpecialSwitchesTest, SelfClosingReachesTheMessageBoxes) {
  WriteFile(dir / "SpecCon.dat", Record({}) + Record({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  brolaj::LoadSpecialSwitches();
  term::HeadlessBackEnd screen(80, 25);
  tv::TApplication app(screen);
  app.Init();
  // The script below holds no key, so cmOK can only come from the box closing itself as the
  // counter goes from 100 to 101.
  brolaj::SecondsCounter = 100;
  // Nobody presses a key: the box closes itself once a second has passed.
  screen.Ticks(3).Do([] { ++brolaj::SecondsCounter; }).Ticks(1);
  EXPECT_EQ(brolaj::DialogMessageBox("Salvat", brolaj::mfInformation | brolaj::mfOKButton), brolaj::cmOK);
}

}  // namespace

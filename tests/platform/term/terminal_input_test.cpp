// Decoding of get_wch's tokens into events: Esc alone and Esc as Alt, sequences that ncursesw
// left undecoded (xterm keys, SGR and X10 mouse reports) and hostile input, which must end
// without a hang and without typing stray text.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/term/terminal_input.h"

namespace term {
namespace {

constexpr int32_t kSequenceWaitMs = 25;

// What the terminal sent, token by token; a gap is a moment when nothing more arrives.
struct Gap {};

class TerminalInputTest : public testing::Test {
 protected:
  TerminalInputTest()
      : input_([this](int32_t ms) { return Take(ms); }, FunctionKeyLayout::Xterm, kSequenceWaitMs) {}

  void Send(std::u32string chars) {
    for (char32_t c : chars) script_.push_back(TerminalToken::Char(c));
  }
  void SendKey(std::string name) { script_.push_back(TerminalToken::Key(std::move(name))); }
  void SendGap() { script_.push_back(std::nullopt); }
  void SendResize() { script_.push_back(TerminalToken::Resize()); }

  // Every event until the input is used up, as "key 2D00/08", "mouse 9,4/1", "resize".
  std::vector<std::string> Decoded() {
    std::vector<std::string> out;
    int idle = 0;
    for (int guard = 0; guard < 10000 && idle < 3; ++guard) {
      const std::optional<InputEvent> e = input_.Next(100);
      if (!e) {
        if (script_.empty()) ++idle;
        continue;
      }
      idle = 0;
      char buffer[48];
      switch (e->kind) {
        case InputEvent::Kind::Key:
          std::snprintf(buffer, sizeof buffer, "key %04X/%02X", e->keyCode, e->shiftState);
          break;
        case InputEvent::Kind::Mouse:
          std::snprintf(buffer, sizeof buffer, "mouse %d,%d/%d", e->x, e->y, e->buttons);
          break;
        case InputEvent::Kind::Resize: std::snprintf(buffer, sizeof buffer, "resize"); break;
      }
      out.push_back(buffer);
    }
    return out;
  }

  std::vector<int32_t> waits_;  // the timeouts asked of the source, in order

 private:
  std::optional<TerminalToken> Take(int32_t ms) {
    waits_.push_back(ms);
    if (script_.empty()) return std::nullopt;
    std::optional<TerminalToken> t = script_.front();
    script_.pop_front();
    return t;
  }

  std::deque<std::optional<TerminalToken>> script_;
  TerminalInput input_;
};

using Events = std::vector<std::string>;

TEST_F(TerminalInputTest, LoneEscIsEscWithoutWaiting) {
  Send(U"\x1b");
  EXPECT_EQ(Decoded(), Events{"key 011B/00"});
  // The first read waits for input; whether more came with the ESC is asked without waiting.
  ASSERT_GE(waits_.size(), 2u);
  EXPECT_EQ(waits_[0], 100);
  EXPECT_EQ(waits_[1], 0);
}

TEST_F(TerminalInputTest, EscWithAKeyIsAlt) {
  Send(U"\x1bx\x1bX\x1b" "3\x1b \x1b=\x1b-");
  SendKey("KEY_F(3)");  // not preceded by ESC: plain F3
  Send(U"\x1b");
  SendKey("KEY_F(1)");
  EXPECT_EQ(Decoded(), (Events{"key 2D00/08", "key 2D00/08", "key 7A00/08", "key 0200/08", "key 8300/08",
                              "key 8200/08", "key 3D00/00", "key 6800/08"}));
}

TEST_F(TerminalInputTest, EscThenAKeyLaterAreTwoKeys) {
  Send(U"\x1b");
  SendGap();
  Send(U"x");
  EXPECT_EQ(Decoded(), (Events{"key 011B/00", "key 2D78/00"}));
}

TEST_F(TerminalInputTest, DoubleEsc) {
  Send(U"\x1b\x1b");
  SendGap();
  Send(U"\x1b\x1b\x1b");
  EXPECT_EQ(Decoded(), (Events{"key 011B/08", "key 011B/08", "key 011B/00"}));
}

TEST_F(TerminalInputTest, UndecodedXtermKeys) {
  Send(U"\x1b[1;5P\x1b[3;2~\x1bOP\x1b[[B\x1b\x1b[A");
  EXPECT_EQ(Decoded(), (Events{"key 5E00/04", "key 0700/03", "key 3B00/00", "key 3C00/00", "key 9800/08"}));
}

TEST_F(TerminalInputTest, AltShiftOIsNotASequence) {
  Send(U"\x1bO");
  EXPECT_EQ(Decoded(), Events{"key 1800/08"});
}

TEST_F(TerminalInputTest, UnknownSequencesAreNotTyped) {
  Send(U"\x1b[99~a\x1b[?62;c\x1b[1 qb\x1bOxc\x1b[200~d");
  EXPECT_EQ(Decoded(), (Events{"key 1E61/00", "key 3062/00", "key 2E63/00", "key 2064/00"}));
}

TEST_F(TerminalInputTest, SequenceCutShortEndsAfterTheWait) {
  Send(U"\x1b[1;");
  SendGap();
  Send(U"a");
  EXPECT_EQ(Decoded(), Events{"key 1E61/00"});
  // The bytes of the sequence are waited for at most the short sequence wait.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(waits_[i], kSequenceWaitMs) << i;
}

TEST_F(TerminalInputTest, WhatInterruptsASequenceIsInputOfItsOwn) {
  Send(U"\x1b[1");
  SendKey("KEY_UP");
  Send(U"\x1b[2\r\x1b[<0;5");
  SendResize();
  Send(U"\x1b[\x1b");
  EXPECT_EQ(Decoded(), (Events{"key 4800/00", "key 1C0D/00", "resize", "key 011B/00"}));
}

TEST_F(TerminalInputTest, EscBeforeAResize) {
  Send(U"\x1b");
  SendResize();
  EXPECT_EQ(Decoded(), (Events{"key 011B/00", "resize"}));
}

TEST_F(TerminalInputTest, OverlongSequenceIsDroppedWhole) {
  Send(U"\x1b[" + std::u32string(300, U'1') + U"~z");
  EXPECT_EQ(Decoded(), Events{"key 2C7A/00"});
}

TEST_F(TerminalInputTest, SgrMousePressDragRelease) {
  Send(U"\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<32;13;6M\x1b[<0;13;6m");
  Send(U"\x1b[<2;1;1M\x1b[<2;1;1m");
  EXPECT_EQ(Decoded(), (Events{"mouse 9,4/1", "mouse 11,5/1", "mouse 12,5/1", "mouse 12,5/0", "mouse 0,0/2",
                              "mouse 0,0/0"}));
}

TEST_F(TerminalInputTest, BothButtonsHeldThenReleasedOneByOne) {
  Send(U"\x1b[<0;3;3M\x1b[<2;3;3M\x1b[<0;3;3m\x1b[<2;3;3m");
  EXPECT_EQ(Decoded(), (Events{"mouse 2,2/1", "mouse 2,2/3", "mouse 2,2/2", "mouse 2,2/0"}));
}

TEST_F(TerminalInputTest, WheelAndMiddleButtonAreIgnored) {
  Send(U"\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<1;3;3M\x1b[<1;3;3ma");
  EXPECT_EQ(Decoded(), Events{"key 1E61/00"});
}

TEST_F(TerminalInputTest, MalformedMouseReports) {
  Send(U"\x1b[<0;3M\x1b[<0;1;1;1M\x1b[<1234567;1;1M\x1b[<0;;1M\x1b[<0;1;99999M\x1b[<0;1;1Xq");
  EXPECT_EQ(Decoded(), Events{"key 1071/00"});
}

TEST_F(TerminalInputTest, X10MouseReports) {
  // button + 32, column + 33, row + 33; button 3 releases
  Send(U"\x1b[M !!\x1b[M#+&");
  EXPECT_EQ(Decoded(), (Events{"mouse 0,0/1", "mouse 10,5/0"}));
}

TEST_F(TerminalInputTest, UnicodeWithoutACodeIsNotTyped) {
  Send(U"€ă\x1b€");
  EXPECT_EQ(Decoded(), Events{"key 0086/00"});
}

TEST_F(TerminalInputTest, UnknownKeyNamesAreIgnored) {
  SendKey("KEY_MOUSE");
  SendKey("kFOO");
  SendKey("kIC5");
  EXPECT_EQ(Decoded(), Events{"key 0400/04"});
}

}  // namespace
}  // namespace term

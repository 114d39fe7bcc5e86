// The calculator's arithmetic and display: digits, the point, Backspace and the sign, the
// pending operator with "%", results written with up to 10 decimals and "Error" for a
// division by zero or a result too long for the display, and the clipboard keys.
#include "tools/calculator_display.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_user_interface.h"
#include "ui/clipboard.h"

namespace {

using brolaj::CalculatorDisplay;
using Status = CalculatorDisplay::Status;

struct Display {
  Display() : display(tv::TRect(0, 0, 18, 1)) {}
  Display& Keys(const std::string& keys) {
    for (char c : keys) display.CalcKey(uint8_t(c));
    return *this;
  }
  void Event(tv::TEvent e) { display.HandleEvent(e); }
  CalculatorDisplay display;
};

TEST(CalculatorDisplayTest, KeySequencesShowTheirResults) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"100+10%", "110"},                  // 100 plus 10 per cent of 100
      {"100+10%=", "110"},                 // "=" after "%" changes nothing
      {"100-10%", "90"},
      {"50*10%", "5"},                     // after "*" the per cent is a hundredth
      {"50/10%", "500"},
      {"7*6=", "42"},
      {"7*6\r", "42"},                     // Enter acts as "="
      {"10-15=", "-5"},
      {"5+3+2=", "10"},                    // each operator applies the pending one
      {"5+*3=", "15"},                     // a second operator replaces the first
      {"2/3=", "0.6666666667"},            // 10 decimals, rounded
      {"1.5.2", "1.52"},                   // one point only
      {"1234567890123456", "123456789012345"},  // 15 digits at most
      {"123456789012345.", "123456789012345"},  // no room for the point
      {"12\b", "1"},
      {"5\b", "0"},
      {"2_", "-2"},
      {"2\xF1\xF1", "2"},
      {"3*_", "-3"},                       // the sign toggles the result too
      {"99999999999999*10=", "999999999999990"},
      {"0.1+0.2=", "0.3"},
      {"12+c", "0"},                       // keys are upper-cased: "c" clears
      {"42=7", "7"},                       // after a result a digit starts a new number
      {"9x", "9"},                         // other keys do nothing
  };
  for (const auto& c : cases) {
    Display d;
    d.Keys(c.keys);
    EXPECT_EQ(d.display.Shown(), c.shown) << c.keys;
  }
}

TEST(CalculatorDisplayTest, ErrorStaysUntilC) {
  const char* errors[] = {
      "1/0=",                             // division by zero
      "999999999999999*10=",              // 16 digits: 27 characters with 10 decimals
      "999999999999999*999999999999999=",  // far beyond the display
  };
  for (const char* keys : errors) {
    Display d;
    d.Keys(keys);
    EXPECT_EQ(d.display.Shown(), "Error") << keys;
    EXPECT_EQ(d.display.GetStatus(), Status::error);
    d.Keys("5+_=\b.");
    EXPECT_EQ(d.display.Shown(), "Error") << keys;
    d.Keys("C");
    EXPECT_EQ(d.display.Shown(), "0");
    d.Keys("4+4=");
    EXPECT_EQ(d.display.Shown(), "8");
  }
}

TEST(CalculatorDisplayTest, PastedNumbersTooLongForTheDisplayShowError) {
  const struct {
    const char* clip;
    const char* shown;
  } cases[] = {{"1e5", "100000"}, {"1e4000", "Error"}, {"0.000000000049", "0"}, {"-1e15", "Error"}};
  for (const auto& c : cases) {
    Display d;
    brolaj::SetClipboardText(c.clip);
    d.Event(tv::TEvent::Key(tv::kbShiftIns));
    EXPECT_EQ(d.display.Shown(), c.shown) << c.clip;
  }
}

TEST(CalculatorDisplayTest, CopyKeepsTheSignAndLeavesErrorOut) {
  Display d;
  d.Keys("10-15=");
  d.Event(tv::TEvent::Key(tv::kbCtrlIns));
  EXPECT_EQ(brolaj::ClipboardText(), "-5");
  brolaj::SetClipboardText("7");
  d.Keys("C1/0=");
  d.Event(tv::TEvent::Command(brolaj::cmCopyNumber));
  EXPECT_EQ(brolaj::ClipboardText(), "7");
}

TEST(CalculatorDisplayTest, PasteClearsAndShowsTheClipboardsNumber) {
  Display d;
  d.Keys("1/0=");
  brolaj::SetClipboardText("-12.50");
  d.Event(tv::TEvent::Key(tv::kbShiftIns));
  EXPECT_EQ(d.display.Shown(), "-12.5");
  d.Keys("+2=");
  EXPECT_EQ(d.display.Shown(), "-10.5");

  brolaj::SetClipboardText("abc");  // no number: nothing changes
  d.Event(tv::TEvent::Command(brolaj::cmPasteNumber));
  EXPECT_EQ(d.display.Shown(), "-10.5");
  brolaj::SetClipboardText("");  // empty counts as 0
  d.Event(tv::TEvent::Key(tv::kbShiftIns));
  EXPECT_EQ(d.display.Shown(), "0");
  d.Keys("3");  // the pasted number is a result: typing starts a new one
  EXPECT_EQ(d.display.Shown(), "3");
}

TEST(CalculatorDisplayTest, AltF3RingsTwelveBells) {
  testing_support::ScriptedUserInterface ui;
  Display d;
  tv::TEvent e = tv::TEvent::Key(tv::kbAltF3);
  d.display.HandleEvent(e);
  EXPECT_EQ(ui.beeps(), 12);
  EXPECT_EQ(e.what, tv::evNothing);
}

TEST(CalculatorDisplayTest, CalcNumberOutlivesTheDisplayAndANewOneStartsCleared) {
  {
    Display d;
    d.Keys("123");
  }
  EXPECT_EQ(brolaj::CalcNumber, "123");
  Display fresh;
  EXPECT_EQ(brolaj::CalcNumber, "0");
  EXPECT_EQ(fresh.display.Shown(), "0");
}

}  // namespace

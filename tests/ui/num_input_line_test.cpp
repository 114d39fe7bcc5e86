// The suite's input line: record sizes and contents by field kind, the one-operator
// expressions and the two refusals with their messages, Alt+=, the clipboard keys and
// commands, the characters a numeric line lets through, and a numeric line in a dialog.
#include "ui/num_input_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/term/headless_back_end.h"
#include "platform/tv/application.h"
#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "support/scripted_user_interface.h"
#include "ui/clipboard.h"

namespace {

using brolaj::FieldFormat;
using brolaj::NumInputLine;
using testing_support::ScriptedUserInterface;
using Bytes = std::vector<uint8_t>;

// The flags both refusals must pass to the message box; the message box tests show this value as a
// box titled Eroare with a single OK button.
constexpr uint16_t kErrorBox = 0x0401;
const FieldFormat kTwoDecimals{-1000, 1000, brolaj::fkExtended, 10, 2};

// A line that has been focused, so that it takes keys.
struct Line {
  explicit Line(const FieldFormat& format, int32_t maxLen = 15)
      : line(tv::TRect(0, 0, 20, 1), maxLen, format) {
    // The line has no owner here to give it the focus, so the states are set by hand.
    line.SetState(tv::sfSelected, true);
    line.SetState(tv::sfFocused, true);
  }
  void Key(uint16_t code) {
    tv::TEvent e = tv::TEvent::Key(code);
    line.HandleEvent(e);
  }
  void Type(std::string_view s) {
    // The cast keeps a character above 127 from turning into a negative code where char is signed.
    for (char c : s) Key(tv::KeyForChar(uint8_t(c)));
  }
  Bytes Data() {
    // Sized from the line itself, because GetData throws on a record of another size.
    Bytes rec(line.DataSize());
    line.GetData(rec);
    return rec;
  }
  NumInputLine line;
};

TEST(NumInputLineTest, RecordSizeFollowsTheKind) {
  // A text record is a length byte followed by room for the maximum length, so a limit of 20 gives
  // 21 bytes. The numeric sizes depend on the kind and not on that limit.
  const struct {
    FieldFormat format;
    size_t size;
  } cases[] = {{brolaj::kTextFormat, 21}, {brolaj::kRealFormat, 6}, {brolaj::kLongFormat, 4},
               {brolaj::kWordFormat, 2},  {brolaj::kRawWordFormat, 2}, {brolaj::kByteFormat, 1},
               {kTwoDecimals, 10}};
  for (const auto& c : cases) {
    NumInputLine line(tv::TRect(0, 0, 10, 1), 20, c.format);
    EXPECT_EQ(line.DataSize(), c.size) << int(c.format.fieldKind);
  }
}

TEST(NumInputLineTest, PuttingValuesInWritesThemWithoutTrailingZeros) {
  // Integers are stored low byte first. In a real, the first byte is the exponent plus 129 and the
  // last holds the top bits of the fraction without the leading 1: 0x84 gives 2^3 and 0x48 gives 1
  // + 72/128 = 1.5625, together 12.5. An exponent byte of 0 means zero.
  const struct {
    FieldFormat format;
    Bytes rec;
    std::string text;
  } cases[] = {
      {brolaj::kRealFormat, {0x84, 0, 0, 0, 0, 0x48}, "12.5"},  // 1.5625 x 2^3
      {brolaj::kRealFormat, {0x83, 0, 0, 0, 0, 0x60}, "7"},     // 1.75 x 2^2
      {brolaj::kRealFormat, {0, 0, 0, 0, 0, 0}, "0"},
      {brolaj::kLongFormat, {0xFB, 0xFF, 0xFF, 0xFF}, "-5"},
      {brolaj::kWordFormat, {0xFF, 0xFF}, "65535"},
      {brolaj::kByteFormat, {200}, "200"},
      {brolaj::kTextFormat, {3, 'a', ' ', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "a b"},
  };
  for (const auto& c : cases) {
    NumInputLine line(tv::TRect(0, 0, 20, 1), 15, c.format);
    line.SetData(c.rec);
    EXPECT_EQ(line.Text(), c.text);
    // New data arrives fully selected, so the first key typed replaces it.
    EXPECT_EQ(line.SelStart(), 0);
    EXPECT_EQ(line.SelEnd(), int32_t(c.text.size()));
  }
}

TEST(NumInputLineTest, ReadingBackRemovesSpacesAndRoundsIntegersToEven) {
  // Halves go to the even neighbour: 12.5 is stored as 12 but 13.5 as 14. An empty line counts as
  // 0, and 1 200 loses its space and becomes 0x04B0.
  const struct {
    FieldFormat format;
    std::string text;
    Bytes rec;
  } cases[] = {
      {brolaj::kLongFormat, "1 200", {0xB0, 0x04, 0, 0}},
      {brolaj::kLongFormat, "", {0, 0, 0, 0}},
      {brolaj::kLongFormat, "-2", {0xFE, 0xFF, 0xFF, 0xFF}},
      {brolaj::kByteFormat, "12.5", {12}},
      {brolaj::kByteFormat, "13.5", {14}},
      {brolaj::kWordFormat, "65 535", {0xFF, 0xFF}},
      {brolaj::kRealFormat, "237.5", {0x88, 0, 0, 0, 0x80, 0x6D}},  // 1.85546875 x 2^7
  };
  for (const auto& c : cases) {
    Line l(c.format);
    l.line.SetText(c.text);
    EXPECT_EQ(l.Data(), c.rec) << c.text;
  }
}

TEST(NumInputLineTest, UnconvertedWordPassesItsBytesThrough) {
  Line l(brolaj::kRawWordFormat);
  l.line.SetText("12");
  // Neither direction converts: SetData leaves the shown 12 alone, and GetData leaves the caller's
  // bytes as they were.
  l.line.SetData(Bytes{0x34, 0x12});
  EXPECT_EQ(l.line.Text(), "12");
  Bytes rec{0xCD, 0xAB};
  l.line.GetData(rec);
  EXPECT_EQ(rec, (Bytes{0xCD, 0xAB}));
}

TEST(NumInputLineTest, WrongRecordSizeIsAProgrammingError) {
  NumInputLine line(tv::TRect(0, 0, 10, 1), 5, brolaj::kLongFormat);
  // A long needs exactly 4 bytes, so both a shorter record (2) and a longer one (6) are refused,
  // one in each direction.
  Bytes small(2);
  EXPECT_THROW(line.GetData(small), std::logic_error);
  EXPECT_THROW(line.SetData(Bytes(6)), std::logic_error);
}

TEST(NumInputLineTest, ValidComputesOneOperatorInPlace) {
  // The percent sign takes a percentage of the left side: 1250%19 is 1250 x 19 / 100 = 237.5. The
  // result is rounded to what the kind can show, which is why 7/2 becomes 4 in a long field.
  const struct {
    FieldFormat format;
    std::string typed;
    std::string shown;
  } cases[] = {
      {brolaj::kRealFormat, "1250%19", "237.5"},
      {brolaj::kRealFormat, "1200/12", "100"},
      {brolaj::kRealFormat, "1250*19", "23750"},
      {brolaj::kRealFormat, "2/3", "0.66667"},
      {brolaj::kLongFormat, "-5+3", "-2"},  // "+" is looked for before "-"
      {brolaj::kLongFormat, "10-", "10"},   // an empty side counts as 0
      {brolaj::kLongFormat, "7/2", "4"},    // 3.5: the even neighbour
      {brolaj::kLongFormat, "5/2", "2"},    // 2.5: the even neighbour
      {brolaj::kLongFormat, "1 200", "1 200"},  // a plain number stays as typed
      {kTwoDecimals, "1/8", "0.13"},
  };
  for (const auto& c : cases) {
    ScriptedUserInterface ui;
    Line l(c.format);
    l.line.SetText(c.typed);
    EXPECT_TRUE(l.line.Valid(tv::cmOK)) << c.typed;
    EXPECT_EQ(l.line.Text(), c.shown) << c.typed;
    EXPECT_TRUE(ui.messages().empty()) << c.typed;
  }
}

TEST(NumInputLineTest, NotANumberIsRefusedWithTheCursorWhereReadingStopped) {
  // When an operator was found, the cursor goes to it; otherwise it goes to the character where
  // reading stopped. In 1250*19% the star is tried before the percent sign, so the split is at 4
  // and not at 7.
  const struct {
    std::string typed;
    std::string shownAs;
    int32_t cursor;
  } cases[] = {
      {"10/0", "10/0", 2},           // division by zero
      {"1250*19%", "1250*19%", 4},   // the right part 19% is no number
      {"2+3+4", "2+3+4", 1},         // only one operation
      {"1 2..3", "12..3", 3},        // spaces go, the text shown without them
      {"e", "e", 0},
  };
  for (const auto& c : cases) {
    ScriptedUserInterface ui;
    // A refusal opens a message box, so an answer has to be waiting before Valid is called.
    ui.Answer(tv::cmOK);
    Line l(brolaj::kRealFormat);
    l.line.SetText(c.typed);
    EXPECT_FALSE(l.line.Valid(tv::cmOK)) << c.typed;
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "\x03Numar invalid....\r\x03(vezi:" + c.shownAs + ")");
    EXPECT_EQ(ui.messages()[0].flags, kErrorBox);
    EXPECT_EQ(l.line.Text(), c.shownAs);
    EXPECT_EQ(l.line.CurPos(), c.cursor) << c.typed;
    // Nothing is selected after this refusal, so typing goes on at the cursor instead of replacing
    // the text.
    EXPECT_EQ(l.line.SelStart(), l.line.SelEnd());
  }
}

TEST(NumInputLineTest, OutOfRangeIsRefusedWithTheBoundsAndTheTypedTextSelected) {
  // The range is checked on the computed value before rounding: 200+100 fails as 300, and 255.4
  // fails although it would round to 255.
  const struct {
    FieldFormat format;
    std::string typed;
    std::string message;
  } cases[] = {
      {brolaj::kByteFormat, "300", "Numarul trebuie sa fie intre 0 si 255."},
      {brolaj::kByteFormat, "200+100", "Numarul trebuie sa fie intre 0 si 255."},
      {brolaj::kByteFormat, "255.4", "Numarul trebuie sa fie intre 0 si 255."},
      {brolaj::kWordFormat, "-1", "Numarul trebuie sa fie intre 0 si 65535."},
      {brolaj::kLongFormat, "2147483648", "Numarul trebuie sa fie intre -2147483648 si 2147483647."},
      {brolaj::kRealFormat, "2e38",
       "Numarul trebuie sa fie intre -100000000000000000000000000000000000000 si "
       "100000000000000000000000000000000000000."},
  };
  for (const auto& c : cases) {
    ScriptedUserInterface ui;
    ui.Answer(tv::cmOK);
    Line l(c.format);
    l.line.SetText(c.typed);
    EXPECT_FALSE(l.line.Valid(tv::cmOK)) << c.typed;
    ASSERT_EQ(ui.messages().size(), 1u) << c.typed;
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(ui.messages()[0].flags, kErrorBox);
    EXPECT_EQ(l.line.Text(), c.typed);  // the expression, not its result
    EXPECT_EQ(l.line.SelStart(), 0);
    EXPECT_EQ(l.line.SelEnd(), int32_t(c.typed.size()));
  }
}

TEST(NumInputLineTest, CancelValidAndTextLinesAlwaysPass) {
  ScriptedUserInterface ui;  // no answers: any box would fail the test
  Line numeric(brolaj::kByteFormat);
  // 999 does not fit a byte, so these two calls pass because of their command and not because of
  // the value.
  numeric.line.SetText("999");
  EXPECT_TRUE(numeric.line.Valid(tv::cmCancel));
  EXPECT_TRUE(numeric.line.Valid(tv::cmValid));
  Line text(brolaj::kTextFormat);
  text.line.SetText("10/0");
  EXPECT_TRUE(text.line.Valid(tv::cmOK));
  EXPECT_TRUE(ui.messages().empty());
}

TEST(NumInputLineTest, AltEqualsComputesWhileTyping) {
  ScriptedUserInterface ui;
  Line l(brolaj::kRealFormat);
  l.Type("1200/12");
  l.Key(tv::kbAltEqual);
  EXPECT_EQ(l.line.Text(), "100");
  EXPECT_TRUE(ui.messages().empty());
  ui.Answer(tv::cmOK);
  // The line now holds /0, whose empty left side counts as 0. The division by zero is refused and
  // the text stays for correction.
  l.Type("/0");  // the result was selected: typing replaces it
  l.Key(tv::kbAltEqual);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(l.line.Text(), "/0");
}

TEST(NumInputLineTest, NumericLinesTakeOnlyWhatANumberOrExpressionHolds) {
  Line numeric(brolaj::kRealFormat);
  // The filter looks at single characters: the letters a and x and the comma are dropped, while e,
  // the space, the point and the operators stay. What remains need not be a number; judging that
  // is left to Valid.
  numeric.Type("1a2,3 .4e+5*-/%x");
  EXPECT_EQ(numeric.line.Text(), "123 .4e+5*-/%");
  Line text(brolaj::kTextFormat);
  text.Type("Ab,c");
  EXPECT_EQ(text.line.Text(), "Ab,c");
}

TEST(NumInputLineTest, CopyTakesTheWholeTextAndSelectsIt) {
  Line l(brolaj::kTextFormat, 10);
  l.Type("abc");
  // Moving the cursor drops any selection, which shows that copying takes the whole text and does
  // not depend on what was selected.
  l.line.SetCurPos(1);
  l.Key(tv::kbCtrlIns);
  EXPECT_EQ(brolaj::ClipboardText(), "abc");
  EXPECT_EQ(l.line.SelEnd(), 3);
  // Emptied so that the text found below can only come from the command.
  brolaj::SetClipboardText("");
  tv::TEvent command = tv::TEvent::Command(brolaj::cmCopyNumber);
  l.line.HandleEvent(command);
  // A handled command is cleared, so no other view acts on it again.
  EXPECT_EQ(command.what, tv::evNothing);
  EXPECT_EQ(brolaj::ClipboardText(), "abc");
}

TEST(NumInputLineTest, PasteInsertsInTextAndReplacesInNumbers) {
  brolaj::SetClipboardText("XY");
  Line text(brolaj::kTextFormat, 5);
  text.Type("abcd");
  // Pasting at 2 would give abXYcd, 6 characters; the limit of 5 drops the d.
  text.line.SetCurPos(2);
  text.Key(tv::kbShiftIns);
  EXPECT_EQ(text.line.Text(), "abXYc");  // cut to the maximum length
  EXPECT_EQ(text.line.SelEnd(), 5);

  brolaj::SetClipboardText("1234567");
  Line numeric(brolaj::kLongFormat, 5);
  numeric.Type("99");
  tv::TEvent command = tv::TEvent::Command(brolaj::cmPasteNumber);
  numeric.line.HandleEvent(command);
  // The 99 is replaced, not extended, and the clipboard's 7 digits are cut to the limit of 5.
  EXPECT_EQ(numeric.line.Text(), "12345");
}

TEST(NumInputLineTest, ClipboardBroadcastsReachOnlyTheFocusedLine) {
  brolaj::SetClipboardText("7");
  // Built without the Line helper, so it never receives the focused state. A broadcast is offered
  // to many views, and without the focus check each input line would take the paste.
  NumInputLine idle(tv::TRect(0, 0, 10, 1), 5, brolaj::kByteFormat);
  idle.SetText("1");
  tv::TEvent b = tv::TEvent::Broadcast(brolaj::cmPasteNumber);
  idle.HandleEvent(b);
  EXPECT_EQ(idle.Text(), "1");
  Line focused(brolaj::kByteFormat);
  tv::TEvent b2 = tv::TEvent::Broadcast(brolaj::cmPasteNumber);
  focused.line.HandleEvent(b2);
  EXPECT_EQ(focused.line.Text(), "7");
}

// In a dialog: an out-of-range byte keeps the dialog open, a corrected one closes it with
// its record.
TEST(NumInputLineTest, DialogStaysOpenUntilTheNumberFits) {
  ScriptedUserInterface ui;
  ui.Answer(tv::cmOK);
  term::HeadlessBackEnd screen(40, 12);
  tv::TApplication app(screen);
  app.Init();
  tv::TDialog dialog(tv::TRect(0, 0, 30, 8), "Pagini");
  // The dialog takes ownership; the returned pointer is valid only as long as the dialog lives.
  auto* line = dialog.Insert(std::make_unique<NumInputLine>(tv::TRect(2, 2, 8, 3), 5, brolaj::kByteFormat));
  dialog.Insert(std::make_unique<tv::TButton>(tv::TRect(10, 4, 20, 6), "O~K~", tv::cmOK, tv::bfDefault));
  // Puts the focus on the input line, so that the queued keys reach it and not the button.
  dialog.SelectNext(false);
  // The button adds nothing to the dialog's record, which is the single byte of the line.
  dialog.SetData(Bytes{1});
  // Enter presses the default button. Its cmOK makes the dialog ask the line's Valid, and 300 is
  // refused, so the dialog remains open for the rest of the queue.
  screen.Type("300").Key(tv::kbEnter);
  screen.Do([&] {
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(line->Text(), "300");
  });
  // The refusal left 300 selected, so 12*3 replaces it; the next Enter computes 36, which fits.
  screen.Type("12*3").Do([&] { EXPECT_EQ(line->Text(), "12*3"); }).Key(tv::kbEnter);
  // The queued keys are only worked through here, so everything above must be set up before this
  // call.
  EXPECT_EQ(tv::TProgram::deskTop->ExecView(&dialog), tv::cmOK);
  Bytes rec(dialog.DataSize());
  dialog.GetData(rec);
  EXPECT_EQ(rec, Bytes{36});
  EXPECT_EQ(line->Text(), "36");
  // Still the one message from 300: the corrected value was accepted without another box.
  EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace

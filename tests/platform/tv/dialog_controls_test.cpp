// A small dialog of every common control, drawn on the headless screen and compared with
// literal text and colours; then keys scripted against it and the data record compared
// with bytes built by hand; hot keys of labels, clusters and buttons.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/history.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"

namespace {

using namespace controltest;

class DialogControlsTest : public AppTest {
 protected:
  DialogControlsTest() : dialog(TRect(0, 0, 32, 9), "Date") {
    input = new TInputLine(TRect(8, 2, 20, 3), 20);
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~N~ume", input));
    dialog.Insert(std::unique_ptr<TInputLine>(input));
    dialog.Insert(std::make_unique<THistory>(TRect(20, 2, 23, 3), input, 7));
    radio = dialog.Insert(std::make_unique<TRadioButtons>(TRect(2, 4, 14, 6),
                                                          std::vector<std::string>{"~U~nu", "~D~oi"}));
    check = dialog.Insert(std::make_unique<TCheckBoxes>(TRect(15, 4, 28, 5),
                                                        std::vector<std::string>{"~I~ntrusi?"}));
    ok = dialog.Insert(std::make_unique<TButton>(TRect(4, 6, 14, 8), "O~K~", cmOK, bfDefault));
    cancel = dialog.Insert(std::make_unique<TButton>(TRect(16, 6, 26, 8), "Cancel", cmCancel, bfNormal));
    dialog.SelectNext(false);
    Bytes rec(21 + 2 + 2, 0);
    rec[0] = 3;
    rec[1] = 'I', rec[2] = 'o', rec[3] = 'n';
    rec[21] = 1;  // "Doi"
    rec[23] = 1;  // "Intrusi?" checked
    dialog.SetData(rec);
  }

  RecordingDialog dialog;
  TInputLine* input;
  TRadioButtons* radio;
  TCheckBoxes* check;
  TButton* ok;
  TButton* cancel;
};

TEST_F(DialogControlsTest, MarkersShowTheFocusAndTheDefaultOnAMonochromeScreen) {
  TView::showMarkers = true;
  screen.Do([&] {
    EXPECT_EQ(DialogRow(0, 0, 2, 32), "║ »Nume  Ion        ▐↓▌        ║");  // the lit label
    EXPECT_EQ(DialogRow(0, 0, 5, 32), "║  (•) Doi                     ║");
    EXPECT_EQ(DialogRow(0, 0, 6, 32), "║    →  OK  ←▄    Cancel ▄     ║");  // the default button
  });
  screen.Key(kbTab).Do([&] {
    EXPECT_EQ(DialogRow(0, 0, 2, 32), "║  Nume  Ion        ▐↓▌        ║");
    // The focused item, « closing its column (the longest text, "Doi", and one blank).
    EXPECT_EQ(DialogRow(0, 0, 5, 32), "║ »(•) Doi«                    ║");
  });
  screen.Key(kbTab).Key(kbTab).Do([&] {
    EXPECT_EQ(DialogRow(0, 0, 6, 32), "║    »  OK  «▄    Cancel ▄     ║");  // the focused button
  });
  screen.Key(kbEsc);
  EXPECT_EQ(Run(dialog), cmCancel);
  TView::showMarkers = false;
}

TEST_F(DialogControlsTest, DrawsEveryControlInItsPlaceAndColours) {
  screen.Do([&] {
    EXPECT_EQ(DialogRow(0, 0, 0, 32), "╔═[■]════════ Date ════════════╗");
    EXPECT_EQ(DialogRow(0, 0, 1, 32), "║                              ║");
    EXPECT_EQ(DialogRow(0, 0, 2, 32), "║  Nume  Ion        ▐↓▌        ║");
    EXPECT_EQ(DialogRow(0, 0, 3, 32), "║                              ║");
    EXPECT_EQ(DialogRow(0, 0, 4, 32), "║  ( ) Unu      [X] Intrusi?   ║");
    EXPECT_EQ(DialogRow(0, 0, 5, 32), "║  (•) Doi                     ║");
    EXPECT_EQ(DialogRow(0, 0, 6, 32), "║       OK   ▄    Cancel ▄     ║");
    EXPECT_EQ(DialogRow(0, 0, 7, 32), "║     ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀     ║");
    EXPECT_EQ(DialogRow(0, 0, 8, 32), "╚══════════════════════════════╝");
    // The input line has the focus: its label is lit, its text selected.
    EXPECT_EQ(screen.AttrAt(3, 3), kLabelLightHot);
    EXPECT_EQ(screen.AttrAt(4, 3), kLabelLight);
    EXPECT_EQ(screen.AttrAt(9, 3), kInputSelected);
    EXPECT_EQ(screen.AttrAt(12, 3), kInputNormal);
    EXPECT_EQ(screen.AttrAt(20, 3), kHistorySides);
    EXPECT_EQ(screen.AttrAt(21, 3), kHistoryArrow);
    EXPECT_EQ(screen.AttrAt(7, 5), kClusterHot);  // U of Unu
    EXPECT_EQ(screen.AttrAt(8, 5), kClusterNormal);
    EXPECT_EQ(screen.AttrAt(8, 7), kButtonDefault);  // O of OK
    EXPECT_EQ(screen.AttrAt(9, 7), kButtonHot);
    EXPECT_EQ(screen.AttrAt(13, 7), kButtonShadow);
    EXPECT_EQ(screen.AttrAt(18, 7), kButtonNormal);
    EXPECT_EQ(screen.CursorX(), 12);  // after "Ion"
    EXPECT_EQ(screen.CursorY(), 3);
  });
  screen.Key(kbEsc);
  EXPECT_EQ(Run(dialog), cmCancel);
}

TEST_F(DialogControlsTest, ScriptedKeysChangeTheRecord) {
  screen.Type("Maria");  // replaces the selected text
  screen.Key(kbTab).Key(kbDown);  // to the radio buttons: "Doi" to "Unu" (wrapping)
  screen.Key(kbTab).Key(kbSpace);  // to the check box: unchecked
  screen.Key(kbEnter);  // the default button
  EXPECT_EQ(Run(dialog), cmOK);
  Bytes expected(25, 0);
  expected[0] = 5;
  for (int i = 0; i < 5; ++i) expected[size_t(1 + i)] = uint8_t("Maria"[i]);
  EXPECT_EQ(Data(dialog), expected);
}

TEST_F(DialogControlsTest, HotKeysReachControlsFromAnywhere) {
  screen.Key(GetAltCode('d')).Do([&] {
    EXPECT_EQ(dialog.Current(), radio);
    EXPECT_EQ(radio->Value(), 1);
  });
  screen.Key(GetAltCode('u')).Do([&] { EXPECT_EQ(radio->Value(), 0); });
  screen.Key(GetAltCode('i')).Do([&] {
    EXPECT_EQ(dialog.Current(), check);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(screen.AttrAt(4, 3), kLabelNormal);  // the label is lit only with its line
  });
  // A plain letter the focused check box does not take goes to the label.
  screen.Key(KeyForChar('n')).Do([&] {
    EXPECT_EQ(dialog.Current(), input);
    EXPECT_EQ(screen.AttrAt(4, 3), kLabelLight);
  });
  // In the input line a plain letter is typed, not a hot key.
  screen.Key(KeyForChar('k')).Do([&] { EXPECT_EQ(input->Text(), "k"); });
  screen.Key(GetAltCode('k'));
  EXPECT_EQ(Run(dialog), cmOK);
}

TEST_F(DialogControlsTest, PlainHotLetterPressesAButtonWhenTheFocusedViewLeavesIt) {
  screen.Key(GetAltCode('i')).Key(KeyForChar('k'));
  EXPECT_EQ(Run(dialog), cmOK);
}

TEST_F(DialogControlsTest, EnterPressesTheFocusedButtonElseTheDefault) {
  screen.Key(kbShiftTab).Do([&] {
    EXPECT_EQ(dialog.Current(), cancel);
    EXPECT_FALSE(ok->AmDefault());
    EXPECT_EQ(screen.AttrAt(8, 7), kButtonNormal);  // OK no longer looks default
    EXPECT_EQ(screen.AttrAt(19, 7), kButtonSelected);
  });
  screen.Key(kbEnter);
  EXPECT_EQ(Run(dialog), cmCancel);
  EXPECT_TRUE(ok->AmDefault());  // Cancel gave Enter back when it lost the focus
}

TEST_F(DialogControlsTest, SpaceAndClickPressButtons) {
  screen.Key(kbShiftTab).Key(kbSpace);
  EXPECT_EQ(Run(dialog), cmCancel);
  // The first click on a button that has no focus also presses it.
  screen.Click(8, 7);
  EXPECT_EQ(Run(dialog), cmOK);
  // A press released outside the face does nothing.
  screen.Mouse(20, 7, term::kMouseLeft).Mouse(30, 9, term::kMouseLeft).Mouse(30, 9, 0).Key(kbEsc);
  EXPECT_EQ(Run(dialog), cmCancel);
  EXPECT_EQ(dialog.Current(), cancel);  // the press still took the focus
}

TEST_F(DialogControlsTest, ClicksOnLabelAndClusterItems) {
  screen.Click(7, 6);  // "Doi" of the radio buttons
  screen.Do([&] { EXPECT_EQ(radio->Value(), 1); });
  screen.Click(3, 3).Do([&] { EXPECT_EQ(dialog.Current(), input); });  // the label
  screen.Click(17, 5).Do([&] { EXPECT_EQ(check->Value(), 0); });
  screen.Key(kbEsc);
  Run(dialog);
}

TEST_F(DialogControlsTest, WrongRecordSizeIsAProgrammingError) {
  Bytes small(24);
  EXPECT_THROW(dialog.GetData(small), std::logic_error);
  EXPECT_THROW(dialog.SetData(Bytes(26)), std::logic_error);
  EXPECT_THROW(radio->SetData(Bytes(1)), std::logic_error);
}

}  // namespace

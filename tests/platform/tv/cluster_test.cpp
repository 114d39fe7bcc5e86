// Radio buttons and check boxes: items laid out in columns, arrows that wrap and step by
// column, Space and hot keys, and the 16-bit record.
#include "platform/tv/cluster.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace {

using namespace controltest;

TEST(ClusterTest, ItemsThatDoNotFitGoOnInColumns) {
  Painter p(30, 2);
  p.Add(std::make_unique<TRadioButtons>(TRect(0, 0, 30, 2),
                                        std::vector<std::string>{"~A~", "~B~b", "~C~", "~D~dd", "~E~"}));
  // Each column is its longest text plus the icon and a gap of 6 wide.
  EXPECT_EQ(p.Row(0, 30), " (•) A   ( ) C    ( ) E       ");
  EXPECT_EQ(p.Row(1, 30), " ( ) Bb  ( ) Ddd              ");
}

TEST(ClusterTest, ArrowsMoveTheRadioChoiceWrappingAndByColumn) {
  TRadioButtons radio(TRect(0, 0, 30, 2), {"~A~", "~B~b", "~C~", "~D~dd", "~E~"});
  radio.SetState(sfSelected | sfFocused, true);
  Press(radio, kbDown);
  EXPECT_EQ(radio.Value(), 1);
  Press(radio, kbRight);
  EXPECT_EQ(radio.Value(), 3);
  Press(radio, kbRight);  // no column further: the next row from the first column
  EXPECT_EQ(radio.Value(), 0);
  Press(radio, kbUp);
  EXPECT_EQ(radio.Value(), 4);
  Press(radio, kbLeft);
  EXPECT_EQ(radio.Value(), 2);
  Press(radio, kbDown);
  Press(radio, kbDown);
  Press(radio, kbDown);
  EXPECT_EQ(radio.Value(), 0);  // past the last item back to the first
}

TEST(ClusterTest, CheckBoxesKeepOneBitPerItem) {
  std::vector<std::string> items;
  for (char c = 'a'; c < 'a' + 10; ++c) items.push_back(std::string("~") + c + "~ item");
  TCheckBoxes check(TRect(0, 0, 40, 5), items);
  check.SetState(sfSelected | sfFocused, true);
  Press(check, kbSpace);  // item 0
  Press(check, GetAltCode('j'));  // item 9, also selected now
  EXPECT_EQ(check.Sel(), 9);
  Bytes rec(2);
  check.GetData(rec);
  EXPECT_EQ(rec, (Bytes{0x01, 0x02}));
  Press(check, kbSpace);
  check.GetData(rec);
  EXPECT_EQ(rec, (Bytes{0x01, 0x00}));
  check.SetData(Bytes{0xFF, 0x03});
  EXPECT_TRUE(check.Mark(9));
  EXPECT_EQ(check.Value(), 0x03FF);
}

TEST(ClusterTest, SingleCheckBoxAndRadioRecord) {
  Painter p(16, 2);
  auto* one = p.Add(std::make_unique<TCheckBoxes>(TRect(0, 0, 16, 1), std::vector<std::string>{"Intrusi?"}));
  // One row: the second item goes into a second column.
  auto* radio = p.Add(std::make_unique<TRadioButtons>(TRect(0, 1, 16, 2), std::vector<std::string>{"Da", "Nu"}));
  one->SetData(Bytes{1, 0});
  EXPECT_EQ(p.Row(0, 16), " [X] Intrusi?   ");
  radio->SetData(Bytes{1, 0});
  EXPECT_EQ(radio->Sel(), 1);  // the selection follows the chosen item
  EXPECT_EQ(p.Row(1, 16), " ( ) Da  (•) Nu ");
  Bytes rec(2);
  radio->GetData(rec);
  EXPECT_EQ(rec, (Bytes{1, 0}));
}

}  // namespace

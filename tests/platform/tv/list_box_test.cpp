// List boxes: two columns with a divider, navigation by keys and the bar, double click and
// Space selecting through the owner, an empty list; the sorted list box's incremental
// search with its dot and directory rules, and the focus broadcast.
#include "platform/tv/list_box.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/tv/scroll_bar.h"

namespace {

using namespace controltest;

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("I" + std::to_string(i));
  return items;
}

class ListBoxTest : public AppTest {
 protected:
  ListBoxTest() : dialog(TRect(0, 0, 30, 8), "") {
    bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(1, 4, 21, 5)));
    list = dialog.Insert(std::make_unique<TListBox>(TRect(1, 1, 21, 4), 2, bar));
    list->NewList(Items(10));
  }
  RecordingDialog dialog;
  TScrollBar* bar;
  TListBox* list;
};

TEST_F(ListBoxTest, TwoColumnsWithADivider) {
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(1, 2, 20), " I0       │ I3      ");
    EXPECT_EQ(screen.TextAt(1, 4, 20), " I2       │ I5      ");
    EXPECT_EQ(screen.AttrAt(2, 2), kListFocused);
    EXPECT_EQ(screen.AttrAt(2, 3), kListNormal);
    EXPECT_EQ(screen.AttrAt(11, 2), kListDivider);
  });
  screen.Key(kbEsc);
  Run(dialog);
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndScrollByColumns) {
  screen.Key(kbRight).Key(kbDown).Do([&] { EXPECT_EQ(list->focused, 4); });
  screen.Key(kbPgDn).Do([&] {
    EXPECT_EQ(list->focused, 9);  // 4 + 6, kept within the list
    EXPECT_EQ(list->topItem, 6);
    EXPECT_EQ(bar->value, 9);
    EXPECT_EQ(screen.TextAt(1, 2, 20), " I6       │ I9      ");
  });
  screen.Key(kbHome).Do([&] { EXPECT_EQ(list->focused, 6); });
  screen.Key(kbCtrlPgUp).Do([&] {
    EXPECT_EQ(list->focused, 0);
    EXPECT_EQ(list->topItem, 0);
  });
  screen.Key(kbCtrlPgDn).Key(kbEsc);
  Run(dialog);
  EXPECT_EQ(Data(*list), (Bytes{9, 0}));
}

TEST_F(ListBoxTest, TheBarMovesTheFocus) {
  screen.Click(20, 5).Click(20, 5).Do([&] {  // the bar's right arrow, twice
    EXPECT_EQ(list->focused, 2);
    EXPECT_EQ(dialog.Current(), list);
  });
  screen.Key(kbEsc);
  Run(dialog);
}

TEST_F(ListBoxTest, DoubleClickAndSpaceSelectThroughTheOwner) {
  screen.Click(13, 3).Do([&] {
    EXPECT_EQ(list->focused, 4);
    EXPECT_EQ(dialog.Count(cmListItemSelected), 0u);
  });
  screen.Click(13, 3).Do([&] { EXPECT_EQ(dialog.Count(cmListItemSelected), 1u); });
  screen.Key(kbSpace).Key(kbEsc);
  Run(dialog);
  EXPECT_EQ(dialog.Count(cmListItemSelected), 2u);
}

TEST_F(ListBoxTest, EmptyListSaysSoAndRecordPutsTheFocus) {
  list->SetData(Bytes{7, 0});
  EXPECT_EQ(list->focused, 7);
  list->SetData(Bytes{0xFF, 0});
  EXPECT_EQ(list->focused, 9);
  list->NewList({});
  screen.Do([&] { EXPECT_EQ(screen.TextAt(1, 2, 20), " <empty>  │         "); }).Key(kbDown).Key(kbEsc);
  Run(dialog);
  EXPECT_EQ(list->focused, 0);
}

// A one-column viewer of fixed texts whose horizontal bar scrolls them sideways.
class Texts : public TListViewer {
 public:
  using TListViewer::TListViewer;
  std::string GetText(int32_t item, int32_t maxLen) override {
    return std::string("abcdefghij").substr(size_t(item), size_t(maxLen));
  }
};

TEST(ListViewerTest, HorizontalBarIndentsTheTexts) {
  Painter p(8, 2);
  auto* h = p.Add(std::make_unique<TScrollBar>(TRect(0, 1, 8, 2)));
  auto* list = p.Add(std::make_unique<Texts>(TRect(0, 0, 8, 1), 1, h, nullptr));
  list->SetRange(3);
  h->SetParams(0, 0, 4, 1, 1);
  EXPECT_EQ(p.Row(0, 8), " abcdefg");
  h->SetValue(2);
  EXPECT_EQ(p.Row(0, 8), " cdefghi");
}

class SortedListBoxTest : public ::testing::Test {
 protected:
  SortedListBoxTest() : owner(TRect(0, 0, 40, 10), "") {
    list = owner.Insert(std::make_unique<TSortedListBox>(TRect(1, 1, 31, 5), 2, nullptr));
    list->NewList({"ALFA.TXT", "BETA.DOC", "BETON.SAV", "PALETA.A", "PALETA.SAV", "DOCS\\", "PROBA\\", "..\\"});
  }
  // Types `c`; true when the list took the key.
  bool Type(char c, uint8_t shift = 0) {
    TEvent e = TEvent::Key(KeyForChar(uint8_t(c)), shift);
    list->HandleEvent(e);
    return e.what == evNothing;
  }
  RecordingDialog owner;
  TSortedListBox* list;
};

TEST_F(SortedListBoxTest, TypingSearchesIncrementallyUpperCased) {
  EXPECT_TRUE(Type('b'));
  EXPECT_EQ(list->focused, 1);
  Type('e');
  Type('t');
  Type('o');
  EXPECT_EQ(list->focused, 2);
  EXPECT_EQ(list->SearchText(), "BETO");
  EXPECT_TRUE(Type('x'));   // a letter that matches nothing is refused, and taken
  EXPECT_FALSE(Type('7'));  // other characters that match nothing pass on
  EXPECT_EQ(list->focused, 2);
  EXPECT_EQ(list->SearchText(), "BETO");
  Press(*list, kbBack);
  EXPECT_EQ(list->SearchText(), "BET");
  EXPECT_EQ(list->focused, 1);
}

TEST_F(SortedListBoxTest, DotTakesTheFocusedNameUpToItsDot) {
  Type('p');
  EXPECT_EQ(list->focused, 3);
  Type('.');
  EXPECT_EQ(list->SearchText(), "PALETA.");
  EXPECT_EQ(list->focused, 3);
  Type('s');
  EXPECT_EQ(list->focused, 4);
  // Arrows start a new search.
  Press(*list, kbUp);
  EXPECT_EQ(list->SearchText(), "");
}

TEST_F(SortedListBoxTest, ShiftOrALeadingDotSearchesDirectories) {
  Type('p', kbLeftShift);
  EXPECT_EQ(list->focused, 6);  // PROBA\, not the files that begin with P
  Press(*list, kbCtrlPgDn);
  Type('.');
  EXPECT_EQ(list->SearchText(), ".");
  EXPECT_EQ(list->focused, 7);
  Press(*list, kbCtrlPgUp);
  Type('d');
  EXPECT_EQ(list->focused, 0);  // no file begins with D: refused
  Type('d', kbLeftShift);
  EXPECT_EQ(list->focused, 5);  // still the first character: the directory DOCS
  Press(*list, kbCtrlPgUp);
  Type('a');
  Type('l', kbLeftShift);
  EXPECT_EQ(list->SearchText(), "AL");
  EXPECT_EQ(list->focused, 0);  // the shift counts at the first character only
}

TEST_F(SortedListBoxTest, AnUpperCaseFirstLetterStandsForShift) {
  Type('P');
  EXPECT_EQ(list->focused, 6);  // PROBA\, as with Shift
  Type('r');
  EXPECT_EQ(list->SearchText(), "PR");
  EXPECT_EQ(list->focused, 6);
  Press(*list, kbCtrlPgUp);
  Type('b');
  Type('E');
  EXPECT_EQ(list->focused, 1);  // only the first letter counts: BE among the files
}

TEST_F(SortedListBoxTest, EveryFocusChangeIsBroadcast) {
  owner.broadcasts.clear();
  owner.infos.clear();
  Type('b');
  Press(*list, kbDown);
  ASSERT_EQ(owner.Count(cmFileFocused), 2u);
  EXPECT_EQ(owner.infos.back(), &list->List()[2]);
}

}  // namespace

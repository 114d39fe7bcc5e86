// Menus opened with Alt+letter, F10 and the mouse, walked with the arrows, with key texts
// right-aligned, disabled commands greyed and item key codes reaching their commands.
#include <gtest/gtest.h>

#include "test_views.h"

namespace {

using namespace tvtest;

constexpr uint16_t cmOpen = 200;
constexpr uint16_t cmTest = 300;
constexpr uint16_t cmAlpha = 301;
constexpr uint16_t cmBeta = 302;
constexpr uint16_t cmIndex = 400;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : screen(40, 10), app(screen) {
    app.menu = std::make_unique<TMenu>(TMenu{{
        NewSubMenu("~F~ile", 100,
                   {NewItem("~O~pen", "F3", kbF3, cmOpen, 101), NewLine(),
                    NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 102)}),
        NewSubMenu("~W~indow", 110,
                   {NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 111), NewItem("~T~est", "", 0, cmTest, 112),
                    NewSubMenu("~M~ore", 113, {NewItem("~A~lpha", "", 0, cmAlpha), NewItem("~B~eta", "", 0, cmBeta)})}),
        NewSubMenu("~H~elp", 120, {NewItem("~I~ndex", "", 0, cmIndex)}),
    }});
    app.statusDefs = {TStatusDef{0, 0xFFFF, {{"", kbF10, cmMenu}, {"", kbF9, cmTest}}}};
    app.Init();
  }
  term::HeadlessBackEnd screen;
  TestApp app;
};

TEST_F(MenuTest, AltLetterOpensTheBoxArrowsSkipLinesEnterChooses) {
  screen.Key(GetAltCode('f')).Do([&] {
    EXPECT_EQ(screen.TextAt(0, 0, 15), "  File  Window ");
    EXPECT_EQ(screen.TextAt(1, 1, 15), "┌─────────────┐");
    EXPECT_EQ(screen.TextAt(1, 2, 15), "│ Open     F3 │");
    EXPECT_EQ(screen.TextAt(1, 3, 15), "├─────────────┤");
    EXPECT_EQ(screen.TextAt(1, 4, 15), "│ Exit  Alt-X │");
    EXPECT_EQ(screen.TextAt(1, 5, 15), "└─────────────┘");
    EXPECT_EQ(screen.AttrAt(2, 0), 0x24);  // "File" highlighted in the bar: its hot key
    EXPECT_EQ(screen.AttrAt(3, 0), 0x20);
    EXPECT_EQ(screen.AttrAt(3, 2), 0x24);  // "Open", the first item, highlighted: its hot key
    EXPECT_EQ(screen.AttrAt(4, 2), 0x20);
    EXPECT_EQ(screen.AttrAt(3, 4), 0x70);  // "Exit" not
    EXPECT_EQ(screen.AttrAt(4, 4), 0x74);  // its hot key x
    EXPECT_EQ(screen.AttrAt(16, 2), 0x08);  // the box's shadow
  });
  screen.Key(kbDown).Do([&] { EXPECT_EQ(screen.AttrAt(3, 4), 0x20); }).Key(kbEnter);
  app.Run();  // Exit chose cmQuit
  EXPECT_TRUE(app.commands.empty());
  app.Screen().Flush();
  EXPECT_EQ(screen.TextAt(1, 2, 15), "░░░░░░░░░░░░░░░");  // the box is gone
}

TEST_F(MenuTest, F10RightDownDisabledItemAndPlainLetter) {
  screen.Key(kbF10).Do([&] { EXPECT_EQ(screen.AttrAt(3, 0), 0x20); });
  screen.Key(kbRight).Do([&] {
    EXPECT_EQ(screen.AttrAt(3, 0), 0x70);
    EXPECT_EQ(screen.AttrAt(8, 0), 0x24);  // W of "Window"
    EXPECT_EQ(screen.TextAt(7, 2, 1), "░");  // entering the bar opens nothing
  });
  screen.Key(kbDown).Do([&] {
    EXPECT_EQ(screen.TextAt(7, 2, 17), "│ Close  Alt-F3 │");
    EXPECT_EQ(screen.TextAt(7, 3, 17), "│ Test          │");
    EXPECT_EQ(screen.AttrAt(9, 2), 0x28);   // cmClose is disabled: selected disabled
    EXPECT_EQ(screen.AttrAt(9, 3), 0x74);   // Test enabled, its hot key
  });
  screen.Key(kbEnter).Do([&] { EXPECT_EQ(screen.TextAt(7, 2, 17), "│ Close  Alt-F3 │"); });  // nothing
  screen.Key(KeyForChar('t'));
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmTest});
}

// Choosing from a box gives the selection back to the desktop, so that the first click on
// one of its windows acts instead of selecting the desktop again.
TEST_F(MenuTest, ChoosingFromABoxLeavesTheDesktopSelected) {
  screen.Key(GetAltCode('w')).Key(KeyForChar('t')).Do([&] {
    EXPECT_TRUE(TProgram::deskTop->GetState(sfSelected | sfFocused));
    app.EndModal(cmQuit);
  }).Wait(1);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmTest});
}

TEST_F(MenuTest, EscClosesOneLevelAtATimeAndLeftRightWalkTheBoxes) {
  screen.Key(GetAltCode('f')).Key(kbRight).Do([&] {
    EXPECT_EQ(screen.TextAt(7, 2, 17), "│ Close  Alt-F3 │");
    EXPECT_EQ(screen.TextAt(1, 2, 1), "░");
  });
  screen.Key(kbEsc).Do([&] {
    EXPECT_EQ(screen.TextAt(7, 2, 1), "░");
    EXPECT_EQ(screen.AttrAt(8, 0), 0x24);  // the bar is still active
  });
  screen.Key(kbEsc).Do([&] { EXPECT_EQ(screen.AttrAt(8, 0), 0x74); });
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
}

// Left and Right in a box, top-level or nested, close the boxes and open the neighbouring
// menu's box, however the first box was opened; they never choose the highlighted item.
enum class Opening { f10Down, f10Enter, altLetter, click };
struct ArrowCase {
  Opening opening;
  bool nested;  // in the More box under Window, else in the Window box
  uint16_t key;
};

class MenuArrowTest : public MenuTest, public ::testing::WithParamInterface<ArrowCase> {
 protected:
  // Opens the Window box, and the More box under it when `nested`.
  void Open(Opening opening, bool nested) {
    switch (opening) {
      case Opening::f10Down:
        screen.Key(kbF10).Key(kbRight).Key(kbDown);
        if (nested) screen.Key(kbUp).Key(kbEnter);
        break;
      case Opening::f10Enter:
        screen.Key(kbF10).Key(kbRight).Key(kbEnter);
        if (nested) screen.Key(kbEnd).Key(kbEnter);
        break;
      case Opening::altLetter:
        screen.Key(GetAltCode('w'));
        if (nested) screen.Type("m");
        break;
      case Opening::click:
        screen.Click(8, 0);
        if (nested) screen.Click(10, 4);
        break;
    }
  }
};

TEST_P(MenuArrowTest, OpensTheNeighbouringMenuAndChoosesNothing) {
  const ArrowCase c = GetParam();
  Open(c.opening, c.nested);
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(7, 4, 17), "│ More        ► │");
    if (c.nested) {
      EXPECT_EQ(screen.TextAt(11, 6, 9), "│ Alpha │");
    }
  });
  screen.Key(c.key).Do([&] {
    if (c.key == kbRight) {
      EXPECT_EQ(screen.TextAt(15, 2, 9), "│ Index │");
    } else {
      EXPECT_EQ(screen.TextAt(1, 2, 15), "│ Open     F3 │");
    }
    EXPECT_EQ(screen.TextAt(19, 6, 1), "░");  // More's box is gone
    EXPECT_EQ(screen.TextAt(20, 4, 1), "░");  // and Window's
    EXPECT_TRUE(app.commands.empty());
  });
  screen.Key(kbEnter).Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{c.key == kbRight ? cmIndex : cmOpen});
}

std::vector<ArrowCase> AllArrowCases() {
  std::vector<ArrowCase> cases;
  for (Opening opening : {Opening::f10Down, Opening::f10Enter, Opening::altLetter, Opening::click})
    for (bool nested : {false, true})
      for (uint16_t key : {kbLeft, kbRight}) cases.push_back({opening, nested, key});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ArrowCase>& info) {
  static const char* const kOpenings[] = {"F10Down", "F10Enter", "AltLetter", "Click"};
  return std::string(kOpenings[int(info.param.opening)]) + (info.param.nested ? "InMore" : "InWindow") +
         (info.param.key == kbRight ? "Right" : "Left");
}

INSTANTIATE_TEST_SUITE_P(EveryOpening, MenuArrowTest, ::testing::ValuesIn(AllArrowCases()), CaseName);

// In the bar the arrows only move the highlight until a box has been opened; after Esc has
// closed it they move without opening again.
TEST_F(MenuTest, LeftAndRightInTheBarOpenNothingAfterEsc) {
  screen.Key(kbF10).Key(kbLeft).Do([&] {
    EXPECT_EQ(screen.AttrAt(16, 0), 0x24);  // H of "Help": Left wrapped round
    EXPECT_EQ(screen.TextAt(15, 2, 1), "░");
  });
  screen.Key(kbDown).Key(kbEsc).Key(kbRight).Do([&] {
    EXPECT_EQ(screen.AttrAt(2, 0), 0x24);  // F of "File"
    EXPECT_EQ(screen.TextAt(1, 2, 1), "░");
  });
  screen.Key(kbEsc).Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, ItemKeyCodesWorkWhileTheMenuIsClosedAndFollowTheCommandSet) {
  screen.Key(kbF3).Key(kbAltF3);  // cmClose is disabled: the key stays a key
  screen.Do([&] { TView::DisableCommand(cmOpen); }).Wait(1).Key(kbF3);
  screen.Do([&] {
    EXPECT_EQ(screen.TextAt(1, 2, 1), "░");  // nothing opened
  });
  screen.Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmOpen});
}

TEST_F(MenuTest, AStatusLineKeyClosesTheOpenMenuAndItsCommandGoesOn) {
  // F9 is a status-line key: with the menu active it arrives as a command event.
  screen.Key(GetAltCode('f')).Key(kbEsc).Key(kbF9).Do([&] {
    EXPECT_EQ(screen.AttrAt(3, 0), 0x70);  // the bar is no longer active
  });
  screen.Key(GetAltCode('w')).Key(kbF9).Do([&] { EXPECT_EQ(screen.TextAt(7, 2, 1), "░"); });
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTest, cmTest}));
}

TEST_F(MenuTest, MouseOpensAMenuAndChoosesAnItem) {
  screen.Click(8, 0).Do([&] { EXPECT_EQ(screen.TextAt(7, 3, 17), "│ Test          │"); });
  screen.Click(10, 3);
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmTest});
}

TEST_F(MenuTest, AClickOutsideClosesTheMenu) {
  screen.Key(GetAltCode('w')).Click(30, 8).Do([&] {
    EXPECT_EQ(screen.TextAt(7, 2, 1), "░");
    EXPECT_EQ(screen.AttrAt(8, 0), 0x74);
  });
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, TheStatusLineShowsTheHelpContextOfTheHighlightedItem) {
  screen.Key(GetAltCode('f')).Do([&] { EXPECT_EQ(TProgram::statusLine->helpCtx, 101); });
  screen.Key(kbDown).Do([&] { EXPECT_EQ(TProgram::statusLine->helpCtx, 102); });
  screen.Key(kbEsc).Key(kbEsc).Do([&] { EXPECT_EQ(TProgram::statusLine->helpCtx, 0); });
  screen.Do([&] { app.EndModal(cmQuit); }).Wait(1);
  app.Run();
}

}  // namespace

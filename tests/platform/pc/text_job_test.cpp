#include "platform/pc/text_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

using namespace std::string_literals;

// The Epson table a suite starts with.
std::vector<std::string> EpsonCodes() {
  return {"\x1B@", "\x0C", "\x1B" "0", "\x1B" "2", "\x0F", "\x12", "\x0E", "\x14", "\x1B" "4", "\x1B" "5",
          "\x1Bx0", "\x1Bx1", "\x1BS0", "\x1BT", "\x1BS1", "\x1BT", "\x1B-\x01", "\x1B-\x00"s, "", "",
          "225", "100", "120", "70", "60", "40"};
}

TextJob Converted(const std::string& bytes, std::vector<std::string> codes = EpsonCodes()) {
  TextJob job(std::move(codes));
  for (char c : bytes) job.Put(uint8_t(c));
  job.Finish();
  return job;
}

TEST(TextJob, CodesGoFormFeedsStayAndTheTextIsUtf8) {
  struct Case {
    std::string sent, text;
  } cases[] = {
      // A list: the reset line, start codes, a page, the closing form feed.
      {"\x1B@\r\n\x0F\x1B" "0Alfa \x86\xB3\r\n\x0C\r\np2\r\n\x0C\r\n",
       "\r\nAlfa \xC4\x83\xE2\x94\x82\r\n\f\r\np2\r\n\f"},
      // Longest code first; both underline codes (the second ends in a NUL) go.
      {"\x1Bx1q\x1B-\x01u\x1B-\x00"s "v\x1BT", "quv"},
      // An escape that starts no code, and one cut off by the end, are shown as the screen draws them.
      {"\x1Bq\x1B", "\xE2\x86\x90q\xE2\x86\x90"},
      // NUL is a blank, TAB stays, other control bytes are their glyphs.
      {"a\x00"s "b\tc\x01", "a b\tc\xE2\x98\xBA"},
      // Line ends held after a page break reach the text once more text follows.
      {"a\x0C\r\n\r\nb", "a\f\r\n\r\nb"},
  };
  for (const Case& c : cases) EXPECT_EQ(Converted(c.sent).Text(), c.text) << testing::PrintToString(c.sent);
}

TEST(TextJob, TheSetUpsFormFeedCodeIsThePageBreak) {
  std::vector<std::string> codes = EpsonCodes();
  codes[1] = "##";
  EXPECT_EQ(Converted("a##b#c\x0C", codes).Text(), "a\fb#c\f");
}

TEST(TextJob, TheStartCodesGiveTheGeometryAndTheTableWidensIt) {
  // Condensed at 8 lines an inch, portrait: 100 characters fit the page at 17.14 an inch.
  TextPageGeometry page = Converted("\x0F\x1B" "0x\x0C").Geometry();
  EXPECT_DOUBLE_EQ(page.charactersPerInch, 17.14);
  EXPECT_DOUBLE_EQ(page.linesPerInch, 8);
  EXPECT_FALSE(page.landscape);
  EXPECT_EQ(page.marginPoints, 18);

  // Normal landscape: 120 characters on 792 - 2 * 18 points (10.5 inches) need 11.43 an inch;
  // 40 lines fit 559 points at 6 an inch.
  std::vector<std::string> codes = EpsonCodes();
  codes[18] = "\x1BL";
  page = Converted("\x1BLx", codes).Geometry();
  EXPECT_TRUE(page.landscape);
  EXPECT_NEAR(page.charactersPerInch, 120 / 10.5, 1e-9);
  EXPECT_DOUBLE_EQ(page.linesPerInch, 6);

  // 70 lines a portrait page (11.67 inches at 6 an inch) on 756 points (10.5 inches).
  codes = EpsonCodes();
  codes[24] = "7 0";
  EXPECT_NEAR(Converted("x", codes).Geometry().linesPerInch, 70 / 10.5, 1e-9);

  // Codes after the first page break leave the page as the list set it up.
  page = Converted("x\x0C\x0F\x1B" "0").Geometry();
  EXPECT_DOUBLE_EQ(page.charactersPerInch, 10);
  EXPECT_DOUBLE_EQ(page.linesPerInch, 6);
}

}  // namespace
}  // namespace pc

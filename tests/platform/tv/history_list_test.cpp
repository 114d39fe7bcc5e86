// The history block: records by id, oldest first, duplicates moved to the end, the oldest
// dropped when full, saved and loaded back, and damaged blocks refused.
#include <gtest/gtest.h>

#include "platform/tv/history_list.h"

namespace {

using tv::THistoryBlock;

std::vector<std::string> List(const THistoryBlock& h, uint16_t id) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < h.Count(id); ++i) out.push_back(h.Str(id, i));
  return out;
}

TEST(HistoryList, RecordsAreKeptByIdOldestFirstWithoutDuplicates) {
  THistoryBlock h;
  h.Add(1, "Cluj");
  h.Add(55, "*.BRL");
  h.Add(1, "Iasi");
  h.Add(1, "Cluj");  // moves to the end
  h.Add(1, "");      // not kept
  EXPECT_EQ(List(h, 1), (std::vector<std::string>{"Iasi", "Cluj"}));
  EXPECT_EQ(List(h, 55), std::vector<std::string>{"*.BRL"});
  EXPECT_EQ(h.Count(100), 0);
  EXPECT_EQ(h.Str(1, 5), "");
  // The bytes: zero, id, length, text; oldest first.
  const std::string expected("\0\x37\x05*.BRL\0\x01\x04Iasi\0\x01\x04" "Cluj", 22);
  EXPECT_EQ(std::string(h.Bytes().begin(), h.Bytes().end()), expected);
}

TEST(HistoryList, TheOldestRecordsGoWhenTheBlockIsFull) {
  THistoryBlock h;
  // Records of 3 + 97 = 100 bytes: ten fill 1000 bytes, the eleventh pushes the first out.
  for (int i = 0; i < 11; ++i) h.Add(100, std::string(96, char('a' + i)) + char('0' + i));
  EXPECT_EQ(h.Count(100), 10);
  EXPECT_EQ(h.Str(100, 0).back(), '1');
  EXPECT_EQ(h.Bytes().size(), 1000u);
  h.Add(100, std::string(300, 'z'));  // cut to 255 bytes, pushes out three more
  EXPECT_EQ(h.Str(100, h.Count(100) - 1), std::string(255, 'z'));
  EXPECT_LE(h.Bytes().size(), THistoryBlock::kCapacity);
  EXPECT_EQ(h.Count(100), 8);
}

TEST(HistoryList, IdsShareTheirLowByteAsTheBlockStoresIt) {
  THistoryBlock h;
  h.Add(1000, "x");  // stored as id 232
  EXPECT_EQ(h.Count(1000), 1);
  EXPECT_EQ(h.Count(232), 1);
}

TEST(HistoryList, SavedBlockLoadsBackAndIsOfferedAgain) {
  THistoryBlock h;
  h.Add(1, "Cluj");
  h.Add(55, "A.BRL");
  const std::string saved = h.Serialize();
  EXPECT_EQ(saved.substr(0, 2), std::string("\x0F\x00", 2));  // 15 bytes follow
  THistoryBlock back;
  ASSERT_TRUE(back.Load(saved + "trailing bytes of the stream"));
  EXPECT_EQ(List(back, 1), std::vector<std::string>{"Cluj"});
  back.Add(1, "Iasi");
  EXPECT_EQ(List(back, 1), (std::vector<std::string>{"Cluj", "Iasi"}));
  THistoryBlock empty;
  EXPECT_TRUE(empty.Load(std::string("\0\0", 2)));
  EXPECT_EQ(empty.Count(1), 0);
}

TEST(HistoryList, DamagedBlocksAreRefusedAndChangeNothing) {
  THistoryBlock h;
  h.Add(1, "keep");
  std::string valid;
  {
    THistoryBlock v;
    v.Add(2, "abc");
    valid = v.Serialize();  // 08 00 | 00 02 03 a b c
  }
  std::string badLead = valid;
  badLead[2] = 1;  // a record must start with a zero byte
  std::string longText = valid;
  longText[4] = 9;  // the text runs past the block
  std::string truncatedCount = valid.substr(0, 6);  // fewer bytes than the count says
  std::string oversized("\x01\x04", 2);  // 1025 bytes announced
  oversized += std::string(1025, '\0');
  std::string halfHeader("\x02\x00\x00\x01", 4);
  for (const std::string& bad : {std::string(), std::string("\x05", 1), badLead, longText,
                                 truncatedCount, oversized, halfHeader}) {
    EXPECT_FALSE(h.Load(bad));
    EXPECT_EQ(List(h, 1), std::vector<std::string>{"keep"});
  }
}

}  // namespace

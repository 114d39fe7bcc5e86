// The list configuration's stream records: what a load keeps, and counts that claim more than
// the stream holds.
#include "print/text_chain.h"

#include <gtest/gtest.h>

#include "platform/streams/stream.h"
#include "print/word_table.h"
#include "support/balance_bytes.h"

namespace {

using balance_bytes::Bytes;
using balance_bytes::Word;

TEST(TextChain, LoadKeepsTheNodesInOrderAndSetsPositionAndLimit) {
  // A node is stored as its text length in a word, one byte, and then the text: 1, 9, x. The
  // second has length 0 and so no text bytes. An item is a word, low byte first (0x34, 0x12 is
  // 0x1234), and three bytes.
  streams::TMemoryStream in(Word(2) + Word(1) + Bytes({9, 'x'}) + Word(0) + Bytes({4}) + Word(1) +
                            Bytes({0x34, 0x12, 7, 8, 9}));
  const auto chain = brolaj::TextChain::Load(in);
  ASSERT_EQ(in.Status(), streams::stOk);
  ASSERT_EQ(chain->Nodes.size(), 2u);
  EXPECT_EQ(chain->Nodes[0], (brolaj::TextChain::Node{9, "x"}));
  EXPECT_EQ(chain->Nodes[1], (brolaj::TextChain::Node{4, ""}));
  ASSERT_EQ(chain->Items.size(), 1u);
  EXPECT_EQ(chain->Items[0], (brolaj::TextChain::Item{0x1234, {7, 8, 9}}));
  // The bytes above hold neither of these two values; the load sets them itself.
  EXPECT_EQ(chain->Position, 0);
  EXPECT_EQ(chain->Limit, 32767);
}

TEST(TextChain, CountsBeyondTheStreamAreAReadError) {
  // The first and third streams hold one complete entry, so the read fails on the second one. The
  // status carries the error, and the returned chain is not looked at.
  for (const std::string& bytes : {
           Word(65535) + Word(1) + Bytes({0, 'a'}),           // nodes
           Word(1) + Word(60000) + Bytes({0, 'a'}) + Word(0),  // a node's text
           Word(0) + Word(65535) + Bytes({1, 2, 3, 4, 5}),     // items
       }) {
    streams::TMemoryStream in(bytes);
    brolaj::TextChain::Load(in);
    EXPECT_EQ(in.Status(), streams::stReadError);
  }
}

TEST(WordTable, LoadKeepsTheValueAndBothBlocksAndRefusesAnOverlongCount) {
  // One count governs both blocks: 2 stands for two words followed by two double words.
  streams::TMemoryStream in(Word(5) + Word(2) + Word(10) + Word(11) + Bytes({1, 0, 0, 0, 0, 0, 0, 0x80}));
  const auto table = brolaj::WordTable::Load(in);
  ASSERT_EQ(in.Status(), streams::stOk);
  EXPECT_EQ(table->Value, 5);
  EXPECT_EQ(table->Words, (std::vector<uint16_t>{10, 11}));
  EXPECT_EQ(table->DoubleWords, (std::vector<uint32_t>{1, 0x80000000u}));

  // A count of 3 needs 3 x 2 + 3 x 4 = 18 bytes, and 17 follow.
  streams::TMemoryStream damaged(Word(5) + Word(3) + std::string(17, '\0'));
  brolaj::WordTable::Load(damaged);
  EXPECT_EQ(damaged.Status(), streams::stReadError);
}

}  // namespace

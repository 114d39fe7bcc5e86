/*
 * Checks which record types RegisterStreamTypesInto adds to a registry. Hand-written bytes go
 * through a memory stream into an object and out through a second stream on the same registry, so
 * a fault in reading or writing shows as a byte difference. A second test feeds in ids that must
 * stay unknown and expects the read to fail.
 */
#include "app/stream_types.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "balance/balance_account.h"
#include "data/accounting_constant.h"
#include "data/index_entry.h"
#include "platform/streams/stream.h"
#include "platform/streams/string_collection.h"
#include "print/text_chain.h"
#include "print/word_table.h"
#include "support/balance_bytes.h"
#include "tools/firm_record.h"
#include "tools/sound_signal.h"

namespace {

using balance_bytes::Bytes;
using balance_bytes::Word;

// Each registered record type, written by hand: it loads as its type and is written back
// byte for byte.
TEST(StreamTypes, EveryRegisteredRecordRoundTrips) {
  streams::TypeRegistry registry;
  brolaj::RegisterStreamTypesInto(registry);
  // The text field is 21 bytes wide: the length byte 3, "J40" and 17 zeros. With 9 bytes before it
  // and 12 after, the block has 42.
  const std::string firmBlock = Word(7) + Bytes({1}) + Word(1) + Word(2) + Word(3) + Bytes({3, 'J', '4', '0'}) +
                                std::string(17, '\0') + std::string(12, '\x05');
  struct Case {
    std::string bytes;
    std::type_index type;
  };
  // Each entry starts with its type id, and records held inside another carry their own: the 50001
  // collection has Count 1, so one complete 50000 record follows its header. The constant's 147
  // bytes are seven accounts of 21.
  for (const auto& [bytes, type] : std::initializer_list<Case>{
           {Word(60004) + std::string(35, 'N') + Bytes({1, 0}) + std::string(147, '\x02'), typeid(brolaj::AccountingConstant)},
           {Word(50000) + Bytes({3, 'A', 'B', 'C', 0x10, 0, 0, 0, 1}), typeid(brolaj::IndexEntry)},
           {Word(50001) + Word(1) + Word(4) + Word(4) + Word(50000) + Bytes({1, 'K', 9, 0, 0, 0, 0}) + Bytes({1}),
            typeid(brolaj::IndexCollection)},
           {Word(40016) + Bytes({2, 120}) + Word(0) + Bytes({3, 'C', 'D', 'E', 0, 2, 'g', 'a'}), typeid(brolaj::SoundSignal)},
           {Word(40004) + Bytes({4, 'F', 'i', 'r', 'm'}) + firmBlock + Bytes({2, 'S', 't'}), typeid(brolaj::FirmRecord)},
           {Word(51) + Word(1) + Word(1) + Word(1) + Bytes({2, 'a', 'b', 1}), typeid(streams::TStringCollection)},
           {Word(69) + Word(1) + Word(1) + Word(1) + Word(2) + Bytes({'a', 'b', 0}), typeid(streams::TStrCollection)},
           {Word(40000) + Word(0) + Word(256) + Word(256), typeid(streams::TCollection)},
           {balance_bytes::NestedBalance(), typeid(brolaj::AccountCollection)},
           {Word(10000) + Word(2) + Word(2) + Bytes({7, 'a', 'b'}) + Word(0) + Bytes({0}) + Word(1) +
                Bytes({1, 2, 3, 4, 5}),
            typeid(brolaj::TextChain)},
           {Word(10001) + Word(9) + Word(2) + Word(1) + Word(2) + Bytes({1, 0, 0, 0, 0, 0, 0, 0x80}),
            typeid(brolaj::WordTable)},
       }) {
    // Get picks the type from the leading id, so the expected type is only compared afterwards.
    streams::TMemoryStream in(bytes, registry);
    auto object = in.Get();
    ASSERT_EQ(in.Status(), streams::stOk) << type.name();
    ASSERT_TRUE(object);
    EXPECT_EQ(std::type_index(typeid(*object)), type);
    // A loader that stops short would leave the position below the size.
    EXPECT_EQ(in.GetPos(), bytes.size()) << type.name();
    streams::TMemoryStream out({}, registry);
    out.Put(object.get());
    EXPECT_EQ(out.bytes(), bytes) << type.name();
  }
}

TEST(StreamTypes, PlatformIdsOfViewsAndUnlaidRecordsAreNotRegistered) {
  streams::TypeRegistry registry;
  brolaj::RegisterStreamTypesInto(registry);
  for (uint16_t id : {10, 30, 31, 40, 40001, 40023}) {
    // Eight zeros follow the id, so the stream does not end right after it.
    streams::TMemoryStream in(Word(id) + std::string(8, '\0'), registry);
    EXPECT_EQ(in.Get(), nullptr);
    EXPECT_EQ(in.Status(), streams::stGetError) << id;
  }
}

}  // namespace

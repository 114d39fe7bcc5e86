/*
 * Checks the byte format of object streams and how they fail, using TMemoryStream so that the
 * bytes can be given and compared directly. Put writes an object's registered 16-bit id, low byte
 * first, and then what its Store writes; Get reads an id and has the type registered under it load
 * the rest. Both depend on the registry, so the fixture fills it before a stream is made. Failures
 * show up in the stream's Status, which keeps the first error until Reset.
 */
#include "platform/streams/stream.h"

#include <gtest/gtest.h>

#include "platform/streams/string_collection.h"

namespace {

using streams::TMemoryStream;

// A small object: a 16-bit number and a name.
struct Item : streams::TStreamable {
  Item(uint16_t n, std::optional<std::string> s) : number(n), name(std::move(s)) {}
  static std::unique_ptr<Item> Load(streams::TStream& s) {
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated: with both reads inside the make_unique call, the string could be taken before the
    // number.
    const uint16_t n = s.ReadU16();
    return std::make_unique<Item>(n, s.ReadStr());
  }
  void Store(streams::TStream& s) const override {
    s.WriteU16(number);
    s.WriteStr(name);
  }
  uint16_t number;
  std::optional<std::string> name;
};

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

class StreamTest : public ::testing::Test {
 protected:
  StreamTest() {
    streams::RegisterObjects(registry);
    streams::RegisterType<Item>(7, registry);
    // TCollection now has two ids, 50 (0x32) from RegisterObjects and 40000. Put uses the later
    // one, while Get still accepts both.
    streams::RegisterType<streams::TCollection>(40000, registry);
  }
  streams::TypeRegistry registry;
};

TEST_F(StreamTest, StatusIsStickyUntilReset) {
  TMemoryStream s(Bytes({1, 2}), registry);
  EXPECT_EQ(s.ReadU16(), 0x0201);
  // Nothing is left to read, so the value is 0 and only the status tells this from a stored 0.
  EXPECT_EQ(s.ReadU16(), 0);
  EXPECT_EQ(s.Status(), streams::stReadError);
  s.Error(streams::stWriteError);
  EXPECT_EQ(s.Status(), streams::stReadError);
  s.Reset();
  EXPECT_EQ(s.Status(), streams::stOk);
}

TEST_F(StreamTest, PlainCollectionIsWrittenUnderTheNewestId) {
  streams::TCollection collection(5, 3);
  collection.Insert(std::make_unique<Item>(0x0102, "ab"));
  collection.Insert(nullptr);
  TMemoryStream s({}, registry);
  s.Put(&collection);
  EXPECT_EQ(s.Status(), streams::stOk);
  // 40000 is 0x9C40, hence 0x40 before 0x9C. An empty slot takes the id 0 with nothing after it.
  EXPECT_EQ(s.bytes(), Bytes({0x40, 0x9C, 2, 0, 5, 0, 3, 0,      // id 40000, count, limit, delta
                              7, 0, 0x02, 0x01, 2, 'a', 'b',     // item: id 7, number, "ab"
                              0, 0}));                          // empty slot
}

TEST_F(StreamTest, RootWithTheOldIdLoadsAsAPlainCollection) {
  TMemoryStream s(Bytes({0x32, 0, 1, 0, 1, 0, 1, 0, 7, 0, 9, 0, 0}), registry);
  auto object = s.Get();
  ASSERT_EQ(s.Status(), streams::stOk);
  auto* collection = dynamic_cast<streams::TCollection*>(object.get());
  ASSERT_TRUE(collection);
  ASSERT_EQ(collection->Count(), 1);
  auto* item = dynamic_cast<Item*>(collection->At(0));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->number, 9);
  EXPECT_FALSE(item->name.has_value());  // a length byte of 0 is an absent string
}

TEST_F(StreamTest, DamagedStreamsSetTheStatusAndBuildNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    int16_t status;
  };
  std::string deep;
  // Each round adds one collection of eight bytes: id 50, count 1, limit 1, delta 0. Its single
  // item is the collection of the next round, so the depth goes one past kMaxObjectNesting.
  for (int i = 0; i < streams::kMaxObjectNesting + 1; ++i) deep += Bytes({0x32, 0, 1, 0, 1, 0, 0, 0});
  // Only the unknown id (0x3039) gives stGetError; a known type with bad or missing data gives
  // stReadError. The count 0xFFFF is read as -1, and 0x7FFF promises 32767 items where two bytes
  // remain.
  for (const auto& [what, bytes, status] : std::initializer_list<Case>{
           {"unregistered id", Bytes({0x39, 0x30, 0, 0}), streams::stGetError},
           {"truncated header", Bytes({0x32, 0, 1, 0}), streams::stReadError},
           {"cut inside an item", Bytes({0x32, 0, 1, 0, 1, 0, 1, 0, 7, 0, 9, 0, 5, 'a'}), streams::stReadError},
           {"negative count", Bytes({0x32, 0, 0xFF, 0xFF, 1, 0, 1, 0}), streams::stReadError},
           {"count beyond the file", Bytes({0x32, 0, 0xFF, 0x7F, 0xFF, 0x7F, 1, 0, 0, 0}), streams::stReadError},
           {"nested without end", deep, streams::stReadError},
       }) {
    TMemoryStream s(bytes, registry);
    EXPECT_EQ(s.Get(), nullptr) << what;
    EXPECT_EQ(s.Status(), status) << what;
  }
}

TEST_F(StreamTest, UnregisteredObjectCannotBePut) {
  struct Unknown : streams::TStreamable {
    void Store(streams::TStream&) const override {}
  } unknown;
  TMemoryStream s({}, registry);
  s.Put(&unknown);
  EXPECT_EQ(s.Status(), streams::stPutError);
  // The type is looked up before anything is written, so a failed Put leaves no stray id in the
  // stream.
  EXPECT_TRUE(s.bytes().empty());
}

TEST_F(StreamTest, RegisteringAnIdTwiceStopsTheProgram) {
  // The constructor has already registered 7. EXPECT_DEATH runs the call in a child process, so
  // the test program itself survives it.
  EXPECT_DEATH(streams::RegisterType<Item>(7, registry), "registered twice");
}

TEST_F(StreamTest, NonFiniteAmountIsAReadError) {
  // Ten bytes, low byte first, of an extended-precision number. The last two, 0x7FFF, set all the
  // exponent bits, which marks an infinity or a NaN.
  TMemoryStream s(Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}), registry);
  EXPECT_EQ(s.ReadAmount(), 0);
  EXPECT_EQ(s.Status(), streams::stReadError);
}

TEST_F(StreamTest, StringCollectionsSortAndStoreTheirStrings) {
  streams::TStringCollection strings(4, 4);
  strings.Insert(std::string("pere"));
  strings.Insert(std::string("mere"));
  strings.Insert(std::string("\x86la"));  // CP437 codes above 0x7F sort after ASCII
  strings.Insert(std::string("mere"));    // refused: no duplicates
  ASSERT_EQ(strings.Count(), 3);
  EXPECT_EQ(strings.KeyOf(strings.At(0)), "mere");
  // Compared as signed characters, 0x86 would be negative and this string would come first instead
  // of last.
  EXPECT_EQ(strings.KeyOf(strings.At(2)), "\x86la");
  TMemoryStream s({}, registry);
  s.Put(&strings);
  // Id 51, count 3, limit 4, delta 4, then each string as a length byte and its characters. The
  // strings carry no id of their own, unlike the items of a plain collection, and one more byte
  // follows the last.
  EXPECT_EQ(s.bytes(), Bytes({51, 0, 3, 0, 4, 0, 4, 0, 4, 'm', 'e', 'r', 'e', 4, 'p', 'e', 'r', 'e',
                              3, 0x86, 'l', 'a', 0}));
  // Put left the position at the end, so Get needs the stream rewound to find the id.
  s.Seek(0);
  auto back = s.Get();
  auto* loaded = dynamic_cast<streams::TStringCollection*>(back.get());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->KeyOf(loaded->At(1)), "pere");
}

// Regression: the count was checked against two bytes an item, so a string collection of
// short strings that ends its file, as the collection writes it, did not load again.
TEST_F(StreamTest, StringCollectionOfEmptyStringsAtTheEndLoads) {
  for (const std::string& bytes : {Bytes({51, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0}),  // three empty strings
                                   Bytes({51, 0, 2, 0, 2, 0, 0, 0, 1, 'a', 0, 0})}) {
    TMemoryStream s(bytes, registry);
    auto loaded = s.Get();
    ASSERT_NE(dynamic_cast<streams::TStringCollection*>(loaded.get()), nullptr);
    // bytes[2] is the low byte of the stored count, 3 in the first case and 2 in the second.
    EXPECT_EQ(static_cast<streams::TCollection*>(loaded.get())->Count(), bytes[2]);
    EXPECT_EQ(s.Status(), streams::stOk);
  }
  // One string more than the bytes left can hold is still refused before anything is read.
  TMemoryStream s(Bytes({51, 0, 4, 0, 4, 0, 0, 0, 0, 0, 0}), registry);
  // The header takes eight of the eleven bytes, leaving three for four strings that need at least
  // a length byte each.
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status(), streams::stReadError);
}

// A sorted collection of Items keyed by number.
struct Numbers : streams::TSortedCollection<uint16_t> {
  // Without Duplicates the second and third 7 would be refused, as "mere" is in the string
  // collection.
  Numbers() : TSortedCollection(1, 1) { Duplicates = true; }
  // The cast is unchecked, so only Items may be inserted here.
  uint16_t KeyOf(const streams::TStreamable* item) const override { return static_cast<const Item*>(item)->number; }
};

TEST_F(StreamTest, SortedSearchFindsTheFirstOfEqualKeys) {
  Numbers numbers;
  // Sorted, these are 5, 7, 7, 7, 40000, 65535, so the first 7 is at index 1.
  for (uint16_t n : {40000, 5, 7, 7, 65535, 7}) numbers.Insert(std::make_unique<Item>(n, std::to_string(n)));
  ASSERT_EQ(numbers.Count(), 6);
  EXPECT_EQ(numbers.Limit(), 6);  // grown one by one from 1
  int index = -1;
  EXPECT_TRUE(numbers.Search(7, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(numbers.Search(6, index));
  // When the key is missing, index is where it would be inserted: 6 belongs before the first 7.
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(numbers.Search(65535, index));
  EXPECT_EQ(index, 5);
  // As a signed 16-bit number 40000 would be -25536 and would sort first.
  EXPECT_EQ(numbers.KeyOf(numbers.At(4)), 40000);  // unsigned order
}

}  // namespace

// Damaged balance files: every truncation and every single-byte change of a good file must
// give a stream error or a valid balance, never a crash or a read out of bounds (the
// sanitizer build runs this too).
#include <gtest/gtest.h>

#include "app/stream_types.h"
#include "balance/balance_account.h"
#include "platform/streams/stream.h"
#include "support/balance_bytes.h"

namespace {

// Reads `bytes` as the loader does and walks what it got as the consolidation does.
void ReadAndWalk(streams::TypeRegistry& registry, const std::string& bytes) {
  streams::TMemoryStream stream(bytes, registry);
  auto root = stream.Get();
  if (stream.Status() != streams::stOk) {
    EXPECT_EQ(root, nullptr);
    return;
  }
  if (auto* balance = dynamic_cast<brolaj::AccountCollection*>(root.get())) {
    brolaj::LeafCount(*balance);
    for (int i = 0; i < balance->Count(); ++i) {
      const auto* account = balance->Account(i);
      brolaj::FindAccount(*balance, std::to_string(account->Number) + ".12.3");
      for (auto amount : account->Amounts) EXPECT_TRUE(amount == amount);  // never a NaN
    }
  }
}

TEST(DamagedBalance, EveryTruncationIsAReadError) {
  streams::TypeRegistry registry;
  brolaj::RegisterStreamTypesInto(registry);
  const std::string good = balance_bytes::NestedBalance();
  for (size_t length = 0; length < good.size(); ++length) {
    streams::TMemoryStream stream(good.substr(0, length), registry);
    EXPECT_EQ(stream.Get(), nullptr) << length;
    EXPECT_NE(stream.Status(), streams::stOk) << length;
  }
}

TEST(DamagedBalance, EverySingleByteChangeIsSafe) {
  streams::TypeRegistry registry;
  brolaj::RegisterStreamTypesInto(registry);
  const std::string good = balance_bytes::NestedBalance();
  for (size_t offset = 0; offset < good.size(); ++offset) {
    for (int value = 0; value < 256; ++value) {
      std::string damaged = good;
      damaged[offset] = char(value);
      ReadAndWalk(registry, damaged);
    }
  }
}

}  // namespace

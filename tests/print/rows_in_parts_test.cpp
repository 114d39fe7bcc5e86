// The rows of an export written in runs made side by side: the same bytes as row after row for
// any number of rows and threads, and a stream that fails stops the writing.
#include "print/rows_in_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <streambuf>

namespace {

using brolaj::WriteRowsInParts;

void AppendNumbered(size_t from, size_t to, std::string& text) {
  for (size_t r = from; r < to; ++r) text += "row " + std::to_string(r) + "\n";
}

TEST(RowsInParts, WritesEveryRowInOrderOnAnyNumberOfThreads) {
  for (const size_t rows : {0u, 1u, 2047u, 2048u, 2049u, 30001u}) {
    std::string expected;
    for (size_t r = 0; r < rows; ++r) expected += "row " + std::to_string(r) + "\n";
    for (const int threads : {1, 2, 4, 0}) {
      std::ostringstream out;
      WriteRowsInParts(rows, out, AppendNumbered, threads);
      EXPECT_TRUE(out.str() == expected) << rows << " rows on " << threads << " threads";
    }
  }
}

// Takes `room` bytes, then fails every write.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(size_t room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    if (size_t(count) > room_) return 0;
    room_ -= size_t(count);
    return count;
  }
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  size_t room_;
};

TEST(RowsInParts, StopsAtTheFirstWriteThatFails) {
  for (const int threads : {1, 4}) {
    FullDisk disk(20000);
    std::ostream out(&disk);
    std::atomic<size_t> made{0};
    WriteRowsInParts(
        200000, out,
        [&](size_t from, size_t to, std::string& text) {
          made += to - from;
          AppendNumbered(from, to, text);
        },
        threads);
    EXPECT_TRUE(out.fail());
    // A few runs ahead of the writing at most, far from the 200000 rows.
    EXPECT_LT(made.load(), 2048u * 12) << threads;
  }
}

}  // namespace

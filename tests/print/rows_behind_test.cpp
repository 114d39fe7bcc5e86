// Rows handed on through a thread of their own: rows received whole and rows lent from where
// they were made reach the sink in the order received, the lent ones with their text lines,
// across the batches the thread takes.
#include "print/rows_behind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace brolaj;

TEST(RowsBehindTest, OwnAndLentRowsReachTheSinkInTheirOrder) {
  ReportTableSink table;
  std::vector<ReportRow> made(5000);
  {
    RowsBehind behind(table);
    ReportHeading heading;
    heading.title = "Balanta";
    behind.Heading(heading);
    for (size_t i = 0; i < made.size(); ++i) {
      made[i].key = "lent " + std::to_string(i);
      behind.Lend(made[i], int64_t(2 * i + 1));
      if (i % 3 == 0) {
        ReportRow own;
        own.key = "own " + std::to_string(i);
        own.textLine = int64_t(2 * i + 2);
        behind.Row(own);
      }
      if (i == 2500) {
        behind.WaitHanded();
        EXPECT_EQ(table.Table().rows.size(), 2501 + 2501 / 3 + 1) << "all received so far";
      }
    }
  }  // the rest is handed before it goes
  EXPECT_EQ(table.Table().heading.title, "Balanta");
  std::vector<std::string> expected;
  for (size_t i = 0; i < made.size(); ++i) {
    expected.push_back("lent " + std::to_string(i) + "@" + std::to_string(2 * i + 1));
    if (i % 3 == 0) expected.push_back("own " + std::to_string(i) + "@" + std::to_string(2 * i + 2));
  }
  std::vector<std::string> received;
  for (const ReportRow& row : table.Table().rows) received.push_back(row.key + "@" + std::to_string(row.textLine));
  EXPECT_EQ(received, expected);
}

}  // namespace

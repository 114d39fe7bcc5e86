// The spreadsheet export's own parts: the number format of a list, the double of an exact
// amount, and the failures it reports (the workbook's contents are read back by openpyxl in
// check_xlsx.py).
#include "print/xlsx_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using brolaj::ReportTable;
using brolaj::Scaled;

// The decimals are written as zeros, so digits show even when they are 0; with none the point is
// dropped as well. Grouping changes only the whole part.
TEST(XlsxExport, NumberFormatHasTheListsDecimalsAndGrouping) {
  EXPECT_EQ(brolaj::XlsxNumberFormat(2, true), "#,##0.00");
  EXPECT_EQ(brolaj::XlsxNumberFormat(2, false), "0.00");
  EXPECT_EQ(brolaj::XlsxNumberFormat(0, true), "#,##0");
  EXPECT_EQ(brolaj::XlsxNumberFormat(0, false), "0");
  EXPECT_EQ(brolaj::XlsxNumberFormat(18, false), "0.000000000000000000");
}

TEST(XlsxExport, AmountsBecomeTheNearestDouble) {
  // Scaled is wider than long long, and the products below need that: 12 * e18 is already beyond
  // 64 signed bits, and e18 * e18 * 99 is 9.9e37.
  const Scaled e18 = Scaled(1'000'000'000'000'000'000LL);
  struct Case {
    Scaled scaled;
    int decimals;
    double value;
  };
  // The comparison is exact, so the result must be rounded only once. 12345678901234567890 has
  // more significant bits than the 53 of a double; converting it first and dividing afterwards
  // would round twice and could end on a neighbour.
  for (const Case& c : std::initializer_list<Case>{
           {123456789, 2, 1234567.89},
           {-5025, 2, -50.25},
           {0, 2, 0.0},
           {1, 18, 1e-18},
           {-1234567890123, 0, -1234567890123.0},
           {12 * e18 + 345678901234567890LL, 18, 12.345678901234567890},
           {(Scaled(1) << 53) + 1, 0, 9007199254740992.0},  // a tie: to the even neighbour
           {(Scaled(1) << 53) + 3, 0, 9007199254740996.0},
           {e18 * e18 * 99, 18, 99e18},
       })
    EXPECT_EQ(brolaj::ScaledToDouble(c.scaled, c.decimals), c.value) << double(c.scaled);
}

TEST(XlsxExport, WritesAWorkbookAtThePathGiven) {
  testing_support::TempDir dir;
  ReportTable table;
  // The rows are left as constructed, so empty rows must be writable too.
  table.rows.resize(3);
  // No value means success; a failure returns its message.
  EXPECT_EQ(brolaj::WriteXlsxFile(table, (dir / "b.xlsx").string()), std::nullopt);
  // A workbook is a ZIP archive, and those begin with PK.
  EXPECT_EQ(testing_support::ReadFile(dir / "b.xlsx").substr(0, 2), "PK");
}

TEST(XlsxExport, FailuresAreReportedWithThePath) {
  testing_support::TempDir dir;
  // The directory nu is not created, so the file cannot be opened.
  const std::string missing = (dir / "nu" / "b.xlsx").string();
  const auto noDirectory = brolaj::WriteXlsxFile(ReportTable{}, missing);
  ASSERT_TRUE(noDirectory);
  EXPECT_NE(noDirectory->find("cannot write the workbook " + missing + ": "), std::string::npos) << *noDirectory;
  EXPECT_FALSE(std::filesystem::exists(missing));

  // A full disk.
  const auto full = brolaj::WriteXlsxFile(ReportTable{}, "/dev/full");
  // This Linux device opens normally and refuses the data with "no space left", so the error
  // appears only while writing or closing.
  ASSERT_TRUE(full);
  EXPECT_NE(full->find("cannot write the workbook /dev/full: "), std::string::npos) << *full;

  ReportTable wrongDecimals;
  // One more than the 18 decimals used above. The message quotes the number, and no file may be
  // left at the path.
  wrongDecimals.heading.decimals = 19;
  const auto decimals = brolaj::WriteXlsxFile(wrongDecimals, (dir / "d.xlsx").string());
  ASSERT_TRUE(decimals);
  EXPECT_NE(decimals->find("decimals (19)"), std::string::npos) << *decimals;
  EXPECT_FALSE(std::filesystem::exists(dir / "d.xlsx"));
}

}  // namespace

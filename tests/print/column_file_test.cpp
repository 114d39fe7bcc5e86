// Column records and the column file: the byte map, the size rules, damaged texts and the
// failures of the file.
#include "print/column_file.h"

#include <gtest/gtest.h>

#include "platform/dos/fault_file_system.h"
#include "platform/dos/posix_file_system.h"
#include "support/list_bytes.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace {

using brolaj::ColumnType;
using brolaj::DecodeColumnFile;
using brolaj::ListFileStatus;
using list_bytes::Column;

// The literal is split after \xC4 because the D and e of "Debit" are hex digits and would be taken
// into the escape. The empty headers between filled ones show that each text keeps its own place.
const std::string kDebit = Column("e", 15, 3, {"\xC4" "Debit", "", "lei", "", "5"}, 1, "0..1000");

TEST(ColumnFile, FieldsComeFromTheirOffsetsAndWriteBackToTheSameBytes) {
  const std::string bytes = Column("s", 8, 2, {"Cont"}, 0, "$40") + kDebit;
  ASSERT_EQ(bytes.size(), 2 * 439u);
  const auto read = DecodeColumnFile(bytes, "ColBala.dat");
  ASSERT_TRUE(read.status.ok()) << read.status.message;
  ASSERT_EQ(read.records.size(), 2u);
  const brolaj::ColumnRecord& debit = read.records[1];
  EXPECT_EQ(debit.DataType, "e");
  EXPECT_EQ(debit.ColumnWidth, 15);
  EXPECT_EQ(debit.TotalKind, brolaj::tkTotalMarked);
  EXPECT_EQ(debit.Header, (std::array<std::string, 5>{"\xC4" "Debit", "", "lei", "", "5"}));
  EXPECT_EQ(debit.Active, 1);
  // Active 1 means that the column is not printed; the first record, with 0, is.
  EXPECT_FALSE(debit.IsPrinted());
  EXPECT_EQ(debit.Filter, "0..1000");
  EXPECT_EQ(debit.Type(), ColumnType::kExtended);
  EXPECT_TRUE(read.records[0].IsPrinted());
  EXPECT_TRUE(read.records[0].HasTextFilter());
  // Encoding is the exact inverse of decoding for these records, down to the unused bytes of each
  // field.
  EXPECT_EQ(brolaj::EncodeColumnFile(read.records), bytes);
}

TEST(ColumnFile, TypesComeFromTheFirstCharacterButTextFiltersNeedExactlyS) {
  struct Case {
    std::string dataType;
    std::optional<ColumnType> type;
    bool textFilter;
  };
  // The case of the letter counts, so "S" has no type. "s20" is a text column by its first
  // character but does not get the text filter.
  for (const auto& [dataType, type, textFilter] : {
           Case{"s", ColumnType::kText, true}, Case{"s20", ColumnType::kText, false},
           Case{"b", ColumnType::kByte, false}, Case{"w", ColumnType::kWord, false},
           Case{"i", ColumnType::kInteger, false}, Case{"l", ColumnType::kLongInt, false},
           Case{"r", ColumnType::kReal, false}, Case{"e", ColumnType::kExtended, false},
           Case{"S", std::nullopt, false}, Case{"", std::nullopt, false}, Case{"x", std::nullopt, false},
       }) {
    brolaj::ColumnRecord record;
    record.DataType = dataType;
    EXPECT_EQ(record.Type(), type) << dataType;
    EXPECT_EQ(record.HasTextFilter(), textFilter) << dataType;
  }
}

TEST(ColumnFile, SizesThatAreNoWholeNumberOfRecordsAreRefused) {
  // None, one byte short of one record, one byte over, one short of three, and 1025 whole records,
  // which is one more than a file may hold.
  for (size_t size : {size_t(0), size_t(438), size_t(440), size_t(3 * 439 - 1), 1025 * size_t(439)}) {
    const auto read = DecodeColumnFile(std::string(size, '\0'), "ColBala.dat");
    EXPECT_EQ(read.status.code, ListFileStatus::kWrongSize) << size;
    EXPECT_EQ(read.status.message, "Format incorect al fisierului \rColBala.dat");
    EXPECT_TRUE(read.records.empty());
  }
  // The largest size accepted. Zero bytes decode as empty texts, and an empty DataType is not an
  // error here.
  EXPECT_TRUE(DecodeColumnFile(std::string(1024 * 439, '\0'), "ColBala.dat").status.ok());
}

TEST(ColumnFile, ATextLongerThanItsFieldNamesTheColumnAndTheField) {
  struct Case {
    size_t offset;
    int length;
    std::string field;
  };
  // Each length is beyond its field: DataType holds 3 characters, a header 75 and a filter 50.
  // Headers start at offset 6 and take 76 bytes each, the length byte included, so Header3 is at 6
  // + 2 * 76 = 158.
  for (const auto& [offset, length, field] : {Case{0, 4, "DataType"}, Case{6 + 2 * 76, 76, "Header3"},
                                              Case{6 + 4 * 76, 255, "Header5"}, Case{388, 51, "Filter"}}) {
    std::string bytes = kDebit + kDebit;
    // The damage is put in the second record, to show that the right column is named.
    bytes[439 + offset] = char(length);
    const auto read = DecodeColumnFile(bytes, "ColBala.dat");
    EXPECT_EQ(read.status.code, ListFileStatus::kDamaged) << field;
    EXPECT_EQ(read.status.message,
              "Format incorect al fisierului \rColBala.dat\r(coloana 2: " + field + " mai lung decit campul)");
    // The record index counts from 0, while the message counts columns from 1.
    EXPECT_EQ(read.status.record, 1u);
    EXPECT_EQ(read.status.field, field);
  }
  std::string fits = kDebit;
  fits[6 + 76] = char(75);  // a header of exactly 75 characters
  EXPECT_TRUE(DecodeColumnFile(fits, "ColBala.dat").status.ok());
}

TEST(ColumnFile, FileUnderTheSuiteRootAndItsFailures) {
  testing_support::TempDir root;
  testing_support::ScriptedUserInterface ui;
  const std::string rootName = root.path().string() + "/";
  const std::string name = brolaj::ColumnFileName(rootName, "Bala");
  EXPECT_EQ(name, rootName + "CONFIG.LST\\ColBala.dat");

  auto read = brolaj::ReadColumnFile(name);
  EXPECT_EQ(read.status.code, ListFileStatus::kCannotOpen);
  EXPECT_EQ(read.status.message, "*** COLOANE\rNu pot deschide descriptor lista:\r\x03" + name);

  // The folder and file differ in case from the name asked for, and the name has a DOS backslash,
  // so the reads below also test how such a name is matched to the disk.
  std::filesystem::create_directory(root / "Config.Lst");
  // One byte too many: the file opens, but its size is refused.
  testing_support::WriteFile(root / "Config.Lst" / "colbala.dat", kDebit + "x");
  EXPECT_EQ(brolaj::ReadColumnFile(name).status.code, ListFileStatus::kWrongSize);
  testing_support::WriteFile(root / "Config.Lst" / "colbala.dat", kDebit);
  read = brolaj::ReadColumnFile(name);
  ASSERT_TRUE(read.status.ok()) << read.status.message;
  EXPECT_EQ(read.records.at(0).Filter, "0..1000");

  dos::FaultFileSystem faults(dos::PosixFileSystem::Instance());
  faults.Inject({.operation = dos::Operation::kRead, .error = dos::kReadFault});
  // Puts the faulty file system in use until the end of the test. Declared after it, this object
  // is destroyed first, so the file system outlives its use.
  dos::ScopedFileSystem use(faults);
  read = brolaj::ReadColumnFile(name);
  EXPECT_EQ(read.status.code, ListFileStatus::kReadError);
  EXPECT_EQ(read.status.message, "Eroare la citirea fisierului \r" + name);
  EXPECT_TRUE(read.records.empty());
  // The failures come back in the status only; showing them is left to the caller.
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace

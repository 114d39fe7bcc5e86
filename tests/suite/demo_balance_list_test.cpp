// The demo's files for the balance report: the list "Bala" the engine reads (14 columns whose
// types match the report's values, characteristics with signatures), the printer set-up named
// from F0, and a second run that adds what is missing and keeps what the user changed.
#include "suite/demo_balance_list.h"

#include <gtest/gtest.h>

#include "balance/balance_account.h"
#include "print/list_setup.h"
#include "print/printer_setup.h"
#include "suite/demo_suite.h"
#include "suite/list_settings_file.h"
#include "support/temp_dir.h"

namespace {

using namespace brolaj;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(DemoBalanceListTest, TheListAndThePrinterSetUpAreReadAsTheModuleReadsThem) {
  TempDir dir;
  ASSERT_FALSE(suite::AddDemoBalanceFiles(dir.path()));
  const ListSetup setup = LoadListSetup(dir.path().string() + "/", "Bala");
  ASSERT_TRUE(setup.ColumnsRead);
  ASSERT_EQ(setup.Columns.size(), 14u);
  EXPECT_EQ(setup.Columns[0].DataType, "s");
  EXPECT_EQ(setup.Columns[1].DataType, "s");
  for (size_t i = 2; i < 14; ++i) EXPECT_EQ(setup.Columns[i].DataType, "e") << i;
  ASSERT_TRUE(setup.Page);
  EXPECT_EQ(setup.Page->DecimalCount, 2);
  EXPECT_FALSE(setup.Page->SignaturePieces.empty());

  testing_support::ScopedCurrentDir cd(dir / "F0");
  PrinterCodes[0] = "changed";
  LoadPrinterSetup(dir.path().string() + "/");
  EXPECT_EQ(PrinterSetupName, "..\\LASER.IMP");
  EXPECT_EQ(PrinterCodes, BuiltInPrinterCodes());
}

TEST(DemoBalanceListTest, ASecondRunAddsWhatIsMissingAndKeepsWhatWasChanged) {
  TempDir dir;
  streams::TypeRegistry registry;
  RegisterBalanceTypes(registry);
  ASSERT_FALSE(suite::BuildDemoSuite(dir / "demo", 12, 2026, registry));
  const auto root = dir / "demo";
  WriteFile(root / "F0" / "Semnat.dat", "Administrator,\r\n");
  const std::string characteristics = ReadFile(root / "CONFIG.LST" / "ConBala.dat");
  const std::string columns = ReadFile(root / "CONFIG.LST" / "ColBala.dat");
  std::filesystem::remove(root / "CONFIG.LST" / "ColBala.dat");
  std::filesystem::rename(root / "Printer.Dat", root / "PRINTER.DAT");  // another program's spelling
  WriteFile(root / "PRINTER.DAT", "..\\OTHER.IMP\r\n");

  ASSERT_FALSE(suite::BuildDemoSuite(root, 12, 2026, registry));
  EXPECT_EQ(ReadFile(root / "F0" / "Semnat.dat"), "Administrator,\r\n");
  EXPECT_EQ(ReadFile(root / "CONFIG.LST" / "ColBala.dat"), columns);
  EXPECT_EQ(ReadFile(root / "CONFIG.LST" / "ConBala.dat"), characteristics);
  EXPECT_EQ(ReadFile(root / "PRINTER.DAT"), "..\\OTHER.IMP\r\n");
  EXPECT_FALSE(std::filesystem::exists(root / "Printer.Dat"));
}

}  // namespace

/*
 * Defines the columns and page settings of the demo's balance list and puts the files the report
 * needs under a suite root. A single function holds the definition, and both the in-memory setup
 * and the written files take it from there. The files are handled in a fixed order and the first
 * failure ends the run, leaving the earlier ones in place; files already present are skipped, so a
 * later call goes on with the rest.
 */
#include "suite/demo_balance_list.h"

#include <system_error>

#include "platform/text/cp437.h"
#include "print/printer_codes.h"
#include "print/printer_setup.h"
#include "suite/atomic_file.h"
#include "suite/list_settings_file.h"

namespace brolaj::suite {
namespace {

constexpr const char* kPrinterSetupFile = "LASER.IMP";

// The result is dereferenced without a test, so `utf8` must have a code page 437 form, as the
// box-drawing characters used here do.
std::string Cp(const std::string& utf8) { return *text::Utf8ToCp437(utf8); }

ColumnRecord Column(const char* type, uint8_t width, uint8_t kind, const std::string& header1,
                    const std::string& header2) {
  ColumnRecord c;
  c.DataType = type;
  c.ColumnWidth = width;
  c.TotalKind = kind;
  // The bar is added here, so callers pass the bare heading; an empty second heading still gives a
  // bar.
  c.Header[0] = Cp("│" + header1);
  c.Header[1] = Cp("│" + header2);
  return c;
}

// The file `name` in `dir` in any case of its name, as the module finds it.
bool ExistsInAnyCase(const std::filesystem::path& dir, const std::string& name) {
  std::error_code error;
  // A directory that cannot be opened yields no entries, so the file counts as missing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string found = entry.path().filename().string();
    // The sizes are compared first because std::equal reads as many characters of `name` as
    // `found` has. The casts are needed because std::tolower is undefined for negative char
    // values.
    if (found.size() == name.size() &&
        std::equal(found.begin(), found.end(), name.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                               std::tolower(static_cast<unsigned char>(b)); }))
      return true;
  }
  return false;
}

std::optional<std::string> WriteWhenMissing(const std::filesystem::path& dir, const std::string& name,
                                            const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return "cannot create the directory " + dir.string() + ": " + error.message();
  // A file that is already there counts as success, whatever it holds.
  if (ExistsInAnyCase(dir, name)) return std::nullopt;
  return WriteFileAtomically(dir / name, bytes);
}

// The frames as the suite's lists draw them, one group a line.
std::string FrameLines() {
  std::string lines;
  // Six groups of three characters and two of two make 22 bytes in code page 437; with eight line
  // ends of two bytes the file has 38.
  for (const char* group : {"┌┬┐", "├┼┤", "└┴┘", "╒╤╕", "╞╪╡", "╘╧╛", "│─", "║═"}) lines += Cp(group) + "\r\n";
  return lines;
}

}  // namespace

ListSettings DemoBalanceList() {
  ListCharacteristics page;
  page.Condensed = 0;     // condensed
  page.Orientation = 1;   // landscape
  page.DecimalCount = 2;
  page.Offset = 2;
  page.SettingsTitle = "BALANTA DE VERIFICARE CONSOLIDATA";
  page.SignaturePieces = {"Intocmit,", "                              Verificat,"};

  std::vector<ColumnRecord> columns = {Column("s", 14, tkTotalLabel, "Simbol", "cont"),
                                       Column("s", 30, tkNoTotal, "Denumirea contului", "")};
  const char* pairs[][2] = {{"Sold initial", "Sold initial"}, {"Rulaj anterior", "Rulaj anterior"},
                            {"Rulaj luna", "Rulaj luna"},     {"Rulaj cumulat", "Rulaj cumulat"},
                            {"Total sume", "Total sume"},     {"Sold final", "Sold final"}};
  // Six pairs make twelve amount columns, debit before credit; with the two text columns the
  // widths add up to 14 + 30 + 12 * 14 = 212.
  for (const auto& pair : pairs) {
    columns.push_back(Column("e", 14, tkTotal, pair[0], "debitor"));
    columns.push_back(Column("e", 14, tkTotalMarked, pair[1], "creditor"));
  }
  // Must follow the loop: it takes the mark off the last credit column, while the other five keep
  // tkTotalMarked.
  columns.back().TotalKind = tkTotal;
  return {page, columns};
}

ListSetup DemoBalanceListSetup() {
  const ListSettings list = DemoBalanceList();
  ListSetup setup;
  setup.ColumnFile = "CONFIG.LST\\ColBala.dat";
  setup.SettingsFile = "CONFIG.LST\\ConBala.dat";
  // The columns are filled in right here, so the setup counts as read although no file was opened.
  setup.ColumnsRead = true;
  setup.Columns = *list.columns;
  setup.Page = list.characteristics;
  return setup;
}

std::optional<std::string> AddDemoBalanceFiles(const std::filesystem::path& root) {
  const std::filesystem::path config = root / "CONFIG.LST";
  const ListSettings list = DemoBalanceList();
  // A part left unset stands for a file that is already there; when both are, nothing is written.
  ListSettings missing;
  if (!ExistsInAnyCase(config, "ConBala.dat")) missing.characteristics = list.characteristics;
  if (!ExistsInAnyCase(config, "ColBala.dat")) missing.columns = list.columns;
  if (missing.characteristics || missing.columns) {
    if (auto failure = WriteListSettings(root, "Bala", missing)) return failure;
  }
  if (auto failure = WriteWhenMissing(config, "Grafica.dat", FrameLines())) return failure;
  // The set-up file is named from F0, where the module works.
  if (auto failure = WriteWhenMissing(root, kPrinterSetupFile, EncodePrinterSetup(BuiltInPrinterCodes())))
    return failure;
  // Written after the set-up file, so that a failure there does not leave a new "Printer.Dat"
  // naming a file that was never made.
  if (auto failure = WriteWhenMissing(root, "Printer.Dat", std::string("..\\") + kPrinterSetupFile + "\r\n"))
    return failure;
  return WriteWhenMissing(root / "F0", "Semnat.dat",
                          "\r\n"
                          "      DIRECTOR GENERAL,                                 DIRECTOR ECONOMIC,\r\n"
                          "      ________________                                  _________________\r\n");
}

}  // namespace brolaj::suite

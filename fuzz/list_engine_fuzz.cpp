// Fuzz target: a list written from a column file of another program. The first five bytes
// choose the characteristics and the run (decimals, page length, mode flags, left margin,
// rows); the rest is the column file. Every printed column gets a variable of its type, the
// rows take values from the input (huge, negative and non-finite ones included; extended
// columns hold exact units up to the edge of their range when a flag says so), and the
// list is written through page breaks, total lines and rules to its end. Any input must give
// a list or the engine's message, never a crash or an endless page break.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "fuzz_file.h"
#include "print/column_file.h"
#include "print/list_engine.h"
#include "ui/message_box.h"
#include "ui/user_interface.h"

namespace {

class SilentUserInterface : public brolaj::StderrUserInterface {
 public:
  uint16_t ShowMessage(const std::string&, uint16_t) override { return brolaj::cmOK; }
};

constexpr size_t kSettingsBytes = 5;
constexpr size_t kMaxRecords = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUserInterface ui;
  static const bool installed = (brolaj::SetUserInterface(&ui), true);
  (void)installed;
  if (size < kSettingsBytes) return 0;
  const size_t records = std::min((size - kSettingsBytes) / brolaj::kColumnRecordSize, kMaxRecords);
  const std::string_view file(reinterpret_cast<const char*>(data + kSettingsBytes),
                              records * brolaj::kColumnRecordSize);
  brolaj::ColumnFileRead read = brolaj::DecodeColumnFile(file, "ColFuzz.dat");
  if (!read.status.ok()) return 0;

  brolaj::ListSetup setup;
  setup.ColumnFile = "ColFuzz.dat";
  setup.ColumnsRead = true;
  setup.Columns = read.records;
  const uint8_t flags = data[2];
  brolaj::ListCharacteristics page;
  page.DecimalCount = data[0] % 24;
  page.Offset = data[3];
  page.Orientation = (flags & 8) ? 1 : 0;
  page.LinesPerInch = (flags & 16) ? 1 : 0;
  if (flags & 32) page.SignaturePieces = {"Semnaturi"};
  setup.Page = page;
  setup.PrinterCodes[brolaj::pcLinesPortrait] = std::to_string(data[1]);
  setup.PrinterCodes[brolaj::pcLinesLandscape] = std::to_string(int(data[1]) - 100);
  setup.ThousandsDelimiters = flags & 4;

  // One variable per record, of the record's type (text for an unknown one).
  std::deque<std::string> texts;
  std::deque<uint8_t> bytes;
  std::deque<uint16_t> words;
  std::deque<int16_t> integers;
  std::deque<int32_t> longs;
  std::deque<brolaj::Real48> reals;
  std::deque<text::Amount> amounts;
  std::deque<brolaj::ExactAmount> exacts;
  const bool exact = flags & 64;  // extended columns held exactly, as the balance holds them
  std::vector<brolaj::ListValue> values;
  for (const auto& record : setup.Columns) {
    switch (record.Type().value_or(brolaj::ColumnType::kText)) {
      case brolaj::ColumnType::kText: values.push_back(&texts.emplace_back()); break;
      case brolaj::ColumnType::kByte: values.push_back(&bytes.emplace_back()); break;
      case brolaj::ColumnType::kWord: values.push_back(&words.emplace_back()); break;
      case brolaj::ColumnType::kInteger: values.push_back(&integers.emplace_back()); break;
      case brolaj::ColumnType::kLongInt: values.push_back(&longs.emplace_back()); break;
      case brolaj::ColumnType::kReal: values.push_back(&reals.emplace_back()); break;
      case brolaj::ColumnType::kExtended:
        if (exact) {
          values.push_back(&exacts.emplace_back());
        } else {
          values.push_back(&amounts.emplace_back());
        }
        break;
    }
  }

  static const std::string out = fuzz_support::WriteInput("Lista.txt", nullptr, 0);
  std::optional<brolaj::PrintBlock> block;
  if (flags & 1) block = brolaj::MakePrintBlock("FIRMA", "Adresa", "J1", "R2");
  brolaj::ListEngine engine(setup, values, block, "fuzz", out, flags & 2);
  if (engine.Failed) return 0;
  engine.BeginList();
  const int rows = data[4];
  static constexpr std::array<long double, 8> kSamples = {0, 1.005L, -0.625L, 2.5L, 1e15L, -7e30L, 1e300L, NAN};
  // Units up to the edge of the exact range, whose sums leave it.
  static constexpr std::array<brolaj::Scaled, 6> kUnits = {
      0, -1, 123456789, brolaj::Scaled(10'000'000'000'000'000'000ULL), brolaj::kScaledLimit - 1000,
      -(brolaj::kScaledLimit - 1000)};
  for (int r = 0; r < rows; ++r) {
    const uint8_t mix = data[(kSettingsBytes + size_t(r)) % size];
    for (auto& t : texts) t.assign(size_t(mix % 7), char('A' + r % 26));
    for (auto& b : bytes) b = mix;
    for (auto& w : words) w = uint16_t(mix * 257);
    for (auto& i : integers) i = int16_t(-mix * 129);
    for (auto& l : longs) l = int32_t(uint32_t(mix) * 16777259u);
    for (auto& v : reals) v.value = kSamples[mix % 6] / 3;  // six-byte reals stay below 1.7e38
    for (auto& a : amounts) a = kSamples[mix % kSamples.size()] + r;
    for (auto& e : exacts) {
      const brolaj::Scaled units = kUnits[mix % kUnits.size()] + r;
      e.value = brolaj::ScaledToAmount(units, engine.DecimalCount);
      e.units = mix & 128 ? std::nullopt : std::optional<brolaj::Scaled>(units);  // without: as an extended value
    }
    switch (mix % 8) {
      case 0: engine.AddRow(); break;
      case 1: engine.WriteLine(engine.RowSeparator()); break;
      case 2: engine.WriteLine(engine.TextRow(std::string(size_t(mix), 'x'))); break;
      case 3: engine.WriteLine(engine.TotalLine(mix & 16, "T", 1 + (mix >> 5) % 4)); break;
      case 4: engine.WriteLine(engine.RowText()); break;
      default:
        if (!engine.WriteRow()) r = rows;
    }
  }
  engine.WriteLine(engine.TotalLine(true, "TOTAL", 4));
  engine.WriteLine(engine.TableBottom());
  engine.Done();
  return 0;
}

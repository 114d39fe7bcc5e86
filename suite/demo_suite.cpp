#include "suite/demo_suite.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "data/password_file.h"
#include "platform/streams/stream.h"
#include "platform/text/coding.h"
#include "platform/text/short_str.h"
#include "suite/atomic_file.h"
#include "suite/balance_file.h"
#include "suite/demo_balance_list.h"
#include "suite/demo_chart.h"
#include "tools/firm_data.h"
#include "tools/tool_stream_types.h"
#include "suite/demo_group.h"

namespace brolaj::suite {
namespace {

struct DemoFirm {
  std::string_view directory;
  std::string_view name;  // in its "Firma.dat"
  std::string_view town;
  int percent;     // of the group's amounts
  bool intruders;  // the set reads its balance with intruders
};

constexpr DemoFirm kFirms[] = {{"FIRMA1", "ALFA COMERT SRL", "BUCURESTI", 100, false},
                               {"FIRMA2", "BETA PRODUCTIE SA", "PLOIESTI", 85, true},
                               {"FIRMA3", "GAMA SERVICII SRL", "BRASOV", 140, false}};

constexpr std::string_view kSetFile = "GRUP.BRL";
constexpr std::string_view kEliminationFile = "GRUP.ELM";
constexpr std::string_view kSetTitle = "Grupul demonstrativ, trei firme";

// A consolidation-set record: Path (75 characters + length byte), Intruders (2).
constexpr size_t kFirmPathMax = 75;
constexpr size_t kFirmEntrySize = (kFirmPathMax + 1) + 2;

std::string FirmEntry(std::string_view path, bool intruders) {
  std::array<uint8_t, kFirmEntrySize> record;
  text::EncodeFixedStr(record.data(), path, kFirmPathMax);
  text::EncodeU16(record.data() + kFirmPathMax + 1, intruders ? 1 : 0);
  return std::string(record.begin(), record.end());
}

// "Luna&an.Dat" and "FIRST.Dat": the month (1), the year (2).
std::string PeriodRecord(uint8_t month, uint16_t year) {
  std::string record(1, char(month));
  text::AppendU16(record, year);
  return record;
}

// "Firma.dat": the firm's record with its name and town, the rest blank.
std::string FirmFile(const DemoFirm& firm) {
  FirmIdentityFields fields;
  fields.FirmName = firm.name;
  fields.Town = firm.town;
  const FirmRecord record = FirmRecordOf(fields, nullptr);
  streams::TypeRegistry registry;
  RegisterToolTypes(registry);
  streams::TMemoryStream stream({}, registry);
  stream.Put(&record);
  // The texts fit their fields and the type is registered: a failure is a programming error.
  if (stream.Status() != streams::stOk) throw std::logic_error("the firm record cannot be stored on a stream");
  return stream.bytes();
}

// Writes the files of one directory, creating it first.
std::optional<std::string> WriteDirectory(const std::filesystem::path& dir,
                                          std::initializer_list<std::pair<std::string_view, std::string>> files) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return "cannot create the directory " + dir.string() + ": " + error.message();
  for (const auto& [name, bytes] : files)
    if (auto failure = WriteFileAtomically(dir / name, bytes)) return failure;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BuildDemoSuite(const std::filesystem::path& root, uint8_t month, uint16_t year,
                                          streams::TypeRegistry& registry) {
  const std::string notModified(1, '\0');
  std::string set = FirmEntry(kSetTitle, false);
  for (int number = 1; const DemoFirm& firm : kFirms) {
    set += FirmEntry("..\\" + std::string(firm.directory), firm.intruders);
    const auto simple = DemoGroupBalance(number, firm.percent, false);
    const auto intruders = DemoGroupBalance(number++, firm.percent, true);
    auto failure = WriteDirectory(root / firm.directory,
                                  {{"CSimplu.dat", EncodeBalance(*simple, registry)},
                                   {"CIntrusi.dat", EncodeBalance(*intruders, registry)},
                                   {"Luna&an.Dat", PeriodRecord(month, year)},
                                   {"Modificat.dat", notModified},
                                   {kFirmFile, FirmFile(firm)}});
    if (failure) return failure;
  }
  // The data directory as a single-user start finds it: the working period, the data kept
  // since January of its year, January locked, nothing modified since the balance was built.
  auto failure = WriteDirectory(root / "F0", {{"Luna&an.Dat", PeriodRecord(month, year)},
                                              {"FIRST.Dat", PeriodRecord(1, year)},
                                              {"Blocaj.Dat", std::string(1, '\1')},
                                              {"Modificat.dat", notModified},
                                              {kSetFile, set},
                                              {kEliminationFile, DemoEliminationSettings()}});
  if (failure) return failure;
  failure = WriteDirectory(root, {{kPasswordFile, ScramblePassword(kDemoPassword)}});
  if (failure) return failure;
  return AddDemoBalanceFiles(root);
}

}  // namespace brolaj::suite

/*
 * Decides which warehouse is current by turning the code already in CurrentWarehouseCode into a
 * name. WarehouseName holds the naming rule and gets its record through a finder, so the same rule
 * serves the indexed register and the plain search of its data file. TakeWarehouse then stores the
 * name and, for code 0, moves the code back to warehouse 1 as well.
 */
#include "data/current_warehouse.h"

#include <algorithm>

#include "data/register_table.h"
#include "data/working_period.h"
#include "platform/text/coding.h"

namespace brolaj {

uint16_t CurrentWarehouseCode = kMainWarehouseCode;

namespace {

constexpr size_t kNameOffset = 2;

std::string NameOf(std::string_view record) {
  if (record.size() <= kNameOffset) return {};
  // The length byte is limited to the bytes that follow it: in a 10-byte record a length byte of
  // 200 gives min(200, 10 - 2 - 1) = 7 characters.
  const size_t length = std::min<size_t>(uint8_t(record[kNameOffset]), record.size() - kNameOffset - 1);
  return std::string(record.substr(kNameOffset + 1, std::min(length, kWarehouseNameShown)));
}

// The current warehouse named from `name`; "-" (code 0) makes warehouse 1 the current one.
void TakeWarehouse(const std::string& name) {
  if (name == "-") {
    CurrentWarehouseCode = kMainWarehouseCode;
    CurrentWarehouse = kMainWarehouseName;
  } else {
    CurrentWarehouse = name;
  }
}

}  // namespace

std::string WarehouseRecord(uint16_t code, std::string_view name) {
  std::string record(size_t(kRegisterRecordSize), '\0');
  text::EncodeU16(reinterpret_cast<uint8_t*>(record.data()), code);
  const std::string_view kept = name.substr(0, std::min(name.size(), kWarehouseNameMax));
  record[kNameOffset] = char(kept.size());
  record.replace(kNameOffset + 1, kept.size(), kept);
  return record;
}

std::string WarehouseName(uint16_t code, const WarehouseFinder& find) {
  if (code == 0) return "-";
  if (const auto record = find(code)) return NameOf(*record);
  return "-cod sters:" + std::to_string(code);
}

void LoadCurrentWarehouse() {
  if (RegisterIndexInUse(kWarehouses)) {
    // Another station has the register open: its index is not ours to rebuild or mark.
    TakeWarehouse(WarehouseName(CurrentWarehouseCode, [](uint16_t code) {
      return FindInRegisterData(kWarehouses, WarehouseRecord(code));
    }));
    return;
  }
  auto warehouses = OpenRegister(kWarehouses);
  if (!warehouses) {
    CurrentWarehouseCode = kMainWarehouseCode;
    return;
  }
  const std::string main = WarehouseRecord(kMainWarehouseCode, kMainWarehouseName);
  // The lookup goes by key, so a warehouse 1 that was given another name is found and kept.
  if (!warehouses->Find(main)) warehouses->Add(main);
  if (warehouses->ActiveCount() == 0 || warehouses->Failed()) {
    CurrentWarehouseCode = kMainWarehouseCode;
  } else {
    const std::string name = WarehouseName(CurrentWarehouseCode, [&](uint16_t code) -> std::optional<std::string> {
      // Find sets the position that ReadCurrent reads, so the order matters. A failed read also
      // gives none, which is why Failed() is tested before the name is used.
      if (!warehouses->Find(WarehouseRecord(code))) return std::nullopt;
      return warehouses->ReadCurrent();
    });
    // A record that could not be read was reported; the warehouse stays the first one.
    if (warehouses->Failed())
      CurrentWarehouseCode = kMainWarehouseCode;
    else
      TakeWarehouse(name);
  }
  CloseRegister(warehouses);
}

}  // namespace brolaj

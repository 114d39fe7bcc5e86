// The current warehouse (the suite's stock-management unit) that the period indicator shows:
// its code, kept between runs in "GestCure.dat", and its name, looked up in the suite's
// register of warehouses "Gestiuni" (251-byte records: the code, an unsigned 16-bit word at
// offset 0 and the register's key, then the name, a ShortStr at offset 2, then fields of the
// suite's other modules). A new firm directory gets the register with warehouse 1.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brolaj {

constexpr uint16_t kMainWarehouseCode = 1;
constexpr const char* kMainWarehouseName = "DEPOZIT CENTRAL";
constexpr size_t kWarehouseNameMax = 35;   // written into a new record
constexpr size_t kWarehouseNameShown = 50;  // taken from a record

extern uint16_t CurrentWarehouseCode;  // 1

// A zeroed register record with `code` and `name` (cut to 35 characters).
std::string WarehouseRecord(uint16_t code, std::string_view name = {});

// The register's record of a code, none when it holds none.
using WarehouseFinder = std::function<std::optional<std::string>(uint16_t code)>;

// "-" for code 0; the name of the record found, cut to 50 characters; "-cod sters:" and the
// code when there is none. Only "-" makes the start-up fall back to warehouse 1.
std::string WarehouseName(uint16_t code, const WarehouseFinder& find);

// Settles CurrentWarehouseCode and CurrentWarehouse from the register: adds warehouse 1
// "DEPOZIT CENTRAL" when the register lacks it, then names the current code, falling back to
// warehouse 1 for code 0. A register that cannot be opened or read keeps warehouse 1. While
// another station holds the register's index open, the records are read from the data file
// and neither file is touched.
void LoadCurrentWarehouse();

}  // namespace brolaj

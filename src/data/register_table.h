// The suite's registers as its modules open them: a base name with ".dat" and ".ndx", the
// described fields followed by one opaque field up to the record size, and the four registers
// of 251-byte records keyed by their 16-bit code (warehouses, works, advance settlements,
// suppliers). A station that only reads a register finds its records in the data file while
// another station holds the index open, and leaves that index alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/indexed_file.h"

namespace brolaj {

enum RegisterKind { kWarehouses = 1, kWorks = 2, kAdvanceSettlements = 3, kSuppliers = 4 };

constexpr int kRegisterRecordSize = 251;
constexpr std::string_view kRegisterStructure = "w";
constexpr std::string_view kRegisterKey = "1";

// Opens base + ".dat" with its index base + ".ndx" (built anew when the data file is empty).
// None, after the suite's message, when the register cannot be opened.
std::unique_ptr<IndexedFile> OpenDataFile(const std::string& base, std::string_view structSpec, std::string_view keySpec,
                                          int recordSize, int fixedSize);

// "Gestiuni", "Lucrari", "AvDecont", and "Furn" for any other kind.
std::string RegisterBase(int kind);
std::unique_ptr<IndexedFile> OpenRegister(int kind);
// Closes the register, if one is open, and leaves the variable empty.
void CloseRegister(std::unique_ptr<IndexedFile>& file);

// True when the index's header carries the in-use mark: another station has the register
// open, or a program ended without closing it. A missing or unreadable index is not marked.
bool IndexMarkedInUse(const std::string& indexName);
bool RegisterIndexInUse(int kind);

// The first record of the data file whose key is that of `record`, read without the index,
// none when there is none (or the file cannot be read). Empty slots are never found.
std::optional<std::string> FindByReading(const std::string& dataName, int recordSize, const RecordLayout& layout,
                                         std::string_view record);
std::optional<std::string> FindInRegisterData(int kind, std::string_view record);

}  // namespace brolaj

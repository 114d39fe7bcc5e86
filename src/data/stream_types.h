// The stream types that the module registers at start-up, in the suite's order: the
// platform's collections (50, 51, 69), the suite's own id for a plain collection (40000) and
// its firm record (40004), the index records (50000, 50001), the balance records (60002,
// 60003), the accounting constant (60004), the sound signal (40016) and the list
// configuration's text chain and word table (10000, 10001). Because 40000 comes after 50,
// every plain collection the module writes carries the id 40000, while files with 50 still
// load. The suite's other record ids (40001-40023) and the platform's view types have no
// layout here: a file holding one reads as an unregistered type.
#pragma once

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kSuiteCollectionId = 40000;

// Registers every type once; later calls do nothing.
void RegisterStreamTypes();

// The registrations themselves, into any registry (tests use their own).
void RegisterStreamTypesInto(streams::TypeRegistry& registry);

}  // namespace brolaj

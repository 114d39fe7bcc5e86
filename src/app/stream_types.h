// Every stream type of the module, registered at start-up by the programs: the data layer's
// (the platform's collections, the suite's plain collection 40000, the index records, the
// accounting constant), the tools' (firm record, sound signal), the list configuration's
// (text chain, word table) and the balance records (60002, 60003). The suite's other record
// ids (40001-40023) and the platform's view types have no layout here: a file holding one
// reads as an unregistered type.
#pragma once

#include "platform/streams/streamable.h"

namespace brolaj {

// Registers every type once into the program's registry; later calls do nothing.
void RegisterStreamTypes();

// The registrations themselves, into any registry (tests use their own).
void RegisterStreamTypesInto(streams::TypeRegistry& registry);

}  // namespace brolaj

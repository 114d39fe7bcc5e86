// The data layer's stream types: the platform's collections (50, 51, 69), the suite's own
// id for a plain collection (40000), the index records (50000, 50001) and the accounting
// constant (60004). Because 40000 comes after 50, every plain collection the module writes
// carries the id 40000, while files with 50 still load. Every other folder registers its
// own records; the program registers them all at start-up.
#pragma once

#include "platform/streams/streamable.h"

namespace brolaj {

constexpr uint16_t kSuiteCollectionId = 40000;

void RegisterDataTypes(streams::TypeRegistry& registry);

}  // namespace brolaj

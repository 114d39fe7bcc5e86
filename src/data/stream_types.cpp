/*
 * Binds the data layer's classes to their stream ids in the caller's registry.
 */
#include "data/stream_types.h"

#include "data/accounting_constant.h"
#include "data/index_entry.h"
#include "platform/streams/collection.h"
#include "platform/streams/string_collection.h"

namespace brolaj {

void RegisterDataTypes(streams::TypeRegistry& registry) {
  streams::RegisterObjects(registry);
  // Must stay after RegisterObjects: of the two ids for this class, the later one is written.
  streams::RegisterType<streams::TCollection>(kSuiteCollectionId, registry);
  streams::RegisterType<IndexEntry>(kIndexEntryId, registry);
  streams::RegisterType<IndexCollection>(kIndexCollectionId, registry);
  streams::RegisterType<AccountingConstant>(kAccountingConstantId, registry);
}

}  // namespace brolaj

#include "data/stream_types.h"

#include <mutex>

#include "balance/balance_account.h"
#include "platform/streams/collection.h"
#include "platform/streams/string_collection.h"

namespace brolaj {

void RegisterStreamTypesInto(streams::TypeRegistry& registry) {
  streams::RegisterObjects(registry);
  streams::RegisterType<streams::TCollection>(kSuiteCollectionId, registry);
  RegisterBalanceTypes(registry);
}

void RegisterStreamTypes() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterStreamTypesInto(streams::Registry()); });
}

}  // namespace brolaj

/*
 * Brings the data, tool, print and balance type registrations together in one call.
 */
#include "app/stream_types.h"

#include <mutex>

#include "balance/balance_account.h"
#include "data/stream_types.h"
#include "print/print_stream_types.h"
#include "tools/tool_stream_types.h"

namespace brolaj {

void RegisterStreamTypesInto(streams::TypeRegistry& registry) {
  RegisterDataTypes(registry);
  RegisterToolTypes(registry);
  RegisterPrintTypes(registry);
  RegisterBalanceTypes(registry);
}

void RegisterStreamTypes() {
  // Concurrent first callers wait here until the registration has finished, so none goes on with a
  // half-filled registry.
  static std::once_flag once;
  std::call_once(once, [] { RegisterStreamTypesInto(streams::Registry()); });
}

}  // namespace brolaj

/*
 * Fills a type registry with the stream types of several modules, each under its own id constant.
 * The one-time entry point hands the shared registry to the function that does the registering.
 */
#include "data/stream_types.h"

#include <mutex>

#include "balance/balance_account.h"
#include "data/accounting_constant.h"
#include "data/index_entry.h"
#include "platform/streams/collection.h"
#include "platform/streams/string_collection.h"
#include "print/text_chain.h"
#include "print/word_table.h"
#include "tools/firm_record.h"
#include "tools/sound_signal.h"

namespace brolaj {

void RegisterStreamTypesInto(streams::TypeRegistry& registry) {
  streams::RegisterObjects(registry);
  // Moving this above RegisterObjects would change the id that plain collections are written with.
  streams::RegisterType<streams::TCollection>(kSuiteCollectionId, registry);
  streams::RegisterType<FirmRecord>(kFirmRecordId, registry);
  streams::RegisterType<IndexEntry>(kIndexEntryId, registry);
  streams::RegisterType<IndexCollection>(kIndexCollectionId, registry);
  RegisterBalanceTypes(registry);
  streams::RegisterType<AccountingConstant>(kAccountingConstantId, registry);
  streams::RegisterType<SoundSignal>(kSoundSignalId, registry);
  streams::RegisterType<TextChain>(kTextChainId, registry);
  streams::RegisterType<WordTable>(kWordTableId, registry);
}

void RegisterStreamTypes() {
  static std::once_flag once;
  // Callers arriving during the first registration wait for it to finish; if it throws, the next
  // call tries again.
  std::call_once(once, [] { RegisterStreamTypesInto(streams::Registry()); });
}

}  // namespace brolaj

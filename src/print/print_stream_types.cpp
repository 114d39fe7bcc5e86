/*
 * Registers TextChain and WordTable in the given registry, each under its own id constant.
 */
#include "print/print_stream_types.h"

#include "print/text_chain.h"
#include "print/word_table.h"

namespace brolaj {

void RegisterPrintTypes(streams::TypeRegistry& registry) {
  streams::RegisterType<TextChain>(kTextChainId, registry);
  streams::RegisterType<WordTable>(kWordTableId, registry);
}

}  // namespace brolaj

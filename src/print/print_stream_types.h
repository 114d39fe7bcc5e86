// The list configuration's stream types: the text chain (10000) and the word table (10001).
#pragma once

#include "platform/streams/streamable.h"

namespace brolaj {

void RegisterPrintTypes(streams::TypeRegistry& registry);

}  // namespace brolaj

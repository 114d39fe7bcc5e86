// The tools' stream types: the firm record of "Firma.dat" (40004) and the sound signal of
// "Noises.dat" (40016).
#pragma once

#include "platform/streams/streamable.h"

namespace brolaj {

void RegisterToolTypes(streams::TypeRegistry& registry);

}  // namespace brolaj

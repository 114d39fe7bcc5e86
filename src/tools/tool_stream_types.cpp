/*
 * Binds two record classes to their numeric stream ids in the registry the caller supplies.
 */
#include "tools/tool_stream_types.h"

#include "tools/firm_record.h"
#include "tools/sound_signal.h"

namespace brolaj {

void RegisterToolTypes(streams::TypeRegistry& registry) {
  streams::RegisterType<FirmRecord>(kFirmRecordId, registry);
  streams::RegisterType<SoundSignal>(kSoundSignalId, registry);
}

}  // namespace brolaj

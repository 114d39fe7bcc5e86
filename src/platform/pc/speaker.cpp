/*
 * Picks the speaker in use: the installed one, or a shared ALSA speaker built at first use.
 */
#include "platform/pc/speaker.h"

#include "platform/pc/alsa_speaker.h"

namespace pc {
namespace {

Speaker* installed = nullptr;

}  // namespace

Speaker& SystemSpeaker() {
  static AlsaSpeaker speaker;
  return speaker;
}

Speaker& CurrentSpeaker() { return installed ? *installed : SystemSpeaker(); }

Speaker* SetSpeaker(Speaker* speaker) {
  // Null when none was installed; passing it back restores SystemSpeaker.
  Speaker* previous = installed;
  installed = speaker;
  return previous;
}

}  // namespace pc

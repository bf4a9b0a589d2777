/*
 * Gives three players one device and one clip bank, which is constructed before them.
 */
#include "engine/audio/audio.h"

namespace eng {

Audio::Audio(AudioBackend* backend)
    : backend_(backend),
      clips_(backend),
      music_(AudioGroup::Music, clips_, backend),
      ambient_(AudioGroup::Ambient, clips_, backend),
      effects_(AudioGroup::Effects, clips_, backend) {}

}  // namespace eng

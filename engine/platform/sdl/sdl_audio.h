// The sound device on SDL_mixer. This header stays free of SDL so platforms can include it freely.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace eng {

// Opens the mixer at 44 100 Hz, 16-bit stereo. Null, with a log line, when there is no sound
// device or one is already open.
std::unique_ptr<AudioBackend> makeSdlAudioBackend();

}  // namespace eng

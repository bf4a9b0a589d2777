/*
 * Holds the mute, volume, loop and history of one channel group and passes changes on to the
 * device if there is one; both ways of playing meet in start, which changes nothing until the clip
 * bank accepts the name.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/clip_bank.h"

namespace eng {

AudioPlayer::AudioPlayer(AudioGroup group, ClipBank& clips, AudioBackend* backend)
    : group_(group), clips_(clips), backend_(backend) {
  applyVolume();
}

void AudioPlayer::play(std::string_view clip) {
  start(clip, 1, true);
}

void AudioPlayer::playOneShot(std::string_view clip, float volumeScale) {
  start(clip, volumeScale, false);
}

void AudioPlayer::start(std::string_view clip, float volumeScale, bool loop) {
  if (!clips_.prepare(clip)) return;
  if (backend_ != nullptr) backend_->play(clip, group_, std::clamp(volumeScale, 0.0f, 1.0f), loop);
  // An effect one-shot leaves looping_ alone, because it overlaps the loop instead of replacing
  // it.
  if (loop)
    looping_ = clip;
  else if (replacesOnPlay())
    looping_.clear();
  lastPlayed_ = clip;
  ++playCount_;
}

void AudioPlayer::stop() {
  if (backend_ != nullptr) backend_->stop(group_);
  looping_.clear();
}

void AudioPlayer::setMute(bool mute) {
  mute_ = mute;
  applyVolume();
}

void AudioPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

bool AudioPlayer::isPlaying() const {
  return backend_ != nullptr ? backend_->isPlaying(group_) : !looping_.empty();
}

void AudioPlayer::applyVolume() {
  // volume_ keeps its value while muted, so unmuting restores it.
  if (backend_ != nullptr) backend_->setGroupVolume(group_, mute_ ? 0.0f : volume_);
}

}  // namespace eng

/*
 * Runs the farm's settings and sounds. The named sound methods go through playSound, which takes
 * the clip and its volume from two tables with the same index. The music and sound settings live
 * in the preferences as 1 for on; showMusic and showSound carry a value to switch, players and
 * label together. awake fetches the players, onEnable brings the display in line and subscribes to
 * language changes, and a routine plays ambient clips at random intervals. The dialogs come from
 * buildSettings and their parts are addressed by child position.
 */
#include "game/meta/btnSetting.h"

#include <array>

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"

namespace game {

namespace {

constexpr const char* kMusicKey = "music";
constexpr const char* kSoundKey = "sound";
constexpr int kAmbientMinSeconds = 7, kAmbientMaxSeconds = 13;
constexpr float kQuitDelaySeconds = 1.5f;
constexpr float kPopInScale = 0.85f, kPopInSeconds = 0.25f;

// Volumes of the sound table, by index.
constexpr std::array<float, sfx::kCount> kVolumes{0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 1.0f, 1.0f, 1.0f, 0.5f,
                                                  0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f};

}  // namespace

// The animal voices follow the livestock catalogue's kinds: cow, chicken, pig, sheep, goat, duck.
btnSetting::btnSetting()
    : On(eng::sprites::kButton),
      Off(eng::sprites::kButtonGrey),
      soundrandom{"ambient.birds", "ambient.wind", "ambient.animals"},
      sound{"cow",         "chicken",  "pig",     "sheep",   "goat", "duck",  "levelup",
            "car.start",   "car.stop", "harvest", "mission", "land", "build", "click",
            "newbuilding", "mill",     "silo",    "fire",    "boat"},
      musicClip("music.main") {}

float btnSetting::volumeOf(int index) {
  return index >= 0 && index < sfx::kCount ? kVolumes[size_t(index)] : 0.0f;
}

void btnSetting::playSound(int index) {
  // `sound` is a public list whose length may differ from kCount, so it has its own bound; a clip
  // added at index 19 would play at volume 0.
  if (!soundFx || index < 0 || size_t(index) >= sound.size()) return;
  soundFx->playOneShot(sound[size_t(index)], volumeOf(index));
}

void btnSetting::SoundVatnuoi(int i) {
  // The narrower bound matters: 6 is a valid entry of the table, but it is the level-up sound.
  if (i >= 0 && i < sfx::kAnimalCount) playSound(i);
}
void btnSetting::quaLevel() {
  playSound(sfx::kLevelUp);
}
void btnSetting::Carstart() {
  playSound(sfx::kCarStart);
}
void btnSetting::Carend() {
  playSound(sfx::kCarEnd);
}
void btnSetting::thuHoach() {
  playSound(sfx::kHarvest);
}
void btnSetting::hoanthanhnv() {
  playSound(sfx::kMission);
}
void btnSetting::morongdat() {
  playSound(sfx::kLand);
}
void btnSetting::xaynha() {
  playSound(sfx::kBuild);
}
void btnSetting::click() {
  playSound(sfx::kClick);
}
void btnSetting::nhamoi() {
  playSound(sfx::kNewBuilding);
}
void btnSetting::nhamayxay() {
  playSound(sfx::kMill);
}
void btnSetting::siloAndcomposer() {
  playSound(sfx::kSiloComposer);
}
void btnSetting::Fire() {
  playSound(sfx::kFire);
}
void btnSetting::napthuyen() {
  playSound(sfx::kBoat);
}

void btnSetting::Open() {
  PlayerInfo* player = GameData::mPlayer();
  // While the player holds a HuongDan item, the dialog stays closed, the camera is not locked and
  // a notice appears instead.
  if (player && player->mmmItemGetAmount(Items::HuongDan) > 0) {
    if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("tutorial1"));
    return;
  }
  if (DialogSetting) {
    DialogSetting->setActive(true);
    popIn(DialogSetting->child(1));
  }
  // close undoes this lock, so hiding the dialog in a way that bypasses close would leave the
  // camera locked.
  if (Manager::instance) Manager::instance->LockCam();
}

// The panel springs up from a little smaller, on interface time.
void btnSetting::popIn(eng::Node* panel) {
  if (!panel) return;
  panel->setLocalScale({kPopInScale, kPopInScale, 1});
  scene().tweens().scale(panel, {1, 1, 1}, kPopInSeconds, {.ease = eng::Ease::BackOut, .unscaled = true});
}

void btnSetting::close() {
  if (DialogSetting) DialogSetting->setActive(false);
  if (Manager::instance) Manager::instance->UnlockCam();
}

void btnSetting::battatBgMusic() {
  // Any stored value but 1 counts as off, so the switch turns 0 into 1 and 1 into 0.
  bool on = engine().prefs().getInt(kMusicKey) != 1;
  engine().prefs().setInt(kMusicKey, on ? 1 : 0);
  showMusic(on);
  click();
}

// The sound switch stays silent: turning sound on or off is heard by the next effect.
void btnSetting::battatSound() {
  bool on = engine().prefs().getInt(kSoundKey) != 1;
  engine().prefs().setInt(kSoundKey, on ? 1 : 0);
  showSound(on);
}

void btnSetting::modialogThoat() {
  if (!dialogthoatgame) return;
  dialogthoatgame->setActive(true);
  popIn(dialogthoatgame->child(1));
}

void btnSetting::dong() {
  if (dialogthoatgame) dialogthoatgame->setActive(false);
}

void btnSetting::thoat() {
  if (!dialogthoatgame) return;
  // child(2) is the farewell picture; the delay in quitRoutine gives it time on screen.
  if (eng::Node* farewell = dialogthoatgame->child(2)) farewell->setActive(true);
  startRoutine(quitRoutine());
}

eng::Routine btnSetting::quitRoutine() {
  co_await eng::waitRealtime(kQuitDelaySeconds);
  engine().quit();
}

void btnSetting::mmmUIReloads() {
  showMusic(engine().prefs().getInt(kMusicKey) == 1);
  showSound(engine().prefs().getInt(kSoundKey) == 1);
  // This runs again at each enabling and language change; the check keeps a second ambient loop
  // from starting beside the first.
  if (!routineRunning(ambient_)) ambient_ = startRoutine(ambientRoutine());
}

void btnSetting::showMusic(bool on) {
  if (btnMusic) btnMusic->setOn(on);
  if (musicBG) musicBG->setMute(!on);
  // Ambient clips follow the music switch, not the sound switch.
  if (musicrandom) musicrandom->setMute(!on);
  if (txtMusic) txtMusic->setText(QVRLanguage::mmmTranslation(on ? "On" : "Off"));
}

void btnSetting::showSound(bool on) {
  if (btnSound) btnSound->setOn(on);
  if (soundFx) soundFx->setMute(!on);
  if (txtSound) txtSound->setText(QVRLanguage::mmmTranslation(on ? "On" : "Off"));
}

eng::Routine btnSetting::ambientRoutine() {
  std::uniform_int_distribution<int> seconds(kAmbientMinSeconds, kAmbientMaxSeconds);
  for (;;) {
    // Waits 7 to 13 whole seconds, both ends included. The wait stands before the check, so a pass
    // with nothing to play still pauses instead of spinning; the check also keeps size() - 1 from
    // wrapping on an empty list.
    co_await eng::wait(float(seconds(engine().random())));
    if (soundrandom.empty() || !musicrandom) continue;
    std::uniform_int_distribution<size_t> pick(0, soundrandom.size() - 1);
    musicrandom->playOneShot(soundrandom[pick(engine().random())], 1.0f);
  }
}

void btnSetting::awake() {
  instance = this;
  eng::Audio& audio = engine().audio();
  musicBG = &audio.music();
  musicrandom = &audio.ambient();
  soundFx = &audio.effects();
  registerOperation("mmmOpen", &btnSetting::Open);
  registerOperation("Open", &btnSetting::Open);
  registerOperation("close", &btnSetting::close);
  registerOperation("battatBgMusic", &btnSetting::battatBgMusic);
  registerOperation("battatSound", &btnSetting::battatSound);
  registerOperation("modialogThoat", &btnSetting::modialogThoat);
  registerOperation("dong", &btnSetting::dong);
  registerOperation("thoat", &btnSetting::thoat);
  registerOperation("playSound", [this](const eng::Arg& index) { playSound(eng::argInt(index)); });
}

// The music loop starts with the farm and keeps playing, muted or not, as long as the run lasts.
void btnSetting::start() {
  // Skipped when the player already loops this clip, so the tune does not start over.
  if (musicBG && musicBG->looping() != musicClip) musicBG->play(musicClip);
}

void btnSetting::onEnable() {
  mmmUIReloads();
  // A language change must rewrite the On and Off words, which are set by code and have no
  // QVRUILanguage of their own.
  QVRLanguage::mmmEventAdd(this, [this] { mmmUIReloads(); });
}

void btnSetting::onDisable() {
  QVRLanguage::mmmEventSub(this);
}

void btnSetting::onDestroy() {
  // A newer controller may have taken `instance` over already; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

}  // namespace game

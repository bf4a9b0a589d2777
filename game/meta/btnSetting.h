// The settings controller and sound board of the farm: owns the music, ambient and effect players,
// opens the settings dialog (music and sound switches, language picker, quit confirmation) and plays
// every game sound by its index in the sound table. Reached through `instance`.
// Buttons do not click by themselves: a dialog plays click() where its action wants the sound.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace eng {
class AudioPlayer;
class Node;
class Text;
class Toggle;
}  // namespace eng

namespace game {

// Indices of the sound table; 0 to 5 are the animal voices by livestock kind.
namespace sfx {
inline constexpr int kAnimalCount = 6;
inline constexpr int kLevelUp = 6, kCarStart = 7, kCarEnd = 8, kHarvest = 9, kMission = 10, kLand = 11;
inline constexpr int kBuild = 12, kClick = 13, kNewBuilding = 14, kMill = 15, kSiloComposer = 16;
inline constexpr int kFire = 17, kBoat = 18;
inline constexpr int kCount = 19;
}  // namespace sfx

class btnSetting final : public eng::Behaviour {
 public:
  static inline btnSetting* instance = nullptr;

  eng::Node* DialogSetting = nullptr;
  eng::AudioPlayer* musicBG = nullptr;  // set at awake from the engine's players
  eng::AudioPlayer* musicrandom = nullptr;
  eng::AudioPlayer* soundFx = nullptr;
  std::string On, Off;              // switch pictures
  eng::Toggle* btnMusic = nullptr;  // the switches: their image shows On or Off
  eng::Toggle* btnSound = nullptr;
  std::vector<std::string> soundrandom;  // ambient clips, picked at random
  std::vector<std::string> sound;        // effect clips by sound-table index
  eng::Node* dialogthoatgame = nullptr;
  eng::Text* txtMusic = nullptr;
  eng::Text* txtSound = nullptr;
  std::string musicClip;  // the background loop of musicBG

  btnSetting();

  // The volume of a sound-table entry; 0 outside the table.
  static float volumeOf(int index);
  // Plays entry index of `sound` once on soundFx at its table volume; an index outside does nothing.
  void playSound(int index);

  void SoundVatnuoi(int i);  // animal voice by livestock kind 0..5
  void quaLevel();
  void Carstart();
  void Carend();
  void thuHoach();
  void hoanthanhnv();
  void morongdat();
  void xaynha();
  void click();
  void nhamoi();
  void nhamayxay();
  void siloAndcomposer();
  void Fire();
  void napthuyen();

  // Settings dialog, switches and quit confirmation.
  void Open();
  void close();
  void battatBgMusic();
  void battatSound();
  void modialogThoat();
  void dong();
  void thoat();
  // Brings switches, labels and players in line with the stored settings; starts the ambient routine.
  void mmmUIReloads();

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::Routine ambientRoutine();
  eng::Routine quitRoutine();
  void showMusic(bool on);
  void showSound(bool on);
  void popIn(eng::Node* panel);

  eng::RoutineHandle ambient_;
};

}  // namespace game

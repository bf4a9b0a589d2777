// Builds the settings controller with its dialogs: the object "btnSetting" holding the controller,
// and on its canvas "DialogSetting" (children: 0 dim, 1 the panel with the music and sound switches,
// the language picker and the quit button) and the quit confirmation "dialogthoatgame" (children:
// 0 dim, 1 the question, 2 the farewell).
#pragma once

namespace eng {
class Scene;
}

namespace game {

class btnSetting;

// Interface paths the tests and the automation driver use.
namespace settings_ui {
inline constexpr const char* kMusicSwitch = "DialogSetting/Panel/Music/btnMusic";
inline constexpr const char* kSoundSwitch = "DialogSetting/Panel/Sound/btnSound";
inline constexpr const char* kClose = "DialogSetting/Panel/btnClose";
inline constexpr const char* kQuit = "DialogSetting/Panel/btnQuit";
inline constexpr const char* kLanguages = "DialogSetting/Panel/Languages";
inline constexpr const char* kYes = "dialogthoatgame/Question/btnYes";
inline constexpr const char* kNo = "dialogthoatgame/Question/btnNo";
}  // namespace settings_ui

// The canvas's sorting order: above the HUD and the other dialogs, below the notices (101).
inline constexpr int kSettingsCanvasOrder = 90;

btnSetting* buildSettings(eng::Scene& scene);

}  // namespace game

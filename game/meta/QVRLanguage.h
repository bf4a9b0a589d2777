// The translation table of the interface: loads the language file of the profile's language (or
// the device region's on first run) and tells registered texts to redraw when the language changes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/Multicast.h"

namespace eng {
class Assets;
}

namespace game {

class QVRLanguage final : public eng::Behaviour {
 public:
  static inline QVRLanguage* mIns = nullptr;
  // The language code while there is no profile.
  static inline std::string mLanguageDefault;

  std::unordered_map<std::string, std::string> mLanguage;  // trimmed lower-case key -> text
  Multicast<> mLanguageEvents;
  std::string mPathLoads = "lg/";

  // The codes with a language file; "en" is the fallback.
  static std::span<const std::string_view> supportedCodes();
  static bool isSupported(std::string_view code);

  // The translation of key; key itself before the language object exists.
  static std::string mmmTranslation(const std::string& key);
  // Before any profile or scene (the game refuses to start): the key in the language of code, or
  // in English when code has no sound file; the key itself when neither can be read.
  static std::string translateBeforeStart(const eng::Assets& assets, const std::string& code,
                                          const std::string& key);
  // Whether a language file is UTF-8 text holding at least one key = value line.
  static bool isSoundFile(std::string_view text);
  std::string GetTranslation(const std::string& key) const;

  static void mmmEventAdd(const void* owner, Multicast<>::Listener listener);
  static void mmmEventSub(const void* owner);

  // The current code: the profile's language, or mLanguageDefault without a profile.
  static std::string mLanguagePath();
  static void setLanguagePath(const std::string& code);

  void mmmLanguageChange(const std::string& code);
  void mmmLanguageLoads();
  void LoadLocalizedText();
  // Merges the key=value lines of a language file into the table.
  void mmmParse(std::string_view text);
  static void parseInto(std::string_view text, std::unordered_map<std::string, std::string>& table);

  void awake() override;
  void onDestroy() override;

 private:
  eng::Routine startUp();
};

}  // namespace game

/*
 * Loads key=value language files into one table and serves translations from it through the single
 * instance mIns. At start a routine waits for the profile, settles the language code and loads its
 * file; each successful load then notifies the registered listeners, which fetch their texts
 * again. The code lives in the profile, or in mLanguageDefault while there is none.
 * translateBeforeStart works without the instance and reads the files into a table of its own.
 */
#include "game/meta/QVRLanguage.h"

#include <algorithm>
#include <array>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/core/ProcessWide.h"
#include "game/core/Strings.h"

namespace game {

namespace {

constexpr float kProfilePollSeconds = 0.5f;
constexpr std::array<std::string_view, 12> kSupported{"en", "id", "vn", "zh", "es", "it",
                                                      "ru", "sv", "fr", "de", "jp", "pt"};

}  // namespace

std::span<const std::string_view> QVRLanguage::supportedCodes() {
  return kSupported;
}

// The comparison is exact and the codes are lower case, which is why startUp lowers the device
// region first.
bool QVRLanguage::isSupported(std::string_view code) {
  return std::find(kSupported.begin(), kSupported.end(), code) != kSupported.end();
}

void QVRLanguage::awake() {
  // An instance that does not get the claim never starts the loading routine.
  if (!claimProcessWide(mIns, *this)) return;
  startRoutine(startUp());
}

void QVRLanguage::onDestroy() {
  // Only the instance that held the claim clears the default, so destroying a spare one leaves it
  // alone.
  if (releaseProcessWide(mIns, *this)) mLanguageDefault.clear();
}

eng::Routine QVRLanguage::startUp() {
  while (!GameData::mPlayer() || !GameData::isPlayerLoads) co_await eng::wait(kProfilePollSeconds);
  // Runs only after the wait, so the region code goes into the profile and not into
  // mLanguageDefault. A region "US" becomes "us", which is not supported, so mmmLanguageLoads
  // switches to "en" and that is what the profile then keeps.
  if (mLanguagePath().empty()) setLanguagePath(lowerCase(engine().device().region()));
  mmmLanguageLoads();
}

std::string QVRLanguage::mmmTranslation(const std::string& key) {
  return mIns ? mIns->GetTranslation(key) : key;
}

std::string QVRLanguage::GetTranslation(const std::string& key) const {
  // The key is normalised the same way as in parseInto; the two must stay alike or lookups miss.
  auto it = mLanguage.find(lowerCase(trimSpace(key)));
  if (it != mLanguage.end()) return it->second;
  eng::log::warn("Translation not found for key: " + key);
  return key;
}

void QVRLanguage::mmmEventAdd(const void* owner, Multicast<>::Listener listener) {
  // Without an instance the listener is dropped, not queued. The owner pointer is the handle for
  // removing it later.
  if (mIns) mIns->mLanguageEvents.add(owner, std::move(listener));
}

void QVRLanguage::mmmEventSub(const void* owner) {
  if (mIns) mIns->mLanguageEvents.remove(owner);
}

std::string QVRLanguage::mLanguagePath() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return mLanguageDefault;
  // Reading also writes: an empty profile language takes over the default set before the profile
  // existed.
  if (player->mLanguage.empty()) player->mLanguage = mLanguageDefault;
  return player->mLanguage;
}

void QVRLanguage::setLanguagePath(const std::string& code) {
  if (PlayerInfo* player = GameData::mPlayer()) {
    player->mLanguage = code;
    eng::log::info("QVRLanguage mLanguagePath Set Value= " + code);
  } else {
    mLanguageDefault = code;
  }
}

void QVRLanguage::mmmLanguageLoads() {
  std::string code = mLanguagePath();
  mmmLanguageChange(isSupported(code) ? code : "en");
}

// Only a supported code becomes part of the asset path. A missing or broken file leaves the
// player's choice in place and shows English until the file is sound again.
void QVRLanguage::mmmLanguageChange(const std::string& code) {
  setLanguagePath(code);
  eng::log::info("mmmLanguageChange " + code);
  eng::log::info("mmmLanguageChange File " + mPathLoads + code);
  if (!isSupported(code)) {
    eng::log::warn("mmmLanguageChange file not found: " + code);
    return;
  }
  std::string shown = code;
  auto text = engine().assets().readText(mPathLoads + shown);
  if ((!text || !isSoundFile(*text)) && shown != "en") {
    eng::log::warn("mmmLanguageChange file not found: " + code + " (" + engine().assets().root() + "/" +
                   mPathLoads + shown + " is missing or broken); showing English");
    shown = "en";
    text = engine().assets().readText(mPathLoads + shown);
  }
  // Returning here keeps the previous table and font, and no listener is called.
  if (!text || !isSoundFile(*text)) {
    eng::log::error("mmmLanguageChange file not found: " + code + " (" + engine().assets().root() + "/" +
                    mPathLoads + shown + " is missing or broken)");
    return;
  }
  // The table must be filled before LoadLocalizedText, since listeners read it during that call.
  // The renderer gets shown rather than code, so the font matches the English text after a
  // fallback.
  mmmParse(*text);
  // Chinese and Japanese read best in their own CJK font.
  if (eng::RenderBackend* renderer = engine().platform().renderer()) renderer->setLanguage(shown);
  LoadLocalizedText();
}

std::string QVRLanguage::translateBeforeStart(const eng::Assets& assets, const std::string& code,
                                              const std::string& key) {
  // Tries the requested language, then English. A sound file that lacks the key also moves on to
  // English.
  for (const std::string& tried : {isSupported(code) ? code : std::string("en"), std::string("en")}) {
    std::optional<std::string> text = assets.readText("lg/" + tried);
    if (!text || !isSoundFile(*text)) continue;
    std::unordered_map<std::string, std::string> table;
    parseInto(*text, table);
    if (auto it = table.find(lowerCase(key)); it != table.end()) return it->second;
  }
  return key;
}

bool QVRLanguage::isSoundFile(std::string_view text) {
  if (!eng::isValidUtf8(text)) return false;
  std::unordered_map<std::string, std::string> table;
  // Parsed into a throwaway table, so checking a file never touches the live translations.
  parseInto(text, table);
  return !table.empty();
}

void QVRLanguage::LoadLocalizedText() {
  mLanguageEvents();
}

void QVRLanguage::mmmParse(std::string_view text) {
  parseInto(text, mLanguage);
}

// Lines without exactly one '=' are skipped, and a later duplicate key replaces the earlier one. "
// Play = Go " is stored as "play" with the text "Go".
void QVRLanguage::parseInto(std::string_view text, std::unordered_map<std::string, std::string>& table) {
  size_t start = 0;
  while (start <= text.size()) {
    // The last line may lack a newline: end is then the text size, and start moves past it, which
    // ends the loop.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    size_t equals = line.find('=');
    if (equals != std::string_view::npos && line.find('=', equals + 1) == std::string_view::npos)
      table[lowerCase(trimSpace(line.substr(0, equals)))] = std::string(trimSpace(line.substr(equals + 1)));
    start = end + 1;
  }
}

}  // namespace game

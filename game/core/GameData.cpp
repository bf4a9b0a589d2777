/*
 * Loads the player profile from the prefs when the instance awakes, and writes it back on focus
 * changes, on quit and on request when it differs from the last save. The record is stored under
 * the user id, with a copy under a backup key. When the record is empty or unreadable, the backup
 * is tried first, then a rebuild if the store holds a farm, and otherwise a new profile is made.
 * Loading ends by starting a routine that fills in a missing device id or name.
 */
#include "game/core/GameData.h"

#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/FarmSeeding.h"
#include "game/core/ProcessWide.h"

namespace game {

namespace {

constexpr const char* kUserIdKey = "mus";
constexpr const char* kFirstRunKey = "FirstRun";
constexpr float kAssetPollSeconds = 0.5f;
constexpr int kLoadingScene = 0;
constexpr const char* kBackupSuffix = ".backup";

// Backslashes out, then surrounding quotes off: undoes a writer that encoded the text twice.
std::string cleanProfileText(const std::string& text) {
  // Example: "{\"a\":1}" with its outer quotes first becomes "{"a":1}" and then {"a":1}.
  std::string cleaned;
  for (char c : text)
    if (c != '\\') cleaned += c;
  size_t first = cleaned.find_first_not_of('"');
  // Nothing but quotes is left, or nothing at all; substr from npos would throw.
  if (first == std::string::npos) return "";
  return cleaned.substr(first, cleaned.find_last_not_of('"') - first + 1);
}

int randomNameNumber(std::mt19937& random) {
  return std::uniform_int_distribution<int>(100, 999)(random);
}

}  // namespace

GameData::GameData(std::shared_ptr<const ItemAssets> itemAssets) : mItemAssets(std::move(itemAssets)) {}

PlayerInfo* GameData::mPlayer() {
  return mIns ? mIns->mPI.get() : nullptr;
}

const ItemAssets* GameData::AssetData() {
  return mIns ? mIns->mItemAssets.get() : nullptr;
}

void GameData::mmmNotice(const std::string& text) {
  // Without an instance or a canvas the notice is dropped.
  if (mIns && mIns->mNoticeCanvas) mIns->mNoticeCanvas(text);
}

std::string GameData::USER_ID() const {
  return engine().prefs().getString(kUserIdKey);
}

// An unchanged id is not written again, so a save at the end of a frame stays in that frame's commit.
void GameData::setUSER_ID(const std::string& id) {
  eng::Prefs& prefs = engine().prefs();
  if (prefs.hasKey(kUserIdKey) && prefs.getString(kUserIdKey) == id) return;
  prefs.setString(kUserIdKey, id);
  prefs.flush();
}

void GameData::awake() {
  // An instance that fails the claim stops here, so it neither wipes the store nor reads a second
  // profile.
  if (!claimProcessWide(mIns, *this)) return;
  if (USER_ID().empty()) setUSER_ID(engine().device().uniqueId());
  wipeOnFirstRun();
  mmmRead();
}

// A store that holds a farm has run before, whatever became of its "FirstRun" row.
void GameData::wipeOnFirstRun() {
  eng::Prefs& prefs = engine().prefs();
  if (prefs.hasKey(kFirstRunKey)) return;
  if (FarmSeeding::hasFarm(prefs)) {
    eng::log::warn("GameData: the store holds a farm but no FirstRun key; keeping the farm");
    // Restores the marker, so the next start returns at the first check.
    prefs.setInt(kFirstRunKey, 1);
    return;
  }
  // The marker is written last because deleteAll would remove it. If the run stops in between, the
  // marker is still absent and the next start wipes again.
  prefs.deleteAll();
  prefs.flush();
  prefs.setInt(kFirstRunKey, 1);
  prefs.flush();
}

void GameData::mmmRead() {
  isPlayerLoads = false;
  loadIDUserSaveServer();
  mmmPlayerInfoGet(engine().prefs().getString(USER_ID()));
}

void GameData::loadIDUserSaveServer() {
  eng::Prefs& prefs = engine().prefs();
  if (!prefs.hasKey(mKeyIDUserSave)) return;
  try {
    mIDUserSaveServer = IDUserSaveServer::fromJson(prefs.getString(mKeyIDUserSave));
  } catch (const std::exception&) {
    mIDUserSaveServer = IDUserSaveServer{};
  }
  // Cleared after either outcome, so a stored true is not carried over into this run.
  mIDUserSaveServer->isSysSuccess = false;
}

void GameData::mmmPlayerInfoGet(const std::string& text) {
  mStringGet = cleanProfileText(text);
  eng::log::info("LvData mStringGet=" + mStringGet);
  if (text.empty()) {
    eng::log::info("mmmPlayerInfoGet Error ---- 3 ");
    mmmPlayerInfoRepair("");
  } else {
    try {
      mPI = std::make_unique<PlayerInfo>(PlayerInfo::fromSoundJson(mStringGet));
      eng::log::info("Read File Success mmmPlayerInfoGet ");
    } catch (const std::exception& e) {
      eng::log::warn(std::string("Error mmmPlayerInfoGet ") + e.what());
      // Keeps the raw text rather than the cleaned one, so what the cleaning removed is not lost.
      keepUnreadable(text);
      mmmPlayerInfoRepair(mStringGet);
    }
  }
  startRoutine(mmmStartPlayerLoads_IE());
}

std::string GameData::backupKey() const {
  return USER_ID() + kBackupSuffix;
}

// A farm that exists is never started again: the backup first, then what the farm keys tell,
// keeping whatever the damaged record still holds.
void GameData::mmmPlayerInfoRepair(const std::string& damaged) {
  // The damaged text is looked at only when there is no readable backup.
  if (readBackup()) return;
  if (!FarmSeeding::hasFarm(engine().prefs())) return mmmPlayerInfoNew();
  try {
    mPI = std::make_unique<PlayerInfo>(PlayerInfo::fromJson(damaged));
    mPI->mmmLoadBegin();
  } catch (const std::exception&) {
    mmmPlayerInfoNew();
  }
  // Runs on the recovered profile and on a new one alike, so both end up at no less than the level
  // the farm tells.
  FarmSeeding::mmmRepairProfile(engine().prefs(), *mPI);
  mProfileRepaired = true;
  eng::log::warn("GameData rebuilt the profile from the farm at level " +
                 std::to_string(mPI->mmmItemGetAmount(Items::Level)));
}

bool GameData::readBackup() {
  eng::Prefs& prefs = engine().prefs();
  std::string key = backupKey();
  if (!prefs.hasKey(key)) return false;
  try {
    // The old profile is replaced only once parsing has succeeded; a throw leaves mPI as it was
    // and the caller goes on to the next source.
    mPI = std::make_unique<PlayerInfo>(PlayerInfo::fromSoundJson(cleanProfileText(prefs.getString(key))));
  } catch (const std::exception& e) {
    eng::log::warn("GameData cannot read the profile backup " + key + ": " + e.what());
    return false;
  }
  mProfileRepaired = true;
  eng::log::warn("GameData read the profile from its backup " + key);
  return true;
}

// The new profile will overwrite the unreadable one at the next save; keep the text aside first.
void GameData::keepUnreadable(const std::string& text) {
  auto seconds = static_cast<long long>(std::floor(engine().clock().utcNow()));
  // The seconds in the key keep records set aside at different times apart. The suffix differs
  // from kBackupSuffix, so readBackup does not pick these up.
  std::string backupKey = USER_ID() + ".bak" + std::to_string(seconds);
  engine().prefs().setString(backupKey, text);
  eng::log::warn("GameData kept the unreadable profile under " + backupKey);
}

void GameData::mmmPlayerInfoNew() {
  // The previous profile, possibly null, is handed to the constructor and is released only after
  // the new one is complete.
  mPI = std::make_unique<PlayerInfo>(true, engine().device().uniqueId(), mPI.get());
  mPI->mmmLoadBegin();
}

eng::Routine GameData::mmmStartPlayerLoads_IE() {
  // Set before the wait below, so the flag can be true while the item assets are still absent and
  // the name is still empty.
  isPlayerLoads = true;
  while (!mItemAssets || !mPI) co_await eng::wait(kAssetPollSeconds);
  if (mPI->mDeviceID.empty()) mPI->mDeviceID = engine().device().uniqueId();
  if (mPI->mName.empty()) mPI->mName = "Player " + std::to_string(randomNameNumber(engine().random()));
}

void GameData::mmmSave() {
  // Nothing is written from the loading scene, without a profile, or by an instance that is not
  // the current one, which could overwrite the live record.
  if (scene().currentIndex() == kLoadingScene || !mPI || mIns != this) return;
  eng::Prefs& prefs = engine().prefs();
  prefs.setString(mKeyIDUserSave, mIDUserSaveServer ? mIDUserSaveServer->toJson().dump() : "");
  // Whole milliseconds, set before toJson so that the record carries the time of this save.
  mPI->mTimeOnline = std::floor(engine().clock().utcNow() * 1000.0);
  // Has to come before backupKey(), which builds its name from the stored id; otherwise record and
  // backup could end up under different ids.
  setUSER_ID(mPI->mmmUserIDGet());
  std::string record = mPI->toJson().dump();
  prefs.setString(mPI->mmmUserIDGet(), record);
  prefs.setString(backupKey(), record);
  eng::log::info("GameData mmmSave ");
  // Copied after mTimeOnline is set, so the new time alone does not make the profile look changed.
  lastSaved_ = *mPI;
}

void GameData::mmmSaveWhenChanged() {
  // Before the first save there is nothing to compare with, so it saves. A save that returns early
  // leaves lastSaved_ alone, and the next call tries again.
  if (mPI && (!lastSaved_ || *lastSaved_ != *mPI)) mmmSave();
}

// Saves on gaining focus as well as on losing it.
void GameData::onApplicationFocus(bool) {
  mmmSave();
}

void GameData::onApplicationQuit() {
  mmmSave();
}

void GameData::onDestroy() {
  // Only the instance that held the claim resets the flag.
  if (!releaseProcessWide(mIns, *this)) return;
  isPlayerLoads = false;
}

}  // namespace game

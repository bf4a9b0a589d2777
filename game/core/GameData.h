// Owns the player profile for the whole run: reads or creates it at start-up, wipes the settings
// store on the very first run and saves the profile on focus changes, on quit and at the end of
// every frame in which it changed (never in the loading scene).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/IDUserSaveServer.h"
#include "game/core/ItemAssets.h"
#include "game/core/PlayerInfo.h"

namespace game {

class GameData final : public eng::Behaviour {
 public:
  static inline GameData* mIns = nullptr;
  // The profile is in place; the clock and the language loader wait for it.
  static inline bool isPlayerLoads = false;
  static constexpr const char* mKeyIDUserSave = "IDUserSaveServer";

  explicit GameData(std::shared_ptr<const ItemAssets> itemAssets);

  std::shared_ptr<const ItemAssets> mItemAssets;
  std::unique_ptr<PlayerInfo> mPI;
  std::string mStringGet;  // the profile text last read, cleaned
  std::optional<IDUserSaveServer> mIDUserSaveServer;
  // The profile was damaged and has been rebuilt; the player is to be told once.
  bool mProfileRepaired = false;
  // Shows a centred notice; set by whoever draws notices, unset shows nothing.
  std::function<void(const std::string&)> mNoticeCanvas;

  // The current profile; null without an instance or a profile.
  static PlayerInfo* mPlayer();
  static const ItemAssets* AssetData();
  static void mmmNotice(const std::string& text);

  // The user id stored under "mus", which names the profile's key.
  std::string USER_ID() const;
  void setUSER_ID(const std::string& id);

  void mmmSave();
  // mmmSave when the profile differs from what the last save wrote.
  void mmmSaveWhenChanged();
  // Takes the profile from its saved text. When the text is empty or unreadable, the backup is
  // read; when that fails too, a farm that exists rebuilds the profile, and only a store without
  // a farm gets a new one.
  void mmmPlayerInfoGet(const std::string& text);
  // The key of the copy of the profile written with it at every save.
  std::string backupKey() const;

  void awake() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

 private:
  void wipeOnFirstRun();
  void mmmRead();
  void loadIDUserSaveServer();
  void mmmPlayerInfoNew();
  void mmmPlayerInfoRepair(const std::string& damaged);
  bool readBackup();
  void keepUnreadable(const std::string& text);
  eng::Routine mmmStartPlayerLoads_IE();

  std::optional<PlayerInfo> lastSaved_;  // the profile as the last save wrote it
};

}  // namespace game

// The identity part of a profile: device id, sign-in ids (never filled here), name and avatar choices.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/JsonFields.h"

namespace game {

class QVRUserInfo {
 public:
  std::string mDeviceID;
  std::string mID_FB;
  std::string mID_Google;
  std::string mID_Apple;
  std::string mName;
  int32_t mIDIcon = 0;
  int32_t mIDFlag = 0;
  int32_t mIDBorderIcon = 0;
  std::string urlIcGoogle;
  std::string urlIcFacebook;

  QVRUserInfo() = default;
  // deviceId is the device's identifier ("" when the platform refuses it). A user profile copies
  // the identity of current, the profile in use, when there is one (all but mID_Apple).
  QVRUserInfo(bool isUser, std::string deviceId, const QVRUserInfo* current);

  // The first non-empty of the sign-in ids and the device id (the device id even when empty).
  const std::string& mmmUserIDGet() const;

  friend bool operator==(const QVRUserInfo&, const QVRUserInfo&) = default;

 protected:
  void writeIdentity(Json& out) const;
  void readIdentity(const Json& in);
};

}  // namespace game

/*
 * Holds the identity fields of a profile, picks the id that names the player and moves the fields
 * to and from JSON. Writing and reading use the same member names, so a field added to one must be
 * added to the other.
 */
#include "game/core/QVRUserInfo.h"

namespace game {

QVRUserInfo::QVRUserInfo(bool isUser, std::string deviceId, const QVRUserInfo* current)
    : mDeviceID(std::move(deviceId)) {
  // Without a current profile, or for a profile that is not the user's, only the device id passed
  // in is set.
  if (!isUser || !current) return;
  mDeviceID = current->mDeviceID;
  mID_FB = current->mID_FB;
  mID_Google = current->mID_Google;
  mName = current->mName;
  mIDIcon = current->mIDIcon;
  mIDFlag = current->mIDFlag;
  mIDBorderIcon = current->mIDBorderIcon;
  urlIcGoogle = current->urlIcGoogle;
  urlIcFacebook = current->urlIcFacebook;
}

// Facebook wins over Google, Google over Apple. The result refers to a member, so it is valid only
// while this object lives and changes with it.
const std::string& QVRUserInfo::mmmUserIDGet() const {
  if (!mID_FB.empty()) return mID_FB;
  if (!mID_Google.empty()) return mID_Google;
  if (!mID_Apple.empty()) return mID_Apple;
  return mDeviceID;
}

void QVRUserInfo::writeIdentity(Json& out) const {
  out["mDeviceID"] = mDeviceID;
  out["mID_FB"] = mID_FB;
  out["mID_Google"] = mID_Google;
  out["mID_Apple"] = mID_Apple;
  out["mName"] = mName;
  out["mIDIcon"] = mIDIcon;
  out["mIDFlag"] = mIDFlag;
  out["mIDBorderIcon"] = mIDBorderIcon;
  out["urlIcGoogle"] = urlIcGoogle;
  out["urlIcFacebook"] = urlIcFacebook;
}

void QVRUserInfo::readIdentity(const Json& in) {
  readMember(in, "mDeviceID", mDeviceID);
  readMember(in, "mID_FB", mID_FB);
  readMember(in, "mID_Google", mID_Google);
  readMember(in, "mID_Apple", mID_Apple);
  readMember(in, "mName", mName);
  readMember(in, "mIDIcon", mIDIcon);
  readMember(in, "mIDFlag", mIDFlag);
  readMember(in, "mIDBorderIcon", mIDBorderIcon);
  readMember(in, "urlIcGoogle", urlIcGoogle);
  readMember(in, "urlIcFacebook", urlIcFacebook);
}

}  // namespace game

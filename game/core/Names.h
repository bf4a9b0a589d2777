// The names of the dialogs and objects that other objects address by name (sends, paths, lookups).
// Each is declared here once; a class's own kNodeName refers to its entry.
#pragma once

namespace game::names {

// Dialogs.
inline constexpr const char* kDialogDonHang = "DialogDonHang";  // the order board
inline constexpr const char* kDialogMission = "DialogMission";
inline constexpr const char* kDialogUpgrade = "DialogUpgrade";
inline constexpr const char* kDialogKho = "DialogKho";  // the warehouse
inline constexpr const char* kDialogShop = "DialogShop";
inline constexpr const char* kDialogTrongNongSan = "DialogTrongNongSan";      // crop planting
inline constexpr const char* kDialogTrongCayLauNam = "DialogTrongCayLauNam";  // orchard planting
inline constexpr const char* kDialogChoVatNuoiAn = "DialogChoVatNuoiAn";      // feeding
inline constexpr const char* kDialogNhaMay = "DialogNhaMay";                  // factory
inline constexpr const char* kDialogXemTime = "DialogXemTime";                // remaining time of a plot
inline constexpr const char* kDialogHienTime = "DialogHienTime";  // remaining time of the other producers
inline constexpr const char* kDialogInfo = "DialogInfo";
inline constexpr const char* kDialogDungVang = "DialogDungVang";  // finish with coins
inline constexpr const char* kDialogTimeXay = "DialogTimeXay";    // construction timer
inline constexpr const char* kDialogPhaHuy = "DialogPhaHuy";      // demolition
inline constexpr const char* kDialogMoROng = "DialogMoROng";      // land purchase
inline constexpr const char* kDialogDiChuyen = "DialogDiChuyen";  // the move toolbar
inline constexpr const char* kDialogXemVideo = "DialogXemVideo";
inline constexpr const char* kUpgradeHangRao = "UpgradeHangRao";  // the fence upgrade
inline constexpr const char* kDialogLenLV = "DialogLenLV";        // level-up
inline constexpr const char* kDialogSetting = "DialogSetting";
inline constexpr const char* kDialogThoat = "dialogthoatgame";  // quit question
inline constexpr const char* kDetail = "Detail";                // the object detail panel
inline constexpr const char* kShopBuild = "ShopBuild";
inline constexpr const char* kShopDeco = "ShopDeco";        // the shop's decoration page
inline constexpr const char* kShopBank = "ShopBank";        // the shop's exchange page
inline constexpr const char* kShopNongSan = "ShopNongSan";  // the shop's produce page
inline constexpr const char* kUIDaily = "UIDaily";
inline constexpr const char* kUIOnline = "UIOnline";
inline constexpr const char* kUIReward = "UIReward";
inline constexpr const char* kUIShopCoin = "UIShopCoin";
inline constexpr const char* kUIShopMoney = "UIShopMoney";
inline constexpr const char* kAdScreen = "AdScreen";  // the advertising service's full screen

// Objects and HUD elements.
inline constexpr const char* kManager = "Manager";
inline constexpr const char* kHud = "HUD";
inline constexpr const char* kNhaKho = "NhaKho";                  // the barn
inline constexpr const char* kNhaCho = "NhaCho";                  // the order house
inline constexpr const char* kNangCapHangRao = "NangCapHangRao";  // the farm gate
inline constexpr const char* kBenTau = "BenTau";                  // the pier
inline constexpr const char* kControlXe = "ControlXe";            // the truck
inline constexpr const char* kXeVang = "XeVang";                  // the truck back with the money
inline constexpr const char* kControlThuyen = "ControlThuyen";    // the boats at the pier
inline constexpr const char* kBtnShipping = "btnShipping";        // the order board's ship button
inline constexpr const char* kBtnSetting = "btnSetting";
inline constexpr const char* kBtnShop = "btnShop";
inline constexpr const char* kBtnMission = "btnMisssion";  // spelt so wherever the tutorial points at it
inline constexpr const char* kTutorialTalk = "QVRTutorialTalk";

// Process-wide objects.
inline constexpr const char* kQVRSystem = "QVRSystem";
inline constexpr const char* kQVRLanguage = "QVRLanguage";
inline constexpr const char* kQVRFireBase = "QVRFireBase";
inline constexpr const char* kQVRAdsManager = "QVRAdsManager";
inline constexpr const char* kQVRAdmob = "QVRAdmob";

}  // namespace game::names

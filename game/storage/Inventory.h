// The shared stock: one counter per good in the settings store, and the barn's fill "succhua"
// against its capacity "succhuamax". Every producer, consumer and seller changes stock through
// these operations, which move a counter and "succhua" together so the fill stays their sum.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Prefs;
}

namespace game {

// Kinds of stocked goods, numbered as order templates and boat requests number them.
enum class Loai { nongsan = 0, cayanqua = 1, spvatnuoi = 2, spnhamay = 3 };

class Inventory {
 public:
  static constexpr std::string_view kUsed = "succhua";
  static constexpr std::string_view kCapacity = "succhuamax";

  // "slnongsan" + id, "slqua" + id, "slsanphamvatnuoi" + id, "slsanphamnhamay" + id.
  static std::string counterKey(Loai kind, int id);
  // The kind strings of the warehouse dialog ("nongsan", "caylaunam", "spvatnuoi", "spnhamay")
  // and of the missions ("nongsan", "spcayanqua", "spvatnuoi", "spnhamay").
  static std::string_view khoKind(Loai kind);
  static std::string_view missionKind(Loai kind);
  static std::optional<Loai> fromKhoKind(std::string_view text);
  // The kind numbered so in orders and boat requests; none for another number.
  static std::optional<Loai> fromNumber(int number);

  // Units of the good in stock (0 when never stored).
  static int goodsCount(const eng::Prefs& prefs, Loai kind, int id);
  // Whether n more units fit: "succhua" + n <= "succhuamax". Producers ask with the whole yield.
  static bool hasRoom(const eng::Prefs& prefs, int n);
  // Adds n units without asking for room (level-up gifts may overfill). False, and nothing
  // changes, for a negative n.
  static bool storeGoods(eng::Prefs& prefs, Loai kind, int id, int n);
  // Removes n units (sales are takes too). False, and nothing changes, when fewer than n are in
  // stock or n is negative.
  static bool takeGoods(eng::Prefs& prefs, Loai kind, int id, int n);
  // Moves the fill alone; the manager's tangKho.
  static void tangKho(eng::Prefs& prefs, int n);
};

}  // namespace game

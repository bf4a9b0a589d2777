/*
 * Hands a text to the game reader registered under a target name and reports whether it was
 * accepted or why it was refused. A refusal is a normal result; a result that breaks one of the
 * rules checked here ends the process through broken. The authored data is loaded on first use,
 * kept in function statics and shared by later inputs, so a fuzzed text is checked against real
 * catalogues, the real farm or the real animation files. Both targets and readInput work from the
 * one table in readers, so a new reader needs only an entry there.
 */
#include "support/fuzz_inputs.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <unordered_map>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/anim/data_error.h"
#include "engine/core/assets.h"
#include "engine/platform/headless/driver.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DataTrangTri.h"
#include "game/build/LandData.h"
#include "game/core/Catalogues.h"
#include "game/core/IDUserSaveServer.h"
#include "game/core/PlayerInfo.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/meta/QVRLanguage.h"
#include "game/missions/DataMission.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DeliveryData.h"
#include "game/rewards/DailyCalendar.h"
#include "game/world/FarmData.h"
#include "game/world/LevelUnlocks.h"

namespace fuzz {

namespace {

using game::Catalogues;
using Error = std::optional<eng::DataError>;

// A fault the game must never show, whatever it reads: stop here so the fuzzer keeps the input.
[[noreturn]] void broken(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

// No error means accepted with an empty refusal. An error must bring a message, because callers
// show it as the only reason for the refusal.
Outcome outcomeOf(const Error& error) {
  if (!error) return {true, {}};
  std::string message = error->message();
  if (message.empty()) broken("a refusal that says nothing");
  return {false, message};
}

const eng::Assets& realData() {
  static const eng::Assets assets(ISOFARM_DATA_DIR);
  return assets;
}

std::string pathOf(std::string_view relative) {
  return realData().root() + "/" + std::string(relative);
}

// The authored catalogues, read once in the order the game reads them: a fuzzed catalogue is
// checked against these, as the game checks each against those read before it.
const Catalogues& realCatalogues() {
  // Held by a static pointer and not deleted: the catalogues stay valid until the process ends,
  // and the leak checker still finds them reachable.
  static Catalogues* loaded = [] {
    auto* catalogues = new Catalogues;
    // Each load gets the catalogues filled by those before it, so a table that refers to another
    // has to stay behind it in this list. An error in the authored data aborts, since nothing
    // could be checked against it.
    for (auto load : {&game::DataNongSan::load, &game::DataSanPhamNhaMay::load, &game::DataVatNuoi::load,
                      &game::DataCayLauNam::load, &game::DataCongTrinh::load, &game::DataTrangTri::load,
                      &game::DataDonHang::load, &game::DataMission::load})
      if (Error error = load(realData(), *catalogues)) broken(error->message().c_str());
    return catalogues;
  }();
  return *loaded;
}

// The land reader takes its grid from this farm and the delivery reader its ground margin, so both
// are judged against the authored scene and not against a fuzzed one.
const game::FarmData& realFarm() {
  static const game::FarmData farm = [] {
    game::FarmData out;
    std::string path = pathOf(game::FarmData::kFile);
    if (Error error = game::FarmData::parse(path, *realData().readText(game::FarmData::kFile), out))
      broken(error->message().c_str());
    return out;
  }();
  return farm;
}

// A catalogue the game accepts has rows: an empty one would silently empty a shop or a board.
Outcome rowsOf(const Error& error, const game::Catalogue& table) {
  Outcome outcome = outcomeOf(error);
  if (outcome.accepted && table.rowCount() <= 0) broken("an accepted catalogue without rows");
  return outcome;
}

// For tables whose parser needs nothing but the text: crops, factory goods and decorations.
template <class Table>
Outcome readPlain(std::string_view text) {
  Table table;
  return rowsOf(Table::parse(pathOf(Table::kFile), text, table), table);
}

// For tables whose parser also takes the other catalogues: livestock, orchards and missions. The
// fuzzed table is a separate object, so the shared authored set is not changed by it.
template <class Table>
Outcome readChecked(std::string_view text) {
  Table table;
  return rowsOf(Table::parse(pathOf(Table::kFile), text, realCatalogues(), table), table);
}

Outcome readBuildings(std::string_view text) {
  game::DataCongTrinh table;
  Error error = game::DataCongTrinh::parse(pathOf(table.kFile), text, realCatalogues(), table);
  // Ingredients are checked in a second pass that needs the finished table, so it runs only when
  // the parse succeeded. An error from either pass becomes the refusal.
  if (!error) error = table.checkIngredients(realCatalogues());
  return rowsOf(error, table);
}

Outcome readOrders(std::string_view text) {
  game::DataDonHang table;
  std::string path = pathOf(table.kFile);
  Error error = game::DataDonHang::parse(path, text, table);
  // The goods an order asks for are compared with the authored catalogues only once the table
  // itself has parsed.
  if (!error) error = game::DataDonHang::checkGoods(path, table, realCatalogues());
  return rowsOf(error, table);
}

Outcome readDaily(std::string_view text) {
  game::DailyCalendar calendar;
  Outcome outcome = outcomeOf(game::DailyCalendar::parse(pathOf(game::DailyCalendar::kFile), text, calendar));
  // The calendar keeps its entries in days, so the rule that rowsOf applies to catalogues is
  // checked here directly.
  if (outcome.accepted && calendar.days.empty()) broken("an accepted calendar without days");
  return outcome;
}

Outcome readLevels(std::string_view text) {
  game::LevelUnlocks levels;
  return outcomeOf(game::LevelUnlocks::parse(pathOf(game::LevelUnlocks::kFile), text, levels));
}

Outcome readFarm(std::string_view text) {
  game::FarmData farm;
  return outcomeOf(game::FarmData::parse(pathOf(game::FarmData::kFile), text, farm));
}

Outcome readLand(std::string_view text) {
  game::LandData land;
  Outcome outcome =
      outcomeOf(game::LandData::parse(pathOf(game::LandData::kFile), text, realFarm().grid, land));
  if (outcome.accepted && land.parcels.empty()) broken("accepted land without parcels");
  return outcome;
}

Outcome readDelivery(std::string_view text) {
  game::DeliveryData delivery;
  return outcomeOf(
      game::DeliveryData::parse(pathOf(game::DeliveryData::kFile), text, realFarm().ground.margin, delivery));
}

// As the game reads a stored profile: the strict reader, and when that refuses, the lenient one the
// repair starts from. What the game would save from an accepted record must read back the same.
Outcome readProfile(std::string_view text) {
  std::string record(text);
  try {
    game::PlayerInfo player = game::PlayerInfo::fromSoundJson(record);
    // The second read uses the strict reader again, on the text the first player would be saved
    // as. Comparing the two players, not the two texts, leaves the input free to differ in spacing
    // or key order.
    game::PlayerInfo again = game::PlayerInfo::fromSoundJson(player.toJson().dump());
    if (!(again == player)) broken("a profile that does not read back as it was saved");
    return {true, {}};
  } catch (const std::exception& e) {
    // The lenient readers run for what they do on the way. An exception is an allowed answer from
    // them and is dropped, and the outcome stays the strict reader's refusal.
    try {
      game::PlayerInfo repaired = game::PlayerInfo::fromJson(record);
      repaired.mmmLoadBegin();
      (void)repaired.toJson().dump();
    } catch (const std::exception&) {
    }
    // A try block of its own, so the server record is read even when the lenient profile reader
    // has thrown.
    try {
      (void)game::IDUserSaveServer::fromJson(record);
    } catch (const std::exception&) {
    }
    // An exception may carry an empty text; the substitute keeps the rule that a refusal states a
    // reason.
    std::string why = e.what();
    return {false, why.empty() ? "unreadable profile" : why};
  }
}

// A language file the game refuses falls back to English; one it accepts gives every line's key.
Outcome readLanguage(std::string_view text) {
  // The soundness check comes first, so parseInto is given only files that passed it.
  if (!game::QVRLanguage::isSoundFile(text)) return {false, "not a sound language file"};
  std::unordered_map<std::string, std::string> table;
  game::QVRLanguage::parseInto(text, table);
  if (table.empty()) broken("an accepted language file without keys");
  return {true, {}};
}

// No buffer is set, so each character written arrives in overflow. Returning it reports success,
// which keeps the stream usable while the text is dropped.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The driver over an engine without the game: what is fuzzed is how it reads and checks commands.
// Screenshots are left out (they write where the script says), and waits longer than a few
// seconds, which only cost time.
bool runsQuickly(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return true;
  if (words[0] == "screenshot") return false;
  if (words[0] != "wait" && words[0] != "frames" && words[0] != "hold") return true;
  // Each word after the command is tested, so a long duration is caught wherever it stands in the
  // line.
  for (size_t i = 1; i < words.size(); ++i) {
    double value = std::strtod(words[i].c_str(), nullptr);
    // Written as a negated comparison so that a NaN, which strtod reads from the word nan, is
    // skipped too. A word that is not a number reads as 0 and passes; 300 passes and 301 does not.
    if (!(std::abs(value) <= 300)) return false;
  }
  return true;
}

// The sink, the folder and the platform are made once and serve every script of the process; the
// driver is built anew for each one.
Outcome readScript(std::string_view text) {
  static Discard discard;
  static std::ostream sink(&discard);
  static std::string dir = [] {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/isofarm-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) broken("no temporary folder");
    return std::string(made);
  }();
  static eng::HeadlessPlatform platform(dir);
  // An empty scene 0 and a store in memory: nothing of the game, nothing on disk.
  auto emptyScene = [](eng::Engine& engine) { engine.scene().registerBuilder(0, [](eng::Scene&) {}); };
  eng::Driver driver(platform, eng::EngineConfig{ISOFARM_DATA_DIR, ""}, emptyScene, sink, sink);
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    if (runsQuickly(line) && !driver.execute(line)) break;
  return {driver.exitCode() == 0, driver.exitCode() == 0 ? "" : "the driver reported an error"};
}

// One animation file in the order the game reads them, the other two the authored ones.
template <size_t Fuzzed>
Outcome readAnimation(std::string_view text) {
  using Read = std::optional<eng::DataError> (eng::AnimLibrary::*)(std::string, std::string_view);
  // The position in this list is the template argument used in readers: 0 particles, 1 clips, 2
  // rigs. Reordering it changes both the reading order and which file a target fuzzes.
  const std::pair<std::string_view, Read> files[] = {
      {eng::AnimLibrary::kParticlesFile, &eng::AnimLibrary::readParticles},
      {eng::AnimLibrary::kClipsFile, &eng::AnimLibrary::readClips},
      {eng::AnimLibrary::kRigsFile, &eng::AnimLibrary::readRigs}};
  static const std::array<std::string, 3> authored = [&files] {
    std::array<std::string, 3> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = *realData().readText(files[i].first);
    return out;
  }();
  eng::AnimLibrary library;
  for (size_t i = 0; i < authored.size(); ++i) {
    // With Fuzzed = 1 the library reads the authored particles, the fuzzed clips, then the
    // authored rigs. The refusal can therefore come from a later authored file that no longer fits
    // the fuzzed one.
    std::string_view read = i == Fuzzed ? text : std::string_view(authored[i]);
    if (Error error = (library.*files[i].second)(pathOf(files[i].first), read)) return outcomeOf(error);
  }
  return {true, {}};
}

using Reader = Outcome (*)(std::string_view);

const std::map<std::string_view, Reader>& readers() {
  static const std::map<std::string_view, Reader> table = {
      {"profile", readProfile},
      {"language", readLanguage},
      {"script", readScript},
      {"crops", readPlain<game::DataNongSan>},
      {"factory_goods", readPlain<game::DataSanPhamNhaMay>},
      {"livestock", readChecked<game::DataVatNuoi>},
      {"orchards", readChecked<game::DataCayLauNam>},
      {"buildings", readBuildings},
      {"decorations", readPlain<game::DataTrangTri>},
      {"orders", readOrders},
      {"missions", readChecked<game::DataMission>},
      {"levels", readLevels},
      {"daily", readDaily},
      {"farm", readFarm},
      {"land", readLand},
      {"delivery", readDelivery},
      {"particles", readAnimation<0>},
      {"clips", readAnimation<1>},
      {"rigs", readAnimation<2>},
  };
  return table;
}

}  // namespace

std::span<const std::string_view> targets() {
  // The names come out in the map's sorted order. The vector is static because the returned span
  // only points into it, and the views in it point at string literals.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& [name, reader] : readers()) out.push_back(name);
    return out;
  }();
  return names;
}

Outcome readInput(std::string_view target, std::string_view text) {
  auto it = readers().find(target);
  // An unknown name is a mistake of the caller, not of the input, so it aborts instead of counting
  // as a refusal.
  if (it == readers().end()) broken("no such fuzz target");
  return it->second(text);
}

}  // namespace fuzz

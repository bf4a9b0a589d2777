// Every catalogue row can be drawn and named: its pictures are glyphs of the emoji font or drawn
// shapes, its harvest effect is an authored particle effect, and its names have English texts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/shape_art.h"
#include "engine/platform/sdl/utf8.h"
#include "game/core/Strings.h"
#include "game/crops/catalogue_fixture.h"
#include "game/meta/QVRLanguage.h"

namespace game {
namespace {

// One text to check; where only labels it in failure messages.
struct Named {
  std::string where;
  std::string value;
};

class CatalogueArt : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies can use the catalogue
  // pointers without checking them for null.
  void SetUp() override { ASSERT_FALSE(loaded.error) << loaded.error->message(); }

  // Gathers the six pictures of each crop, one per good, the shop icon of each building, and the
  // open and locked icons of each recipe. A new picture field in a catalogue row has to be added
  // here, or it goes unchecked.
  std::vector<Named> pictures() const {
    std::vector<Named> all;
    for (const NongSan& c : loaded.crops()->data)
      for (const std::string* s : {&c.gd1, &c.gd2, &c.gd3, &c.iconsanpham, &c.iconShop, &c.iconShopLock})
        all.push_back({"crop " + c.name, *s});
    for (size_t i = 0; i < loaded.goods()->mangSpNhaMay.size(); ++i)
      all.push_back({"good " + std::to_string(i), loaded.goods()->mangSpNhaMay[i]});
    for (const CongTrinh& b : loaded.buildings()->data) {
      all.push_back({"building " + b.name, b.iconshop});
      for (const VatPham& r : b.vp) {
        all.push_back({"recipe " + r.namevp, r.iconOpen});
        all.push_back({"recipe " + r.namevp, r.iconLock});
      }
    }
    return all;
  }

  // Gathers the texts that need a translation. Goods contribute their eng field, and crops both
  // their own name and that of their product.
  std::vector<Named> names() const {
    std::vector<Named> all;
    for (const NongSan& c : loaded.crops()->data) {
      all.push_back({"crop", c.name});
      all.push_back({"crop product", c.product});
    }
    for (const tenSPNhaMAY& g : loaded.goods()->mangTenSPNhaMay) all.push_back({"good", g.eng});
    for (const CongTrinh& b : loaded.buildings()->data) {
      all.push_back({"building", b.name});
      for (const VatPham& r : b.vp) all.push_back({"recipe", r.namevp});
    }
    return all;
  }

  test::LoadedCatalogues loaded;
};

TEST_F(CatalogueArt, EveryPictureIsAnEmojiOfTheFontOrADrawnShape) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner block destroys the FontSet before TTF_Quit, because fonts have to be closed while
    // SDL_ttf is still running.
    eng::FontSet fonts;
    std::vector<std::string_view> shapes = eng::shapeNames();
    for (const Named& picture : pictures()) {
      std::string_view name = picture.value;
      // Both prefixes, "shape:" and "emoji:", are six characters long, so substr(6) leaves the
      // bare shape name or the emoji itself.
      if (name.starts_with("shape:")) {
        EXPECT_NE(std::find(shapes.begin(), shapes.end(), name.substr(6)), shapes.end()) << picture.where;
        continue;
      }
      // A picture with neither prefix ends the test here, since the rest of its text could not be
      // read as a glyph.
      ASSERT_TRUE(name.starts_with("emoji:")) << picture.where;
      std::vector<eng::CodePoint> glyph = eng::decodeUtf8(name.substr(6));
      EXPECT_EQ(glyph.size(), 1u) << picture.where << " " << name;  // one glyph, no variation selector
      for (const eng::CodePoint& cp : glyph)
        EXPECT_TRUE(fonts.emojiProvides(cp.value)) << picture.where << " " << name;
    }
  }
  TTF_Quit();
}

TEST_F(CatalogueArt, HarvestEffectsAreAuthoredParticleEffects) {
  eng::DataError error;
  auto library = eng::AnimLibrary::load(eng::Assets(ISOFARM_DATA_DIR), error);
  ASSERT_TRUE(library) << error.message();
  // The crop row holds the effect only by name; a null lookup means the animation library has no
  // particle effect called that.
  for (const NongSan& crop : loaded.crops()->data)
    EXPECT_NE(library->particles(crop.HieuungThuHoach), nullptr) << crop.name << " " << crop.HieuungThuHoach;
}

// The language-files test then holds every other language to the English keys.
TEST_F(CatalogueArt, EveryNameHasAnEnglishText) {
  std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/lg/en");
  std::stringstream text;
  text << file.rdbuf();
  QVRLanguage english;
  // Parsed straight from the file's text, so the check needs no running game or selected language.
  english.mmmParse(text.str());
  // Keys are looked up in lower case: a name "Humus" needs the key "humus" in the English file.
  for (const Named& name : names())
    EXPECT_EQ(english.mLanguage.count(lowerCase(name.value)), 1u) << name.where << " " << name.value;
}

}  // namespace
}  // namespace game

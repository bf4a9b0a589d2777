/*
 * Checks that the interface fonts cover a sample sentence in each supported language, and which
 * font family serves a given language or character. Every test makes its own FontSet and sets a
 * language first, since the answers that follow depend on it. A glyph check takes two steps:
 * familyFor picks the family for a code point, then provides tells whether that family really has
 * the glyph in the given weight.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/utf8.h"

namespace eng::test {
namespace {

struct Sample {
  const char* language;
  const char* sentence;
};

// One line of the game's kind of text per interface language, with each script's special letters.
const Sample kSamples[] = {
    {"en", "Harvest the ripe corn and feed the cows! Level 12: 3/5 (+20%)"},
    {"id", "Panen jagung yang matang dan beri makan sapi! Gudang penuh."},
    {"vn", "Thu hoạch ngô chín và cho bò ăn! Nhà kho đã đầy, hãy nâng cấp để chứa thêm nông sản."},
    {"zh", "收获成熟的玉米，然后喂奶牛！仓库已满，请升级。"},
    {"es", "¡Cosecha el maíz maduro y alimenta a las vacas! ¿Mejorar el almacén? Año señal"},
    {"it", "Raccogli il mais maturo e dai da mangiare alle mucche! Più città, è già"},
    {"ru", "Соберите спелую кукурузу и накормите коров! Склад заполнен. Ёлка, щука, съешь"},
    {"sv", "Skörda den mogna majsen och mata korna! Ladan är full, åk till ängen."},
    {"fr", "Récoltez le maïs mûr et nourrissez les vaches ! « Entrepôt plein » : ça, œuf, où, île"},
    {"de", "Ernte den reifen Mais und füttere die Kühe! Das Lager ist voll. Größe, Äpfel, Öl"},
    {"jp", "熟したトウモロコシを収穫して、牛にえさをあげよう！倉庫がいっぱいです。"},
    {"pt", "Colha o milho maduro e alimente as vacas! Não há espaço no armazém, ação, você"},
};

class FontTest : public ::testing::Test {
 protected:
  // TTF_Init returns 0 on success; on failure the ASSERT keeps the test body from running. Each
  // FontSet is a local of a test body, so it is gone before TearDown calls TTF_Quit.
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override { TTF_Quit(); }
};

TEST_F(FontTest, EveryLanguageSampleHasAllItsGlyphs) {
  FontSet fonts;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.language);
    fonts.setLanguage(s.language);
    for (bool bold : {false, true}) {
      // A missing primary font ends the test at once, while a missing glyph below is only an
      // EXPECT, so one run reports every gap.
      ASSERT_NE(fonts.primary(bold, 24), nullptr);
      for (const CodePoint& cp : decodeUtf8(s.sentence)) {
        FontSet::Family family = fonts.familyFor(cp.value, bold);
        EXPECT_TRUE(fonts.provides(family, bold, cp.value))
            << "U+" << std::hex << unsigned(cp.value) << (bold ? " bold" : " regular");
      }
    }
  }
}

TEST_F(FontTest, ChineseAndJapaneseUseTheCjkFamilyAndOthersNotoSans) {
  FontSet fonts;
  const std::pair<const char*, FontSet::Family> cases[] = {
      {"zh", FontSet::Family::ChineseCjk}, {"jp", FontSet::Family::JapaneseCjk},
      {"vn", FontSet::Family::Latin},      {"ru", FontSet::Family::Latin},
      {"en", FontSet::Family::Latin},
  };
  for (auto [code, family] : cases) {
    fonts.setLanguage(code);
    EXPECT_EQ(fonts.primaryFamily(), family) << code;
  }
}

// The fallback works both ways and is chosen per character: Latin text borrows from the CJK
// family, and Japanese text borrows from the Latin one.
TEST_F(FontTest, MissingGlyphsComeFromTheOtherFamily) {
  FontSet fonts;
  fonts.setLanguage("en");
  EXPECT_EQ(fonts.familyFor(U'a', false), FontSet::Family::Latin);
  EXPECT_EQ(fonts.familyFor(U'玉', false), FontSet::Family::ChineseCjk);  // not in Noto Sans
  fonts.setLanguage("jp");
  EXPECT_EQ(fonts.familyFor(U'ẞ', false), FontSet::Family::Latin);  // capital sharp s, not in the CJK face
  EXPECT_EQ(fonts.familyFor(U'ト', true), FontSet::Family::JapaneseCjk);
}

}  // namespace
}  // namespace eng::test

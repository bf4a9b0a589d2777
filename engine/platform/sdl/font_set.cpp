/*
 * Opens font faces on demand and chooses which family draws a character. The language sets the
 * primary family; familyFor asks provides, which gets a face of one fixed probe size through face.
 * The set owns the faces and drops none while it lives, so returned pointers stay valid until it
 * is destroyed.
 */
#include "engine/platform/sdl/font_set.h"

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiBitmapSize = 109;
// Faces inside the CJK collections.
constexpr long kCjkJapaneseIndex = 0;
constexpr long kCjkChineseIndex = 2;
// Glyph coverage does not depend on the size; it is asked of one face per family and weight.
constexpr int kProbeSize = 24;

FontPtr openFace(FontSet::Family family, bool bold, int size) {
  if (family == FontSet::Family::Latin) return FontPtr(TTF_OpenFont(bold ? kLatinBold : kLatinRegular, size));
  // Both CJK families share the same two files and differ only in the index.
  long index = family == FontSet::Family::ChineseCjk ? kCjkChineseIndex : kCjkJapaneseIndex;
  return FontPtr(TTF_OpenFontIndex(bold ? kCjkBold : kCjkRegular, size, index));
}

}  // namespace

FontSet::FontSet() = default;

void FontSet::setLanguage(std::string_view code) {
  if (code == "zh")
    primary_ = Family::ChineseCjk;
  else if (code == "jp")
    primary_ = Family::JapaneseCjk;
  else
    primary_ = Family::Latin;
}

FontSet::Family FontSet::fallbackFamily() const {
  // Japanese falls back to Latin, not to the Chinese faces.
  return primary_ == Family::Latin ? Family::ChineseCjk : Family::Latin;
}

TTF_Font* FontSet::face(Family family, bool bold, int size) {
  Key key{family, bold, size};
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  // Failures are kept without the size: after one failed open, sizes not yet opened return null at
  // once, while faces already in faces_ are still found above.
  if (failed_.count({family, bold})) return nullptr;
  FontPtr font = openFace(family, bold, size);
  if (!font) {
    log::error(std::string("font not available: ") + TTF_GetError());
    failed_.insert({family, bold});
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return faces_.emplace(key, std::move(font)).first->second.get();
}

bool FontSet::provides(Family family, bool bold, char32_t cp) {
  TTF_Font* f = face(family, bold, kProbeSize);
  return f && TTF_GlyphIsProvided32(f, Uint32(cp));
}

FontSet::Family FontSet::familyFor(char32_t cp, bool bold) {
  // The primary is asked first, so this opens the fallback file only when the primary lacks the
  // character.
  if (provides(primary_, bold, cp)) return primary_;
  if (provides(fallbackFamily(), bold, cp)) return fallbackFamily();
  return primary_;
}

TTF_Font* FontSet::emoji() {
  if (!emojiTried_) {
    // Set before the attempt, so a missing file is tried and logged once.
    emojiTried_ = true;
    emoji_.reset(TTF_OpenFont(kEmoji, kEmojiBitmapSize));
    if (!emoji_) log::error(std::string("emoji font not available: ") + TTF_GetError());
  }
  return emoji_.get();
}

bool FontSet::emojiProvides(char32_t cp) {
  TTF_Font* f = emoji();
  return f && TTF_GlyphIsProvided32(f, Uint32(cp));
}

}  // namespace eng

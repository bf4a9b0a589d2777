// The fonts: Noto Sans (Latin, Vietnamese, Cyrillic) and Noto Sans CJK (Chinese, Japanese), regular
// and bold, plus Noto Color Emoji. The language picks the primary family; the other one fills in the
// glyphs the primary lacks. Faces are opened on first use, one per family, weight and pixel size.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/platform/sdl/sdl_handles.h"

namespace eng {

class FontSet {
 public:
  enum class Family { Latin, ChineseCjk, JapaneseCjk };

  FontSet();
  // "zh" and "jp" draw with the CJK family; everything else with Noto Sans.
  void setLanguage(std::string_view code);
  Family primaryFamily() const { return primary_; }
  Family fallbackFamily() const;

  // Null when the font file cannot be opened (logged once).
  TTF_Font* face(Family family, bool bold, int size);
  TTF_Font* primary(bool bold, int size) { return face(primary_, bold, size); }
  // The family that draws cp: the primary when it has the glyph, else the fallback when it has it,
  // else the primary (which draws its missing-glyph box).
  Family familyFor(char32_t cp, bool bold);
  bool provides(Family family, bool bold, char32_t cp);

  // Noto Color Emoji at its bitmap size (136x128 glyphs); null when missing.
  TTF_Font* emoji();
  bool emojiProvides(char32_t cp);

 private:
  using Key = std::tuple<Family, bool, int>;
  std::map<Key, FontPtr> faces_;
  std::set<std::pair<Family, bool>> failed_;  // files that would not open
  FontPtr emoji_;
  bool emojiTried_ = false;
  Family primary_ = Family::Latin;
};

}  // namespace eng

// Lays a UTF-8 label out in lines of runs: text in the family that has its glyphs, emoji as inline
// pictures at the text height. Wraps at spaces, around emoji and between CJK characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/font_set.h"

namespace eng {

struct TextRun {
  TTF_Font* font = nullptr;  // null: an emoji picture
  std::string text;          // UTF-8; for a picture, its glyph sequence
  float x = 0;               // from the start of the line
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;  // trailing spaces excluded
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;  // widest line
  float lineHeight = 0, ascent = 0, emojiHeight = 0;
  Vec2 size() const { return {width, lineHeight * float(lines.size())}; }
};

// wrapWidth <= 0 keeps each paragraph on one line.
TextLayout layoutText(std::string_view text, FontSet& fonts, int size, bool bold, float wrapWidth);

}  // namespace eng

#include "engine/platform/sdl/text_layout.h"

#include <algorithm>
#include <utility>

#include "engine/platform/sdl/utf8.h"

namespace eng {

namespace {

constexpr float kEmojiAspect = 136.f / 128.f;
// Emoji stand a little taller than capitals: this share of the font height.
constexpr float kEmojiShareOfHeight = 0.82f;

constexpr char32_t kVariationEmoji = 0xFE0F, kVariationText = 0xFE0E, kJoiner = 0x200D, kKeycap = 0x20E3;

bool inEmojiBlocks(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) ||
         (cp >= 0x2B00 && cp <= 0x2BFF) || (cp >= 0x2300 && cp <= 0x23FF);
}

bool isRegionalIndicator(char32_t cp) {
  return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

bool extendsEmoji(char32_t cp) {
  return cp == kVariationEmoji || cp == kVariationText || cp == kKeycap || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

// CJK ideographs, kana and full-width forms: a line may break before and after each one.
bool isCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

// What must not start a line in Chinese and Japanese: closing brackets and punctuation, the
// iteration and prolonged-sound marks and small kana; also Latin closing punctuation that follows
// CJK text ("!", ")" and the like).
bool mayNotStartLine(char32_t cp) {
  static constexpr std::u32string_view kNoStart =
      U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜～…‥）］｝〕〉》」』】〙〗〟’”｠»"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
      U"!),.:;?]}%";
  return kNoStart.find(cp) != std::u32string_view::npos;
}

// Opening brackets, which must not end a line.
bool mayNotEndLine(char32_t cp) {
  static constexpr std::u32string_view kNoEnd = U"（［｛〔〈《「『【〘〖〝‘“｟«([{";
  return kNoEnd.find(cp) != std::u32string_view::npos;
}

// Katakana and the prolonged-sound mark: a run of them is one word (a loanword such as
// "オンライン"), which a line breaks around rather than inside.
bool isKatakana(char32_t cp) {
  return (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC || (cp >= 0x31F0 && cp <= 0x31FF) ||
         (cp >= 0xFF66 && cp <= 0xFF9F);
}

bool isSpace(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Whether a code point starts an emoji picture inside text.
bool startsEmoji(FontSet& fonts, char32_t cp, char32_t next) {
  if (cp < 0x80 && next != kVariationEmoji) return false;
  if (!inEmojiBlocks(cp) && next != kVariationEmoji) return false;
  return fonts.emojiProvides(cp);
}

// An unbreakable piece of text: a word, a space, a CJK character, an emoji or a line break.
struct Atom {
  TTF_Font* font = nullptr;
  bool emoji = false, space = false, newline = false, breakAfter = false;
  bool holdsNext = false;  // an opening bracket: no break after it
  bool cjk = false;        // a CJK character, which may stand alone on a line if its word is too wide
  bool katakana = false;
  std::string text;
  float width = 0;
};

class Atomizer {
 public:
  Atomizer(std::string_view text, FontSet& fonts, int size, bool bold)
      : text_(text), cps_(decodeUtf8(text)), fonts_(fonts), size_(size), bold_(bold) {}

  std::vector<Atom> run() {
    while (i_ < cps_.size()) next();
    return std::move(atoms_);
  }

 private:
  char32_t at(size_t k) const { return k < cps_.size() ? cps_[k].value : 0; }
  std::string_view bytes(size_t from, size_t to) const {
    size_t begin = cps_[from].offset, end = to < cps_.size() ? cps_[to].offset : text_.size();
    return text_.substr(begin, end - begin);
  }
  TTF_Font* fontFor(char32_t cp) { return fonts_.face(fonts_.familyFor(cp, bold_), bold_, size_); }
  void allowBreakBefore() {
    if (!atoms_.empty() && !atoms_.back().holdsNext) atoms_.back().breakAfter = true;
  }
  // Holds a character to the one before it, and an opening bracket to the one after it.
  void keepLinesWhole(char32_t cp) {
    if (mayNotStartLine(cp) && !atoms_.empty() && !atoms_.back().space) atoms_.back().breakAfter = false;
  }

  void next() {
    char32_t cp = at(i_);
    if (cp == '\n') {
      atoms_.push_back({.newline = true});
      ++i_;
    } else if (startsEmoji(fonts_, cp, at(i_ + 1))) {
      emoji();
    } else if (isSpace(cp)) {
      TTF_Font* font =
          !atoms_.empty() && atoms_.back().font ? atoms_.back().font : fonts_.primary(bold_, size_);
      atoms_.push_back(
          {.font = font, .space = true, .breakAfter = true, .text = std::string(bytes(i_, i_ + 1))});
      ++i_;
    } else if (isCjk(cp) || mayNotStartLine(cp) || mayNotEndLine(cp)) {
      punctuationOrCjk(cp);
    } else {
      word(cp);
    }
  }

  // A CJK character, or a bracket or mark that keeps to its neighbour; Latin punctuation that
  // follows a Latin word stays part of it.
  void punctuationOrCjk(char32_t cp) {
    bool cjk = isCjk(cp);
    if (!cjk && !atoms_.empty() && !atoms_.back().breakAfter && !atoms_.back().space &&
        !atoms_.back().emoji && !atoms_.back().newline) {
      atoms_.back().text += std::string(bytes(i_, i_ + 1));
      ++i_;
      return;
    }
    bool katakana = isKatakana(cp);
    bool inWord = katakana && !atoms_.empty() && atoms_.back().katakana;
    if (cjk && !mayNotStartLine(cp) && !inWord) allowBreakBefore();
    keepLinesWhole(cp);
    if (inWord) atoms_.back().breakAfter = false;
    bool opening = mayNotEndLine(cp);
    atoms_.push_back({.font = fontFor(cp),
                      .breakAfter = cjk && !opening,
                      .holdsNext = opening,
                      .cjk = cjk,
                      .katakana = katakana,
                      .text = std::string(bytes(i_, i_ + 1))});
    ++i_;
  }

  void emoji() {
    size_t j = i_ + 1;
    if (isRegionalIndicator(at(i_)) && isRegionalIndicator(at(j))) ++j;
    for (;;) {
      if (extendsEmoji(at(j))) {
        ++j;
      } else if (at(j) == kJoiner && j + 1 < cps_.size()) {
        j += 2;
      } else {
        break;
      }
    }
    allowBreakBefore();
    atoms_.push_back({.emoji = true, .breakAfter = true, .text = std::string(bytes(i_, j))});
    i_ = j;
  }

  void word(char32_t first) {
    TTF_Font* font = fontFor(first);
    size_t j = i_ + 1;
    while (j < cps_.size()) {
      char32_t cp = at(j);
      if (cp == '\n' || isSpace(cp) || isCjk(cp) || startsEmoji(fonts_, cp, at(j + 1)) || fontFor(cp) != font)
        break;
      ++j;
      // A hyphen between letters may end a line ("Online-|Geschenk").
      if (cp == '-' && j < cps_.size() && !isSpace(at(j)) && at(j) != '\n' && j - i_ > 1) {
        atoms_.push_back({.font = font, .breakAfter = true, .text = std::string(bytes(i_, j))});
        i_ = j;
        return;
      }
    }
    atoms_.push_back({.font = font, .text = std::string(bytes(i_, j))});
    i_ = j;
  }

  std::string_view text_;
  std::vector<CodePoint> cps_;
  FontSet& fonts_;
  int size_;
  bool bold_;
  size_t i_ = 0;
  std::vector<Atom> atoms_;
};

float measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return float(w);
}

// Joins a line's atoms into runs of one font and places them.
TextLine finishLine(std::vector<Atom>& atoms) {
  while (!atoms.empty() && atoms.back().space) atoms.pop_back();
  TextLine line;
  for (Atom& a : atoms) {
    if (!line.runs.empty() && !a.emoji && line.runs.back().font == a.font)
      line.runs.back().text += a.text;
    else
      line.runs.push_back({a.emoji ? nullptr : a.font, std::move(a.text), 0, a.emoji ? a.width : 0});
  }
  for (TextRun& run : line.runs) {
    if (run.font) run.width = measure(run.font, run.text);
    run.x = line.width;
    line.width += run.width;
  }
  atoms.clear();
  return line;
}

// Puts words (the atoms up to a break opportunity) on lines, starting a new line when a word would
// run past the wrap width; spaces at the end of a line do not count.
class LineFiller {
 public:
  LineFiller(TextLayout& layout, float wrapWidth) : layout_(layout), wrapWidth_(wrapWidth) {}

  void add(Atom atom) {
    const bool breaks = atom.breakAfter;
    word_.push_back(std::move(atom));
    if (breaks) placeWord();
  }
  // Ends the line here (a line break, or the end of the text).
  void breakLine() {
    placeWord();
    layout_.lines.push_back(finishLine(line_));
    lineWidth_ = 0;
  }

 private:
  void placeWord() {
    float wordWidth = 0, trailing = 0;
    for (const Atom& a : word_) {
      wordWidth += a.width;
      trailing = a.space ? trailing + a.width : 0;
    }
    // A katakana word wider than a whole line breaks between its characters after all.
    if (!splitting_ && wrapWidth_ > 0 && wordWidth - trailing > wrapWidth_ && word_.size() > 1 &&
        std::all_of(word_.begin(), word_.end(), [](const Atom& a) { return a.cjk; }) &&
        std::any_of(word_.begin(), word_.end(), [](const Atom& a) { return a.katakana; })) {
      std::vector<Atom> word = std::move(word_);
      word_.clear();
      splitting_ = true;
      for (size_t k = 0; k < word.size(); ++k) {
        // Brackets keep to the character after them, small kana and the long mark to the one before.
        bool holds = word[k].holdsNext;
        word_.push_back(std::move(word[k]));
        if (k + 1 == word.size() || (!holds && !mayNotStartLine(decodeUtf8(word[k + 1].text).front().value)))
          placeWord();
      }
      splitting_ = false;
      return;
    }
    if (wrapWidth_ > 0 && !line_.empty() && lineWidth_ + wordWidth - trailing > wrapWidth_) {
      layout_.lines.push_back(finishLine(line_));
      lineWidth_ = 0;
    }
    lineWidth_ += wordWidth;
    for (Atom& a : word_) line_.push_back(std::move(a));
    word_.clear();
  }

  TextLayout& layout_;
  float wrapWidth_;
  std::vector<Atom> line_, word_;
  float lineWidth_ = 0;
  bool splitting_ = false;
};

}  // namespace

TextLayout layoutText(std::string_view text, FontSet& fonts, int size, bool bold, float wrapWidth) {
  TextLayout layout;
  TTF_Font* primary = fonts.primary(bold, size);
  if (!primary || text.empty()) return layout;
  layout.lineHeight = float(TTF_FontLineSkip(primary));
  layout.ascent = float(TTF_FontAscent(primary));
  layout.emojiHeight = float(TTF_FontHeight(primary)) * kEmojiShareOfHeight;

  LineFiller lines(layout, wrapWidth);
  for (Atom& a : Atomizer(text, fonts, size, bold).run()) {
    if (a.newline) {
      lines.breakLine();
      continue;
    }
    a.width = a.emoji ? layout.emojiHeight * kEmojiAspect : measure(a.font, a.text);
    lines.add(std::move(a));
  }
  lines.breakLine();
  for (const TextLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
  return layout;
}

}  // namespace eng

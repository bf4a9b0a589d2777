// Line breaking of Chinese and Japanese: a line never begins with closing punctuation and never
// ends on an opening bracket, at whatever width the text is wrapped.
#include "engine/platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/utf8.h"

namespace eng::test {
namespace {

const std::u32string kNoStart = U"、。，．・：；？！ー）」』】》〉～…";
const std::u32string kNoEnd = U"（「『【《〈";

std::u32string lineText(const TextLine& line) {
  std::string text;
  for (const TextRun& run : line.runs) text += run.text;
  std::u32string cps;
  for (const auto& cp : decodeUtf8(text)) cps.push_back(cp.value);
  return cps;
}

// The values of a language file, one per key.
std::vector<std::string> values(const std::string& code) {
  std::ifstream in(std::string(ISOFARM_DATA_DIR) + "/lg/" + code);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (size_t eq = line.find(" = "); eq != std::string::npos) out.push_back(line.substr(eq + 3));
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override { TTF_Quit(); }
};

// Every text of both files, at widths from a few characters to a dialog line.
TEST_F(TextLayoutTest, ChineseAndJapaneseLinesNeverStartWithClosingPunctuation) {
  FontSet fonts;
  for (const char* code : {"jp", "zh"}) {
    std::vector<std::string> texts = values(code);
    ASSERT_GT(texts.size(), 100u) << code;
    for (const std::string& text : texts)
      for (float width : {60.f, 90.f, 130.f, 170.f, 230.f, 300.f, 420.f}) {
        TextLayout layout = layoutText(text, fonts, 28, true, width);
        for (size_t n = 0; n < layout.lines.size(); ++n) {
          std::u32string line = lineText(layout.lines[n]);
          if (line.empty()) continue;
          if (n > 0) {
            EXPECT_EQ(kNoStart.find(line.front()), std::u32string::npos)
                << code << " at " << width << ": line " << n << " of \"" << text << "\"";
          }
          if (n + 1 < layout.lines.size()) {
            EXPECT_EQ(kNoEnd.find(line.back()), std::u32string::npos)
                << code << " at " << width << ": line " << n << " of \"" << text << "\"";
          }
        }
      }
  }
}

TEST_F(TextLayoutTest, CjkStillWrapsBetweenCharactersAndLatinAtSpaces) {
  FontSet fonts;
  struct Case {
    const char* text;
    float width;
    size_t minLines;
  } cases[] = {{"熟したトウモロコシを収穫して、牛にえさをあげよう！", 200, 2},
               {"收获成熟的玉米，然后喂奶牛！仓库已满，请升级。", 200, 2},
               {"Harvest the ripe corn and feed the cows!", 200, 2},
               {"短い", 400, 1}};
  for (const Case& c : cases) {
    TextLayout layout = layoutText(c.text, fonts, 28, true, c.width);
    EXPECT_GE(layout.lines.size(), c.minLines) << c.text;
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width + 1) << c.text;
  }
}

float widthOf(FontSet& fonts, const char* text) {
  return layoutText(text, fonts, 28, true, 0).width;
}

std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) {
    std::string text;
    for (const TextRun& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

// A katakana loanword is a word: a line breaks around it, not inside it ("ミッ|ション" once).
TEST_F(TextLayoutTest, KatakanaWordsStayWhole) {
  FontSet fonts;
  struct Case {
    const char* text;
    const char* firstLine;  // the wrap width is this line's width and a little
    std::vector<std::string> lines;
  } cases[] = {{"新しいミッション", "新しいミッ", {"新しい", "ミッション"}},
               {"今日のギフト", "今日のギ", {"今日の", "ギフト"}},
               {"畑のトマト", "畑のト", {"畑の", "トマト"}},
               {"牛のミルクとチーズ", "牛のミルクとチ", {"牛のミルクと", "チーズ"}}};
  for (const Case& c : cases) {
    TextLayout layout = layoutText(c.text, fonts, 28, true, widthOf(fonts, c.firstLine) + 1);
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text;
  }
}

// A katakana word wider than the whole line still wraps, and the long mark keeps to its character.
TEST_F(TextLayoutTest, KatakanaWordWiderThanTheLineBreaksInside) {
  FontSet fonts;
  for (const char* text : {"オンラインギフト", "スーパーマーケット"}) {
    float width = widthOf(fonts, "オンラ") + 1;
    TextLayout layout = layoutText(text, fonts, 28, true, width);
    EXPECT_GE(layout.lines.size(), 3u) << text;
    for (const TextLine& line : layout.lines) {
      EXPECT_LE(line.width, width) << text;
      EXPECT_NE(lineText(line).front(), U'ー') << text;
    }
  }
}

}  // namespace
}  // namespace eng::test

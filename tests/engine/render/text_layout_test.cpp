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

}  // namespace
}  // namespace eng::test

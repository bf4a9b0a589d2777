/*
 * Draws one sprite several times at an unchanged size and compares each repeat with the first
 * frame pixel by pixel, so that a switch to a pre-scaled copy may not show.
 */
#include <gtest/gtest.h>

#include "engine/render/render_backend.h"
#include "offscreen_fixture.h"

namespace eng::test {
namespace {

class ScaledSpriteCacheTest : public OffscreenTest {
 protected:
  // Goes straight to the backend, past scene and camera, so the centre and size given are in
  // output pixels.
  Picture drawFrame(const SpriteDraw& d) {
    backend->beginFrame(kBackground);
    backend->drawSprite(d);
    backend->endFrame();
    return readBack();
  }
};

struct ScaledCase {
  const char* name;
  SpriteDraw draw;
};

// The first frame draws directly; from the second the software backend draws the same size from its
// pre-scaled copy, which must look the same.
TEST_F(ScaledSpriteCacheTest, RepeatedSmallerDrawsMatchTheDirectDraw) {
  // The sizes all differ, so no case can start with a copy scaled for an earlier one.
  const ScaledCase cases[] = {
      {"plain", {.sprite = "emoji:🌻", .center = {160, 90}, .size = {61, 61}}},
      {"off the pixel grid", {.sprite = "emoji:🌻", .center = {100.6f, 80.3f}, .size = {72.7f, 40.4f}}},
      {"mirrored", {.sprite = "emoji:🌻", .center = {160, 90}, .size = {50, 70}, .flipX = true}},
      {"tinted and faded",
       {.sprite = "emoji:🌻", .center = {160, 90}, .size = {90, 45}, .tint = Color{1, 0.5f, 0.2f, 0.6f}}},
  };
  const Rgb background = rgbOf(kBackground);
  for (const ScaledCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picture direct = drawFrame(c.draw);
    // Without this, two empty pictures would match and the case would pass.
    ASSERT_GT(direct.countOther(0, 0, kWidth, kHeight, background), 500);
    for (int frame = 0; frame < 2; ++frame) {
      Picture again = drawFrame(c.draw);
      int differing = 0;
      // Tighter than the default tolerance of 6.
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += near(direct.at(x, y), again.at(x, y), 3) ? 0 : 1;
      EXPECT_EQ(differing, 0) << "frame " << frame + 2;
    }
  }
}

}  // namespace
}  // namespace eng::test

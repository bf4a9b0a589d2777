// A picture the software backend keeps (a sprite pre-scaled to its size, a nine-sliced panel drawn
// whole at its place) is copied from the second frame on and must give the very pixels the direct
// drawing of the first frame gives: frames drawn in parts rely on the two being the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "offscreen_fixture.h"

namespace eng::test {
namespace {

using KeptPicturesTest = OffscreenTest;

struct KeptCase {
  const char* name;
  SpriteDraw draw;
};

TEST_F(KeptPicturesTest, KeptPicturesDrawTheDirectDrawsPixels) {
  const KeptCase cases[] = {
      {"a panel", {.sprite = "shape:panel", .center = {160, 90}, .size = {120, 80}}},
      {"a panel off the pixel grid, small borders",
       {.sprite = "shape:panel", .center = {100.6f, 80.3f}, .size = {72.7f, 40.4f}, .borderScale = 0.45f}},
      {"a button squeezed below its borders",
       {.sprite = "shape:button_green", .center = {60.5f, 30.5f}, .size = {30, 14}, .borderScale = 1.5f}},
      {"a tinted, faded bar",
       {.sprite = "shape:bar_fill", .center = {160, 90}, .size = {200, 20}, .tint = Color{1, 0.5f, 0.2f, 0.6f}}},
      {"a panel over the output's edge", {.sprite = "shape:panel_dark", .center = {-10.3f, 170}, .size = {90, 60}}},
      {"a shape pre-scaled", {.sprite = "shape:soil", .center = {60, 120}, .size = {100.4f, 50.2f}}},
      {"a partly clear shape pre-scaled and faded",
       {.sprite = "shape:glow", .center = {190.5f, 82}, .size = {37, 37}, .tint = Color{1, 1, 1, 0.7f}}},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    backend = makeOffscreenRenderBackend(kWidth, kHeight);  // nothing kept yet
    auto frame = [&] {
      backend->beginFrame(kBackground);
      backend->drawSprite({.sprite = "shape:grass2", .center = {160, 90}, .size = {320, 180}});
      backend->drawSprite(c.draw);
      backend->endFrame();
      std::vector<unsigned char> rgba;
      EXPECT_TRUE(backend->readPixels(rgba));
      return rgba;
    };
    const std::vector<unsigned char> direct = frame();
    EXPECT_FALSE(backend->clipsExactly(c.draw)) << "kept after one frame";
    for (int i = 2; i <= 3; ++i) EXPECT_TRUE(frame() == direct) << "frame " << i;
    EXPECT_TRUE(backend->clipsExactly(c.draw)) << "not kept after three frames";
  }
}

}  // namespace
}  // namespace eng::test

/*
 * Checks that a recorded frame, once replayed, gives the same pixels as drawing it directly, and
 * that the digest of a recorded frame changes with its content. FrameRecorder stands in for the
 * backend it wraps: calls between beginFrame and endFrame are recorded, and replay then draws them
 * on that backend. Pixels are therefore read from the backend, while a digest needs no replay.
 */
#include "engine/render/frame_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "offscreen_fixture.h"

namespace eng::test {
namespace {

using FrameRecorderTest = OffscreenTest;

std::vector<unsigned char> pixels(RenderBackend& backend) {
  std::vector<unsigned char> rgba;
  EXPECT_TRUE(backend.readPixels(rgba));
  return rgba;
}

// Sprites, a clip, triangles and text: a replayed frame is the frame drawn directly, pixel for pixel.
TEST_F(FrameRecorderTest, AReplayDrawsWhatDrawingDirectlyDraws) {
  addSquare(kRed, {-0.5f, 0, 0}, {0.6f, 0.6f});
  addSquare(kBlue, {0.4f, 0.2f, 0}, {0.5f, 0.3f}, 1);
  addSprite("shape:soil", {1.0f, -0.4f, 0});
  auto paint = [](RenderBackend& b) {
    Rect clip{20, 20, 200, 120};
    b.setClip(&clip);
    ColorVertex tri[3] = {{{30, 30}, kGreen}, {{120, 40}, kGreen}, {{60, 150}, kGreen}};
    b.drawTriangles(tri, 3);
    b.setClip(nullptr);
    std::string label = "Farm 12";  // gone before the replay: the recorder keeps its own copy
    b.drawText({.text = label, .style = {.size = 18}, .box = {200, 140, 110, 30}});
  };
  auto direct = [&] {
    renderer.drawFrame(scene, camera, *backend);
    return pixels(*backend);
  };
  // Repeated sprites move to pre-scaled textures after a few frames: compare settled frames.
  for (int i = 0; i < 5; ++i) direct();
  std::vector<unsigned char> plain = direct();
  // One more direct frame must match, or the picture has not settled and comparing a replay with
  // it would prove nothing.
  ASSERT_EQ(direct(), plain);

  FrameRecorder recorder(*backend);
  recorder.beginFrame(kBackground);
  paint(recorder);
  recorder.endFrame();
  recorder.replay();
  // Read now, because the direct drawing below goes to the same backend and replaces this frame.
  std::vector<unsigned char> replayedExtras = pixels(*backend);
  backend->beginFrame(kBackground);
  paint(*backend);
  backend->endFrame();
  EXPECT_EQ(replayedExtras, pixels(*backend));

  // The scene goes through the recorder this time. Since plain was taken before the clip,
  // triangles and text were drawn, a match also shows that they left nothing behind.
  renderer.drawFrame(scene, camera, recorder);
  recorder.replay();
  EXPECT_EQ(pixels(*backend), plain);
}

// Every field that changes the picture changes the digest; the same frame twice has the same one.
TEST_F(FrameRecorderTest, TheDigestTellsEveryChangeOfTheFrame) {
  FrameRecorder recorder(*backend);
  const SpriteDraw base{.sprite = "shape:soil", .center = {50, 50}, .size = {20, 20}};
  // Each call changes fresh copies of the same sprite and text, so a case differs from the
  // reference only in what its change sets.
  auto digestOf = [&](const std::function<void(SpriteDraw&, TextDraw&)>& change) {
    SpriteDraw s = base;
    TextDraw t{.text = "12", .box = {0, 0, 40, 20}};
    change(s, t);
    recorder.beginFrame(kBackground);
    recorder.drawSprite(s);
    recorder.drawText(t);
    recorder.endFrame();
    return recorder.digest();
  };
  const uint64_t same = digestOf([](SpriteDraw&, TextDraw&) {});
  // Without this check, a digest that differed on every call would pass all the cases below.
  EXPECT_EQ(digestOf([](SpriteDraw&, TextDraw&) {}), same);
  struct Case {
    const char* name;
    std::function<void(SpriteDraw&, TextDraw&)> change;
  };
  // The fill amount case leaves the fill method at its default, and the digest must still tell it
  // apart.
  const Case cases[] = {
      {"picture", [](SpriteDraw& s, TextDraw&) { s.sprite = "shape:grass"; }},
      {"position", [](SpriteDraw& s, TextDraw&) { s.center.x += 1; }},
      {"size", [](SpriteDraw& s, TextDraw&) { s.size.y += 1; }},
      {"rotation", [](SpriteDraw& s, TextDraw&) { s.rotation = 5; }},
      {"flip", [](SpriteDraw& s, TextDraw&) { s.flipX = true; }},
      {"tint", [](SpriteDraw& s, TextDraw&) { s.tint.a = 0.5f; }},
      {"fill", [](SpriteDraw& s, TextDraw&) { s.fill = FillMethod::Radial; }},
      {"fill amount", [](SpriteDraw& s, TextDraw&) { s.fillAmount = 0.5f; }},
      {"text", [](SpriteDraw&, TextDraw& t) { t.text = "13"; }},
      {"text colour", [](SpriteDraw&, TextDraw& t) { t.style.color = kRed; }},
      {"text box", [](SpriteDraw&, TextDraw& t) { t.box.w = 41; }},
      {"bold", [](SpriteDraw&, TextDraw& t) { t.style.bold = true; }},
  };
  for (const Case& c : cases) EXPECT_NE(digestOf(c.change), same) << c.name;
}

}  // namespace
}  // namespace eng::test

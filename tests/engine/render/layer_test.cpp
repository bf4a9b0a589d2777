// Layers of the offscreen backend and of the frame recorder: a picture drawn into a layer once is
// copied as often as asked, the frame's clip comes back after it, and a recorded frame replays its
// layers while its digest names what they hold rather than how they were drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/frame_recorder.h"
#include "engine/render/render_backend.h"
#include "offscreen_fixture.h"

namespace eng::test {
namespace {

constexpr int kLayer = 3;
constexpr uint64_t kKey = 41, kOtherKey = 42;
constexpr Rect kWhole{0, 0, 64, 64};

class LayerTest : public OffscreenTest {
 protected:
  // A 64 x 64 layer: the background, a red square in its top-left quarter, a blue one beneath it.
  void paintLayer(RenderBackend& into, uint64_t key = kKey) {
    into.beginLayer(kLayer, key, kBackground);
    into.drawSprite({.sprite = "shape:white", .center = {16, 16}, .size = {32, 32}, .tint = kRed});
    into.drawSprite({.sprite = "shape:white", .center = {16, 48}, .size = {32, 32}, .tint = kBlue});
    into.endLayer();
  }
  Picture frameCopying(const Rect& part, Vec2 at, uint64_t key = kKey) {
    backend->beginFrame(Color::black());
    backend->drawLayer(kLayer, key, part, at);
    backend->endFrame();
    return readBack();
  }
};

TEST_F(LayerTest, APictureDrawnOnceIsCopiedWhereverAsked) {
  ASSERT_TRUE(backend->makeLayer(kLayer, {64, 64}));
  EXPECT_FALSE(backend->layerHolds(kLayer, kKey));
  backend->beginFrame(Color::black());
  paintLayer(*backend);
  backend->endFrame();
  EXPECT_TRUE(backend->layerHolds(kLayer, kKey));
  EXPECT_FALSE(backend->layerHolds(kLayer, kOtherKey));
  EXPECT_EQ(readBack().at(16, 16), (Rgb{0, 0, 0})) << "the layer's drawing reached the frame";

  struct Case {
    Rect part;
    Vec2 at;
    int x, y;  // a pixel of the frame
    Color color;
  };
  const Case cases[] = {
      {kWhole, {100, 50}, 116, 66, kRed},
      {kWhole, {100, 50}, 116, 98, kBlue},
      {kWhole, {100, 50}, 148, 66, kBackground},
      {kWhole, {100, 50}, 170, 66, Color::black()},
      {kWhole, {-16, -16}, 4, 4, kRed},  // partly outside the frame
      {{0, 32, 32, 32}, {200, 10}, 210, 20, kBlue},
      {{0, 32, 32, 32}, {200, 10}, 236, 20, Color::black()},
  };
  for (const Case& c : cases) {
    Picture p = frameCopying(c.part, c.at);
    EXPECT_EQ(p.at(c.x, c.y), rgbOf(c.color)) << c.x << ", " << c.y;
  }
  EXPECT_EQ(frameCopying(kWhole, {100, 50}, kOtherKey).at(116, 66), (Rgb{0, 0, 0}))
      << "a copy under another key drew what the layer holds";
}

TEST_F(LayerTest, ANewSizeOrALostTargetForgetsThePicture) {
  ASSERT_TRUE(backend->makeLayer(kLayer, {64, 64}));
  paintLayer(*backend);
  ASSERT_TRUE(backend->makeLayer(kLayer, {64, 64}));
  EXPECT_TRUE(backend->layerHolds(kLayer, kKey)) << "making it again at its size kept nothing";
  ASSERT_TRUE(backend->makeLayer(kLayer, {32, 64}));
  EXPECT_FALSE(backend->layerHolds(kLayer, kKey));
  EXPECT_FALSE(backend->makeLayer(kLayer + 1, {0, 64}));
  EXPECT_FALSE(backend->layerHolds(kLayer + 1, kKey));
}

// Draws meant for a layer the backend does not have go nowhere, least of all into the frame.
TEST_F(LayerTest, DrawsIntoAMissingLayerAreDropped) {
  backend->beginFrame(Color::black());
  paintLayer(*backend);
  backend->drawSprite({.sprite = "shape:white", .center = {200, 100}, .size = {20, 20}});
  backend->endFrame();
  Picture p = readBack();
  EXPECT_EQ(p.at(16, 16), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.at(200, 100), (Rgb{255, 255, 255})) << "drawing did not come back to the frame";
  EXPECT_FALSE(backend->layerHolds(kLayer, kKey));
}

TEST_F(LayerTest, TheFramesClipComesBackAfterALayer) {
  ASSERT_TRUE(backend->makeLayer(kLayer, {64, 64}));
  backend->beginFrame(Color::black());
  Rect clip{100, 0, 60, 180};
  backend->setClip(&clip);
  paintLayer(*backend);
  backend->drawSprite({.sprite = "shape:white", .center = {160, 90}, .size = {300, 100}});
  backend->endFrame();
  Picture p = readBack();
  EXPECT_EQ(p.at(130, 90), (Rgb{255, 255, 255}));
  EXPECT_EQ(p.at(200, 90), (Rgb{0, 0, 0}));
  // The clip did not reach into the layer: its left quarter is there.
  EXPECT_EQ(frameCopying(kWhole, {0, 0}).at(16, 16), rgbOf(kRed));
}

TEST_F(LayerTest, ABackendWithoutLayersRefusesThem) {
  class Plain final : public RenderBackend {
   public:
    Vec2 outputSize() const override { return {10, 10}; }
    void beginFrame(Color) override {}
    void setClip(const Rect*) override {}
    void drawSprite(const SpriteDraw&) override {}
    void drawTriangles(const ColorVertex*, int) override {}
    void drawText(const TextDraw&) override {}
    void endFrame() override {}
    Vec2 spriteSize(std::string_view) override { return {}; }
    Vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
    void setLanguage(std::string_view) override {}
    bool saveScreenshot(const std::string&) override { return false; }
  } plain;
  FrameRecorder recorder(plain);
  EXPECT_FALSE(recorder.makeLayer(kLayer, {64, 64}));
  EXPECT_FALSE(recorder.layerHolds(kLayer, kKey));
}

// The replay draws into the layer and copies it; the copy then stands alone in later frames.
TEST_F(LayerTest, ARecordedFrameReplaysItsLayers) {
  FrameRecorder recorder(*backend);
  ASSERT_TRUE(recorder.makeLayer(kLayer, {64, 64}));
  recorder.beginFrame(Color::black());
  paintLayer(recorder);
  recorder.drawLayer(kLayer, kKey, kWhole, {100, 50});
  recorder.endFrame();
  EXPECT_FALSE(backend->layerHolds(kLayer, kKey)) << "recording drew into the layer";
  recorder.replay();
  EXPECT_TRUE(backend->layerHolds(kLayer, kKey));
  EXPECT_EQ(readBack().at(116, 66), rgbOf(kRed));

  recorder.beginFrame(Color::black());
  recorder.drawLayer(kLayer, kKey, kWhole, {10, 50});
  recorder.endFrame();
  recorder.replay();
  Picture p = readBack();
  EXPECT_EQ(p.at(26, 66), rgbOf(kRed));
  EXPECT_EQ(p.at(116, 66), (Rgb{0, 0, 0}));
}

// Drawing a layer again with the key it had is the same frame; another key, place or part is not.
// Ambient calls after a layer keep their place among the others.
TEST_F(LayerTest, TheDigestNamesTheLayersPictureNotItsDrawing) {
  FrameRecorder recorder(*backend);
  auto digestOf = [&](bool redraw, uint64_t key, Rect part, Vec2 at) {
    recorder.beginFrame(Color::black());
    if (redraw) paintLayer(recorder, key);
    recorder.drawLayer(kLayer, key, part, at);
    recorder.markAmbient(true);
    recorder.drawSprite({.sprite = "shape:white", .center = {5, 5}, .size = {4, 4}});
    recorder.markAmbient(false);
    recorder.endFrame();
    return std::vector<uint64_t>{recorder.digest(), recorder.mainDigest(), recorder.ambientDigest()};
  };
  const std::vector<uint64_t> copied = digestOf(false, kKey, kWhole, {100, 50});
  EXPECT_EQ(digestOf(true, kKey, kWhole, {100, 50}), copied);
  const std::vector<uint64_t> other[] = {
      digestOf(true, kOtherKey, kWhole, {100, 50}),
      digestOf(false, kKey, kWhole, {101, 50}),
      digestOf(false, kKey, {0, 0, 32, 64}, {100, 50}),
  };
  for (const std::vector<uint64_t>& d : other) {
    EXPECT_NE(d[0], copied[0]);
    EXPECT_NE(d[1], copied[1]);
    EXPECT_EQ(d[2], copied[2]);
  }
}

}  // namespace
}  // namespace eng::test

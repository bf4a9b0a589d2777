// The farm ground kept in cached pictures: it draws what drawing it directly draws wherever the
// camera looks and whatever the land shows, panning reuses the pictures, a new zoom or a change of
// the land draws them again, and the digest of a presented frame follows the picture, not the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "game/build/LandParcelLook.h"
#include "game/build/LandShade.h"
#include "game/build/land_steps.h"
#include "game/world/GroundLayer.h"

namespace game::test {
namespace {

constexpr int kShade = 24;  // of 255: a gap below this is rounding, not a different picture
// Pixels that may differ in place where the pictures lie on the view's pixel grid: the edges of the
// land's shading, whose triangles meet the pixels' centres a rounding apart.
constexpr double kEdgePixels = 0.002;
constexpr int kSettleFrames = 20;

struct Frame {
  std::vector<unsigned char> rgba;
  int width = 0;
  int height() const { return width ? int(rgba.size() / 4) / width : 0; }
  int gap(int x, int y, const Frame& other, int ox, int oy) const {
    size_t a = (size_t(y) * size_t(width) + size_t(x)) * 4, b = (size_t(oy) * size_t(width) + size_t(ox)) * 4;
    int worst = 0;
    for (size_t k = 0; k < 3; ++k)
      worst = std::max(worst, std::abs(int(rgba[a + k]) - int(other.rgba[b + k])));
    return worst;
  }
};

// Shares of the pixels that differ from the other picture: at the same place, and beyond a shift
// of one pixel (a pixel with no match among the other picture's nine around it).
struct Difference {
  double inPlace = 1, beyondShift = 1;
};

Difference compare(const Frame& a, const Frame& b) {
  if (a.rgba.size() != b.rgba.size() || a.width != b.width || a.rgba.empty()) return {};
  size_t inPlace = 0, beyond = 0;
  int w = a.width, h = a.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (a.gap(x, y, b, x, y) <= kShade) continue;
      ++inPlace;
      int best = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
            best = std::min(best, a.gap(x, y, b, x + dx, y + dy));
      beyond += best > kShade;
    }
  }
  double all = double(w) * double(h);
  return {double(inPlace) / all, double(beyond) / all};
}

class GroundCache : public LandFarm {
 protected:
  GroundLayer& ground() { return *g.scene().find("Ground")->getComponent<GroundLayer>(); }
  eng::RenderBackend& backend() { return *g.engine().platform().renderer(); }
  eng::Camera& camera() { return *g.engine().mainCamera(); }

  void look(eng::Vec2 at, float size) {
    eng::Node* node = camera().node();
    node->setPosition({at.x, at.y, node->position().z});
    camera().setOrthographicSize(size);
  }
  Frame pixels() {
    Frame f;
    EXPECT_TRUE(backend().readPixels(f.rgba));
    f.width = int(backend().outputSize().x);
    return f;
  }
  // Drawn until settled: sprites move to their pre-scaled copies on a second frame, and the cache
  // takes a zoom once it held for a frame.
  Frame direct() {
    ground().setCaching(false);
    g.engine().draw();
    g.engine().draw();
    return pixels();
  }
  Frame cached() {
    ground().setCaching(true);
    g.engine().draw();
    settle([this] { g.engine().draw(); });
    return pixels();
  }
  // Draws until every picture in view is drawn: a few are drawn anew in a frame.
  void settle(const std::function<void()>& draw) {
    int frames = 0;
    do {
      draw();
    } while ((ground().lastRedrawn() > 0 || ground().lastDrawnDirectly() > 0) && ++frames < kSettleFrames);
    EXPECT_EQ(ground().lastRedrawn(), 0) << "the pictures are drawn again on every frame";
    EXPECT_EQ(ground().lastDrawnDirectly(), 0);
    EXPECT_GT(ground().lastCopied(), 0) << "the ground was not drawn from its pictures";
  }
  // Draws a frame through a recorder, as the game's window does, and shows it.
  uint64_t present(eng::FrameRecorder& recorder) {
    ground().setCaching(true);
    g.engine().renderer().drawFrame(g.scene(), &camera(), recorder);
    recorder.replay();
    return recorder.digest();
  }
  LandShade* shadeOf(const std::string& parcel) {
    return g.scene().find(parcel)->child(land_child::kClosed)->getComponent<LandShade>();
  }
};

// Where the zoom is new the pictures are laid on the view's own pixel grid and match but for the
// shading's edges; a camera moved since by a fraction of a pixel shows the ground up to a pixel away.
TEST_F(GroundCache, DrawsWhatTheDirectDrawDraws) {
  struct View {
    const char* what;
    eng::Vec2 at;
    float size;
    bool newZoom;
  };
  const View views[] = {
      {"the opening view", {3, 7.5f}, 6, true},
      {"panned by fractions of a pixel", {3.37f, 8.11f}, 6, false},
      {"zoomed in, over closed land", {12.6f, 14.3f}, 3, true},
      {"zoomed out fully", {1.2f, 20.9f}, 7, true},
      {"at the edge of the map, past the ground", {-24, 5}, 7, false},
      {"between the zoom's steps", {20, 40}, 4.3f, true},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    look(v.at, v.size);
    Frame plain = direct();
    Difference d = compare(cached(), plain);
    if (v.newZoom) {
      EXPECT_LT(d.inPlace, kEdgePixels);
    } else {
      EXPECT_LT(d.inPlace, 0.05);
    }
    EXPECT_LT(d.beyondShift, 0.0005);
  }
}

TEST_F(GroundCache, ALandThatStartsOpeningIsDrawnAgainAndMatches) {
  buyWithDollars(kFirstParcel);
  ASSERT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpening);
  Frame opening = cached();
  EXPECT_LT(compare(opening, direct()).inPlace, kEdgePixels);

  g.wait(0.5);
  ground().setCaching(true);
  g.engine().draw();
  EXPECT_EQ(ground().lastRedrawn(), 0) << "the land did not change";
  ASSERT_TRUE(g.run("send " + std::string(kFirstParcel) + " xaynhanh"));
  g.frames(2);
  ASSERT_TRUE(g.run("send " + std::string(kFirstParcel) + " hoanthanh"));
  g.frames(1);
  ASSERT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpen);
  g.engine().draw();
  EXPECT_GT(ground().lastRedrawn(), 0) << "the opened land still shows the cleared soil";
  EXPECT_LT(ground().lastRedrawn(), ground().lastCopied())
      << "pictures away from the parcel were drawn again";
  Frame open = pixels();
  EXPECT_LT(compare(open, direct()).inPlace, kEdgePixels);
  EXPECT_GT(compare(open, opening).inPlace, 0.01);
}

// Panning by pictures' sides reuses those still in view; a new zoom draws every one again.
TEST_F(GroundCache, PanningReusesThePicturesAndZoomingDrawsThemAgain) {
  look({3, 7.5f}, 6);
  cached();
  int inView = ground().lastCopied();
  float side = float(GroundLayer::kPicturePixels) / camera().pixelsPerUnit(backend().outputSize());
  look({3 + side, 7.5f}, 6);
  g.engine().draw();
  EXPECT_GT(ground().lastRedrawn(), 0);
  EXPECT_LT(ground().lastRedrawn(), ground().lastCopied());
  look({3, 7.5f}, 6);
  g.engine().draw();
  EXPECT_EQ(ground().lastRedrawn(), 0) << "the pictures left behind were dropped";

  look({3, 7.5f}, 5);
  g.engine().draw();
  EXPECT_EQ(ground().lastCopied(), 0) << "a zoom that just moved is drawn directly";
  EXPECT_GT(ground().lastTileCount(), 0);
  Frame plain = direct();
  // The new zoom's pictures come a few a frame; the ground of the others is drawn directly.
  ground().setCaching(true);
  int redrawn = 0;
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    g.engine().draw();
    redrawn += ground().lastRedrawn();
    EXPECT_LE(ground().lastRedrawn(), GroundLayer::kRedrawsPerFrame);
    EXPECT_LT(compare(pixels(), plain).inPlace, kEdgePixels) << "frame " << frame;
    if (ground().lastDrawnDirectly() == 0) break;
    EXPECT_EQ(ground().lastRedrawn(), GroundLayer::kRedrawsPerFrame);
  }
  EXPECT_EQ(ground().lastDrawnDirectly(), 0);
  EXPECT_EQ(redrawn, ground().lastCopied()) << "a picture was drawn twice";
  EXPECT_GE(ground().lastCopied(), inView);
}

// Roaming the farm needs more pictures than are kept: the oldest make room, and what comes back into
// view is drawn again right.
TEST_F(GroundCache, PicturesThatMakeRoomLeaveNoWrongGround) {
  float side = float(GroundLayer::kPicturePixels) / camera().pixelsPerUnit(backend().outputSize());
  look({3, 7.5f}, 6);
  Frame home = direct();
  cached();
  int made = 0;
  for (int step = 1; step <= 3 * GroundLayer::kMinPictures; ++step) {
    look({3 + side * float(step % 12 - 6), 7.5f + side * float(step / 12)}, 6);
    settle([this] { g.engine().draw(); });
  }
  look({3, 7.5f}, 6);
  settle([&] {
    g.engine().draw();
    made += ground().lastRedrawn();
  });
  EXPECT_GT(made, 0) << "every picture ever drawn was kept";
  EXPECT_LT(compare(pixels(), home).inPlace, kEdgePixels);
}

// A frame whose picture was drawn again for the same ground is the frame shown before; one whose
// land changed under a still camera is a new one, and its replay shows the change.
TEST_F(GroundCache, TheFrameDigestFollowsThePictureNotTheRedrawing) {
  look({12.6f, 14.3f}, 3);
  eng::FrameRecorder recorder(backend());
  present(recorder);
  settle([&] { present(recorder); });
  const uint64_t first = recorder.digest();
  Frame before = pixels();
  // A picture the backend lost is drawn again the same.
  ASSERT_TRUE(backend().makeLayer(0, {1, 1}));
  EXPECT_EQ(present(recorder), first);
  EXPECT_EQ(ground().lastRedrawn(), 1);
  EXPECT_EQ(present(recorder), first);
  EXPECT_EQ(ground().lastRedrawn(), 0);

  LandShade* shade = shadeOf(kFirstParcel);
  ASSERT_TRUE(shade->isActiveAndEnabled());
  shade->setEnabled(false);
  uint64_t lighter = present(recorder);
  EXPECT_GT(ground().lastRedrawn(), 0);
  EXPECT_LT(ground().lastRedrawn(), ground().lastCopied())
      << "pictures away from the parcel were drawn again";
  EXPECT_NE(lighter, first);
  Frame after = pixels();
  EXPECT_GT(compare(after, before).inPlace, 0.01) << "the replay did not draw the pictures again";
  EXPECT_LT(compare(after, direct()).inPlace, kEdgePixels);

  shade->setEnabled(true);
  EXPECT_EQ(present(recorder), first) << "the pictures of the shaded land were not kept";
  EXPECT_EQ(ground().lastRedrawn(), 0);
}

}  // namespace
}  // namespace game::test

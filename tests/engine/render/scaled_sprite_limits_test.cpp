#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/sdl/scaled_sprite_cache.h"

namespace eng::test {
namespace {

// A cache of four pictures over a software renderer, asked for picture sizes frame by frame.
class ScaledSpriteLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface_);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_);
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32));
    ASSERT_TRUE(texture_);
    source_ = {texture_.get(), {32, 32}, {32, 32}, {}};
    cache_ = std::make_unique<ScaledSpriteCache>(renderer_.get(), ScaledSpriteCache::Limits{1 << 20, 4, 64});
  }

  // One frame drawing each width at height 8; returns how many came from the cache.
  int frame(const std::vector<int>& widths) {
    cache_->beginFrame();
    int cached = 0;
    for (int w : widths) cached += cache_->find({"dot", w, 8}, source_) != nullptr;
    return cached;
  }

  SurfacePtr surface_;
  RendererPtr renderer_;
  TexturePtr texture_;
  SpriteTexture source_;
  std::unique_ptr<ScaledSpriteCache> cache_;
};

// Six sizes a frame for a cache of four: the four it holds stay, the other two are drawn directly,
// and nothing is scaled again frame after frame.
TEST_F(ScaledSpriteLimitsTest, MoreSizesInAFrameThanItHoldsKeepsTheOnesItHas) {
  const std::vector<int> six{8, 9, 10, 11, 12, 13};
  EXPECT_EQ(frame(six), 0);  // each size seen once
  frame(six);
  uint64_t made = cache_->made();
  EXPECT_EQ(made, 4u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frame(six), 4) << "frame " << i + 3;
    EXPECT_EQ(cache_->made(), made) << "frame " << i + 3;
  }
}

// When the sizes drawn change (a zoom that settles), the old pictures give way to the new ones.
TEST_F(ScaledSpriteLimitsTest, SizesNoLongerDrawnGiveWayToNewOnes) {
  const std::vector<int> before{8, 9, 10, 11}, after{20, 21, 22, 23};
  for (int i = 0; i < 3; ++i) frame(before);
  EXPECT_EQ(frame(before), 4);
  frame(after);
  frame(after);
  EXPECT_EQ(frame(after), 4);
  EXPECT_EQ(cache_->made(), 8u);
}

// A picture drawn from where a look-up found it counts as used as much as one looked up by name:
// pictures the frame did not draw give way first.
TEST_F(ScaledSpriteLimitsTest, PicturesDrawnFromRefsAreKeptOverOnesNotDrawn) {
  const std::vector<int> four{8, 9, 10, 11};
  frame(four);
  cache_->beginFrame();
  std::vector<ScaledSpriteCache::Ref> refs(four.size());
  for (size_t i = 0; i < four.size(); ++i)
    ASSERT_NE(cache_->find({"dot", four[i], 8}, source_, &refs[i]), nullptr);
  for (int f = 0; f < 2; ++f) {
    cache_->beginFrame();
    EXPECT_NE(cache_->recall(refs[0]), nullptr);
    EXPECT_NE(cache_->recall(refs[1]), nullptr);
  }
  // Two new sizes, seen on two frames, take the places of the two pictures left undrawn.
  EXPECT_EQ(frame({20, 21}), 0);
  EXPECT_EQ(frame({20, 21}), 2);
  cache_->beginFrame();
  EXPECT_NE(cache_->cached({"dot", 8, 8}), nullptr);
  EXPECT_NE(cache_->cached({"dot", 9, 8}), nullptr);
  EXPECT_EQ(cache_->cached({"dot", 10, 8}), nullptr);
  EXPECT_EQ(cache_->cached({"dot", 11, 8}), nullptr);
  // The refs to the dropped pictures name nothing now.
  EXPECT_EQ(cache_->recall(refs[2]), nullptr);
  EXPECT_EQ(cache_->recall(refs[0]), nullptr) << "a picture was dropped since the ref was taken";
}

}  // namespace
}  // namespace eng::test

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/offscreen.h"
#include "engine/platform/sdl/scaled_sprite_cache.h"
#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace eng::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
const char* const kPictures[] = {"emoji:🌽",     "emoji:🐄",     "shape:soil",
                                 "shape:white", "shape:fence", "shape:panel"};
constexpr int kPictureCount = int(std::size(kPictures));

// Frames of a changing scene drawn two ways and compared pixel for pixel: by a renderer that hands
// the sprites' handles to the backend, which draws each sprite again from the handle it keeps, and
// by a new renderer each frame that hands none, so that every picture is found by name and every
// frame sorted from scratch.
enum class Way {
  Straight,     // into one backend
  TwoBackends,  // into two backends in turn: each takes the handles over from the other
  Recorded,     // through a recorder whose replay draws only what changed, as the game draws
};

class SpriteHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    direct_ = makeOffscreenRenderBackend(kWidth, kHeight);
    other_ = makeOffscreenRenderBackend(kWidth, kHeight);
    byName_ = makeOffscreenRenderBackend(kWidth, kHeight);
    ASSERT_TRUE(direct_ && other_ && byName_);
    camera_ = scene_.createNode("Main Camera")->addComponent<Camera>();
    camera_->setOrthographicSize(float(kHeight) / 200);  // 100 pixels per world unit
    camera_->setBackground(Color::rgb(40, 60, 80));
    renderer_.drawFrame(scene_, camera_, *byName_);
    background_ = pixels(*byName_);
    for (int i = 0; i < 30; ++i) {
      Node* n = scene_.createNode("sprite " + std::to_string(i));
      n->setLocalPosition({-1.4f + 0.1f * float(i), std::sin(float(i)) * 0.5f, 0});
      n->setLocalScale({0.3f + 0.02f * float(i % 7), 0.3f + 0.02f * float(i % 5), 1});
      auto* s = n->addComponent<SpriteRenderer>(kPictures[i % kPictureCount]);
      s->setSortingOrder(i % 4);
      sprites_.push_back(s);
    }
  }

  static std::vector<unsigned char> pixels(RenderBackend& backend) {
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(backend.readPixels(rgba));
    return rgba;
  }

  static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return n;
  }

  // Draws `count` frames of the scene as it stands, both ways, and expects the same pixels; from
  // the second frame on, the pictures of steady sizes are drawn pre-scaled.
  void frames(const std::string& step, int count = 3) {
    for (int f = 0; f < count; ++f) {
      std::vector<unsigned char> drawn, otherDrawn;
      if (way_ == Way::Recorded) {
        if (!recorder_) recorder_ = std::make_unique<FrameRecorder>(*direct_);
        renderer_.drawFrame(scene_, camera_, *recorder_);
        recorder_->replayChanges(true);
        renderer_.keepHandles();
      } else {
        renderer_.drawFrame(scene_, camera_, *direct_);
      }
      drawn = pixels(*direct_);
      if (way_ == Way::TwoBackends) {
        renderer_.drawFrame(scene_, camera_, *other_);
        otherDrawn = pixels(*other_);
      }
      Renderer fresh;
      fresh.setSpriteHandles(false);
      fresh.drawFrame(scene_, camera_, *byName_);
      std::vector<unsigned char> reference = pixels(*byName_);
      ASSERT_GT(differing(reference, background_), 1000) << step << ": the scene draws";
      EXPECT_EQ(differing(drawn, reference), 0) << step << ", frame " << f + 1;
      if (way_ == Way::TwoBackends) {
        EXPECT_EQ(differing(otherDrawn, reference), 0) << step << ", other backend, frame " << f + 1;
      }
    }
  }

  void everyStep();

  std::unique_ptr<RenderBackend> direct_, other_, byName_;
  std::unique_ptr<FrameRecorder> recorder_;
  std::vector<unsigned char> background_;  // the empty scene
  Renderer renderer_;
  Way way_ = Way::Straight;

 public:
  Scene scene_;
  Camera* camera_ = nullptr;
  std::vector<SpriteRenderer*> sprites_;
};

struct Step {
  const char* name;
  std::function<void(SpriteHandleTest&, std::vector<SpriteRenderer*>&)> change;
};

// Every change a handle must follow, one after the other on the same sprites.
const std::vector<Step> kSteps = {
    {"first frames", [](auto&, auto&) {}},
    {"pictures change",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->setSprite(kPictures[(i + 1) % kPictureCount]);
     }},
    {"pictures change back",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->setSprite(kPictures[i % kPictureCount]);
     }},
    {"sizes change",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 2) s[i]->node()->setLocalScale({0.45f, 0.38f, 1});
     }},
    {"a set size changes",
     [](auto&, auto& s) {
       for (size_t i = 1; i < s.size(); i += 4) s[i]->setSize({0.33f, 0.21f});
     }},
    {"orders change",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); ++i) s[i]->setSortingOrder(int(s.size() - i) % 5 - 2);
     }},
    {"mirrored",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->setFlipX(true);
       for (size_t i = 1; i < s.size(); i += 5) {
         Vec3 k = s[i]->node()->localScale();
         s[i]->node()->setLocalScale({k.x, -k.y, 1});
       }
     }},
    {"mirrored back",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->setFlipX(false);
     }},
    {"tinted and faded",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 2) s[i]->setColor({1, 0.6f, 0.3f, i % 4 == 0 ? 0.5f : 0.f});
     }},
    {"turned",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->node()->setLocalRotation(30);
     }},
    {"turned back",
     [](auto&, auto& s) {
       for (size_t i = 0; i < s.size(); i += 3) s[i]->node()->setLocalRotation(0);
     }},
    {"drawn at the picture's own size",
     [](auto&, auto& s) {
       // Shapes have two texels a pixel: twice their natural size is no scaling at all.
       for (size_t i = 2; i < s.size(); i += kPictureCount) s[i]->node()->setLocalScale({2, 2, 1});
     }},
    {"sprites leave and come",
     [](SpriteHandleTest& t, auto& s) {
       for (size_t i = 0; i < s.size(); i += 4) s[i]->node()->setActive(false);
       t.scene_.destroyNow(s[5]->node());
       s.erase(s.begin() + 5);
       Node* n = t.scene_.createNode("newcomer");
       n->setLocalPosition({0.2f, 0.1f, 0});
       n->setLocalScale({0.5f, 0.5f, 1});
       auto* added = n->addComponent<SpriteRenderer>("emoji:🐄");
       added->setSortingOrder(2);
       s.push_back(added);
     }},
    {"sprites come back",
     [](auto&, auto& s) {
       for (auto* sprite : s) sprite->node()->setActive(true);
     }},
};

void SpriteHandleTest::everyStep() {
  for (const Step& step : kSteps) {
    step.change(*this, sprites_);
    frames(step.name);
  }
}

TEST_F(SpriteHandleTest, DrawingFromHandlesMatchesDrawingByNameThroughEveryChange) {
  everyStep();
}

TEST_F(SpriteHandleTest, HandlesPassingBetweenTwoBackendsDrawWhatTheNamesSay) {
  way_ = Way::TwoBackends;
  everyStep();
}

TEST_F(SpriteHandleTest, HandlesKeptThroughARecorderDrawWhatTheNamesSay) {
  way_ = Way::Recorded;
  everyStep();
}

// Some sprites rest hidden while others draw more sizes than the cache of pre-scaled pictures holds,
// so the pictures the hidden ones' handles name are dropped; shown again, they must be drawn anew.
TEST_F(SpriteHandleTest, PicturesDroppedFromTheCacheAreNotDrawnFromOldHandles) {
  frames("before", 3);
  std::vector<SpriteRenderer*> resting(sprites_.begin(), sprites_.begin() + 10);
  std::vector<SpriteRenderer*> busy(sprites_.begin() + 10, sprites_.end());
  for (auto* s : resting) s->node()->setActive(false);
  const size_t holds = ScaledSpriteCache::Limits{}.textures;
  int sizes = 0;
  // Nine-sliced pictures are never pre-scaled: twice as many sizes as it holds is plenty.
  for (int round = 0; size_t(sizes) <= 2 * holds; ++round) {
    for (auto* s : busy) {
      // A new whole-pixel size for each sprite each round.
      const int w = 8 + sizes % 40, h = 8 + sizes / 40;
      s->setSize({(float(w) + 0.5f) / 100 / s->node()->localScale().x,
                  (float(h) + 0.5f) / 100 / s->node()->localScale().y});
      ++sizes;
    }
    frames("round " + std::to_string(round), 2);
  }
  for (auto* s : resting) s->node()->setActive(true);
  frames("the resting sprites back", 3);
}

// An interface image keeps its handle too: drawn frame after frame while its picture and size
// change, it shows what a new image of that picture shows.
TEST_F(SpriteHandleTest, AnImageDrawsWhatItsPictureSaysAsItChanges) {
  Image image;
  const struct {
    const char* sprite;
    Rect rect;
  } states[] = {
      {"emoji:🌽", {40, 30, 61, 57}}, {"emoji:🐄", {40, 30, 61, 57}},     {"shape:panel", {40, 30, 120, 90}},
      {"emoji:🐄", {40, 30, 61, 57}}, {"emoji:🐄", {40, 30, 47, 40}},     {"shape:white", {40, 30, 47, 40}},
      {"", {40, 30, 47, 40}},        {"shape:soil", {10, 20, 150, 70}},
  };
  for (const auto& state : states) {
    image.setSprite(state.sprite);
    for (int f = 0; f < 3; ++f) {
      direct_->beginFrame(Color::rgb(40, 60, 80));
      image.paint({*direct_, state.rect, {1, 1}, Color::white()});
      direct_->endFrame();
      Image fresh(state.sprite);
      byName_->beginFrame(Color::rgb(40, 60, 80));
      fresh.paint({*byName_, state.rect, {1, 1}, Color::white()});
      byName_->endFrame();
      std::vector<unsigned char> reference = pixels(*byName_);
      ASSERT_GT(differing(reference, background_), 500) << state.sprite;
      EXPECT_EQ(differing(pixels(*direct_), reference), 0) << state.sprite << ", frame " << f + 1;
    }
  }
}

}  // namespace
}  // namespace eng::test

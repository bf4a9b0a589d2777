// A scene drawn into a 320x180 offscreen picture through a camera that shows 100 pixels per world
// unit, with helpers to place sprites and read colours back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/sdl/offscreen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng::test {

// Channels are whole numbers from 0 to 255 without alpha, and the stream operator lets a failed
// expectation print the colour.
struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

// The tolerance applies to each channel by itself, not to their sum: (40, 60, 80) and (46, 54, 80)
// are near by default, while a red of 47 would not be.
inline bool near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Adding 0.5 before the cast rounds to the nearest step, as the cast alone cuts down: 0.5 gives
// 127.5 + 0.5 = 128. Alpha is dropped.
inline Rgb rgbOf(Color c) {
  return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

class Picture {
 public:
  Picture(std::vector<unsigned char> rgba, int width) : rgba_(std::move(rgba)), width_(width) {}
  // Rows run from the top, four bytes a pixel: (160, 90) at width 320 starts at byte (90 * 320 +
  // 160) * 4 = 115840. Nothing checks the range, so x must stay below the width and y below the
  // height.
  Rgb at(int x, int y) const {
    size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }
  // Pixels of the rectangle whose colour is not `other`.
  int countOther(int x0, int y0, int x1, int y1, Rgb other) const {
    // The right and bottom edges are exclusive, and colours within the default tolerance of
    // `other` are not counted.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += near(at(x, y), other) ? 0 : 1;
    return n;
  }

 private:
  std::vector<unsigned char> rgba_;
  int width_;
};

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;
  static constexpr Color kBackground = Color::rgb(40, 60, 80);
  static constexpr Color kRed = Color::rgb(230, 30, 30);
  static constexpr Color kBlue = Color::rgb(30, 30, 230);
  static constexpr Color kGreen = Color::rgb(30, 200, 30);

  void SetUp() override {
    backend = makeOffscreenRenderBackend(kWidth, kHeight);
    // A fatal failure here keeps the test body from running, so tests can use the backend without
    // checking it.
    ASSERT_NE(backend, nullptr);
    camera = scene.createNode("Main Camera")->addComponent<Camera>();
    // The size is half the visible height: 0.9 units above and below the centre, so 1.8 units span
    // 180 pixels.
    camera->setOrthographicSize(float(kHeight) / 200);  // 100 pixels per world unit
    camera->setBackground(kBackground);
  }

  // A flat-coloured square (shape:white tinted) of a world size at a local position.
  SpriteRenderer* addSquare(Color color, Vec3 position, Vec2 size, int order = 0, Node* parent = nullptr) {
    SpriteRenderer* s = addSprite("shape:white", position, parent);
    s->setColor(color);
    s->setSize(size);
    s->setSortingOrder(order);
    return s;
  }

  SpriteRenderer* addSprite(const std::string& sprite, Vec3 position, Node* parent = nullptr) {
    Node* n = scene.createNode(sprite, parent);
    n->setLocalPosition(position);
    return n->addComponent<SpriteRenderer>(sprite);
  }

  // Draws into whatever `backend` holds at the time, so a test may replace it first. The returned
  // picture is a copy that later frames leave alone.
  Picture draw() {
    renderer.drawFrame(scene, camera, *backend);
    return readBack();
  }

  Picture readBack() {
    std::vector<unsigned char> rgba;
    // EXPECT, because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(backend->readPixels(rgba));
    return Picture(std::move(rgba), int(backend->outputSize().x));
  }

  Scene scene;
  Renderer renderer;
  Camera* camera = nullptr;
  std::unique_ptr<RenderBackend> backend;
};

}  // namespace eng::test

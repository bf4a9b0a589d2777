// A render backend that writes every call it gets as a line of text, for tests that compare the
// calls of two frames; pictures named "pic:tall" and "pic:wide" have natural sizes, others none.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/render_backend.h"

namespace eng::test {

class CallLog : public RenderBackend {
 public:
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, Vec2>> centres;  // of the sprites, in drawing order

  Vec2 outputSize() const override { return {400, 300}; }  // letterboxed: bars above and below
  void beginFrame(Color c) override { add("begin %g %g %g", c.r, c.g, c.b); }
  void setClip(const Rect* r) override {
    if (r)
      add("clip %g %g %g %g", r->x, r->y, r->w, r->h);
    else
      add("clip none");
  }
  void drawSprite(const SpriteDraw& d) override {
    centres.emplace_back(std::string(d.sprite), d.center);
    add("sprite %s at %.3f %.3f size %.3f %.3f turn %.3f flip %d %d tint %.2f", std::string(d.sprite).c_str(),
        d.center.x, d.center.y, d.size.x, d.size.y, d.rotation, d.flipX, d.flipY, d.tint.a);
  }
  void drawTriangles(const ColorVertex* v, int count) override {
    add("triangles %d from %.3f %.3f", count, count ? v[0].pos.x : 0, count ? v[0].pos.y : 0);
  }
  void drawText(const TextDraw& d) override { add("text %s", std::string(d.text).c_str()); }
  void endFrame() override { add("end"); }
  void markAmbient(bool on) override { add("ambient %d", on); }
  Vec2 spriteSize(std::string_view sprite) override {
    if (sprite == "pic:tall") return {50, 80};
    if (sprite == "pic:wide") return {120, 30};
    return {};
  }
  Vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }

 private:
  template <class... A>
  void add(const char* format, A... args) {
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    lines.emplace_back(line);
  }
};

}  // namespace eng::test

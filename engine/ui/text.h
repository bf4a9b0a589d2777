// A label in its node's rectangle: a UTF-8 string (emoji included), size in canvas units, bold,
// colour, alignment, wrapping, outline and shadow. Best fit shrinks the size until the text fits the
// rectangle, so long translations stay inside their boxes. Texts do not catch the pointer by default.
#pragma once

#include <string>

#include "engine/render/render_backend.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text final : public Graphic {
 public:
  explicit Text(std::string text = {}, float size = 28, Color color = Color::white())
      : Graphic(color, false), text_(std::move(text)), size_(size) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float size() const { return size_; }
  void setSize(float size) { size_ = size; }
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }
  void setAlignment(Align x, Align y) {
    alignX_ = x;
    alignY_ = y;
  }
  Align alignX() const { return alignX_; }
  Align alignY() const { return alignY_; }
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }
  void setOutline(Color color, float width) {
    outline_ = color;
    outlineWidth_ = width;
  }
  void setShadow(bool on) { shadow_ = on; }
  // Shrinks down to minSize (canvas units) when the text does not fit.
  void setBestFit(bool on, float minSize = 12) {
    bestFit_ = on;
    minSize_ = minSize;
  }
  bool bestFit() const { return bestFit_; }

  // The style at a given pixel scale before best fit.
  TextStyle style(float pixelsPerUnit) const;
  // The pixel size the text is drawn at in a box: the full size, or smaller under best fit.
  float fittedPixelSize(RenderBackend& backend, const Rect& box, float pixelsPerUnit) const;

  void paint(const UiPaint& paint) const override;

 private:
  bool fits(RenderBackend& backend, const Rect& box, TextStyle style) const;

  std::string text_;
  float size_;
  bool bold_ = false;
  Align alignX_ = Align::Center, alignY_ = Align::Center;
  bool wrap_ = false;
  Color outline_ = Color::clear();
  float outlineWidth_ = 0;
  bool shadow_ = false;
  bool bestFit_ = false;
  float minSize_ = 12;
  // Measuring is the slow part of best fit: the last answer is kept until text, box or size change.
  struct FitCache {
    std::string text;
    Vec2 box{};
    float fullSize = -1;
    float fitted = 0;
  };
  mutable FitCache fitCache_;
};

}  // namespace eng

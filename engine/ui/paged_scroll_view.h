// A scroll view that rests only on whole pages (the factory dialog's recipe pages): a release snaps
// to the nearest page, or to the next one in the direction of a quick flick, and previousPage() and
// nextPage() turn one page with the same glide. A page is the viewport's length unless set.
#pragma once

#include "engine/ui/scroll_view.h"

namespace eng {

class PagedScrollView final : public ScrollView {
 public:
  static constexpr float kFlickSpeed = 400;     // offset units per second
  static constexpr float kSnapSeconds = 0.12f;  // smoothing time of the glide to a page

  explicit PagedScrollView(Axis axis = Axis::Horizontal) : ScrollView(axis) {}

  // The page the view is on or gliding to.
  int pageIndex() const { return page_; }
  int pageCount() const;
  void setPageSize(float size) { pageSize_ = size; }
  float pageSize() const;

  void previousPage() { setPage(page_ - 1); }
  void nextPage() { setPage(page_ + 1); }
  // Clamped to the pages there are; instant jumps without the glide.
  void setPage(int page, bool instant = false);
  void wheel(float delta) override;

 protected:
  void glide(float dt) override;
  void released() override;

 private:
  float pageLength(const Extents& e) const;
  float pageOffset(int page, const Extents& e) const;

  int page_ = 0;
  float pageSize_ = 0;
};

}  // namespace eng

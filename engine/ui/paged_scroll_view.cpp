#include "engine/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

namespace eng {

float PagedScrollView::pageSize() const {
  return pageSize_ > 0 ? pageSize_ : viewLength();
}

int PagedScrollView::pageCount() const {
  float page = pageSize();
  if (page <= 0) return 1;
  // A hair of slack so a content of exactly three pages is not counted as four.
  return std::max(1, int(std::ceil(contentLength() / page - 0.001f)));
}

float PagedScrollView::pageOffset(int page) const {
  return std::min(page * pageSize(), maxOffset());
}

void PagedScrollView::setPage(int page, bool instant) {
  page_ = std::clamp(page, 0, pageCount() - 1);
  if (instant) scrollTo(pageOffset(page_));
}

void PagedScrollView::wheel(float delta) {
  if (delta > 0)
    previousPage();
  else if (delta < 0)
    nextPage();
}

void PagedScrollView::glide(float dt) {
  float target = pageOffset(page_);
  if (offset() != target) approach(target, kSnapSeconds, dt);
}

void PagedScrollView::released() {
  float page = pageSize();
  if (page <= 0) return;
  int nearest = int(std::lround(offset() / page));
  // A quick flick turns the page even when the finger moved less than half of it.
  if (nearest == page_ && std::abs(velocity()) > kFlickSpeed) nearest += velocity() > 0 ? 1 : -1;
  setPage(nearest);
}

}  // namespace eng
